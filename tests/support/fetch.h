#pragma once
// QFETCH declares a variable; FETCH is the same value as an expression.
#include <QtTest>

#define FETCH(Type, name) (*static_cast<Type*>(QTest::qData(#name, ::qMetaTypeId<Type>())))

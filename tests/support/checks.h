#pragma once
// QVERIFY and QCOMPARE for helpers that return bool: a failure is recorded
// where it happens and the helper returns false, so that its caller, which
// QVERIFYs the helper, stops there too.
#include <QtTest>

#define CHECK2(condition, message)                                                                                     \
    do {                                                                                                               \
        if (!QTest::qVerify(static_cast<bool>(condition), #condition, message, __FILE__, __LINE__))                    \
            return false;                                                                                              \
    } while (false)
#define CHECK(condition) CHECK2(condition, "")
#define CHECK_COMPARE(actual, expected)                                                                                \
    do {                                                                                                               \
        if (!QTest::qCompare(actual, expected, #actual, #expected, __FILE__, __LINE__))                                \
            return false;                                                                                              \
    } while (false)

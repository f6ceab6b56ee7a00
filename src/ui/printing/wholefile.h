#pragma once
// A file written whole or not at all: the bytes go into a new file beside the
// one asked for, which takes its place only once every byte is on the disk.
// A failed write leaves nothing behind, and a file that was there before
// stays as it was.
#include "core/savefailure.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace ui {

// None: `bytes` are the whole of the file at `path` now.
std::optional<core::SaveFailure> saveWhole(const QByteArray& bytes, const QString& path);

} // namespace ui

#include "ui/printing/wholefile.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

namespace ui {
namespace {

core::SaveFailure failureOf(const QSaveFile& file, const QString& path, qint64 size)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // Qt's word for a full disk, or a disk with less room than the file needs.
    const QStorageInfo disk(folder.absoluteFilePath());
    if (file.error() == QFileDevice::ResourceError || (disk.isValid() && disk.bytesAvailable() < size))
        return core::SaveFailure::DiskFull;
    if (!folder.isDir())
        return core::SaveFailure::NoSuchFolder;
    if (!folder.isWritable())
        return core::SaveFailure::FolderNotWritable;
    return core::SaveFailure::Other;
}

} // namespace

std::optional<core::SaveFailure> saveWhole(const QByteArray& bytes, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failureOf(file, path, bytes.size());
    if (file.write(bytes) != bytes.size()) {
        const core::SaveFailure failure = failureOf(file, path, bytes.size());
        file.cancelWriting();
        return failure;
    }
    // The rest of the bytes reach the disk here, or the new file goes.
    if (!file.commit())
        return failureOf(file, path, bytes.size());
    return std::nullopt;
}

} // namespace ui

#include "ui/platform/filecolumns.h"

#include "ui/wording/sentences.h"

#include <QDateTime>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>

namespace ui {
namespace {

// QFileSystemModel's columns.
enum Column { Name, Size, Kind, Date };

} // namespace

QVariant JapaneseFileColumns::data(const QModelIndex& index, int role) const
{
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || !files || index.column() == Name)
        return QIdentityProxyModel::data(index, role);
    const QFileInfo file = files->fileInfo(mapToSource(index));
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    switch (index.column()) {
    case Size:
        return file.isDir() ? QString() : japanese.formattedDataSize(file.size());
    case Kind:
        // The kind's name in the default locale's language, which is Japanese.
        return file.isDir() ? sentences::folderKind() : QMimeDatabase().mimeTypeForFile(file).comment();
    case Date:
        return japanese.toString(file.lastModified(), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

} // namespace ui

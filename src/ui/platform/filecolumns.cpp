#include "ui/platform/filecolumns.h"

#include "ui/wording/qtwords.h"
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
    case Kind: {
        if (file.isDir())
            return sentences::folderKind();
        // The kind's name in the default locale's language, which is Japanese;
        // where the system's MIME data has no Japanese names (as Qt's own on
        // Windows), the kind by the file's suffix.
        const QString comment = QMimeDatabase().mimeTypeForFile(file).comment();
        return hasJapanese(comment) ? comment : sentences::fileKind(file.suffix());
    }
    case Date:
        return japanese.toString(file.lastModified(), QLocale::ShortFormat);
    default:
        return QIdentityProxyModel::data(index, role);
    }
}

} // namespace ui

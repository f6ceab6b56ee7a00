#pragma once
// The file dialog's list as a Japanese desktop shows it, whatever language
// the desktop speaks: Qt writes a file's size and date in the system's
// language, and names a folder "Folder".
#include <QIdentityProxyModel>

namespace ui {

// Stands between the file dialog and its files (QFileDialog::setProxyModel):
// the size, kind and date columns in Japanese, everything else as Qt has it.
class JapaneseFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

} // namespace ui

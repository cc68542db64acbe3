#pragma once

#include <QIdentityProxyModel>

namespace tavro::widgets {

/// The file list of a file dialog with sizes and dates in the default locale (the interface
/// language's), where Qt's file system model writes them in the system's locale.
class FileListTexts : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

} // namespace tavro::widgets

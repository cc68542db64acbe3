/*
 * Rewrites the display texts of the size and date columns of a file dialog's list in the default
 * locale, and passes every other role, column and source model through unchanged.
 */
#include "widgets/FileListTexts.h"

#include <QFileSystemModel>
#include <QLocale>

namespace tavro::widgets {

namespace {

// The columns of Qt's file system model.
constexpr int SizeColumn = 1;
constexpr int DateColumn = 3;

} // namespace

QVariant FileListTexts::data(const QModelIndex &index, int role) const
{
    const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
    // A source model that is not a QFileSystemModel keeps its own texts.
    if (role != Qt::DisplayRole || !files || (index.column() != SizeColumn && index.column() != DateColumn))
        return QIdentityProxyModel::data(index, role);
    // The file system model's queries take its own index, not this proxy's.
    const QModelIndex file = mapToSource(index);
    if (index.column() == DateColumn)
        return QLocale().toString(files->lastModified(file), QLocale::ShortFormat);
    // Folders show no size.
    if (files->isDir(file))
        return QIdentityProxyModel::data(index, role);
    return QLocale().formattedDataSize(files->size(file));
}

} // namespace tavro::widgets

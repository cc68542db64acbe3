#include "editing/CellDelegate.h"

#include "app/EntryTableModel.h"
#include "editing/Cp1252Validator.h"
#include "editing/IdCellEditor.h"

#include <QLineEdit>

namespace tavro::editing {

bool CellDelegate::isIdCell(const QModelIndex &index)
{
    const auto *model = qobject_cast<const app::EntryTableModel *>(index.model());
    return model && index.column() == app::EntryTableModel::IdColumn
        && model->layout() == app::EntryTableModel::Layout::Text;
}

QWidget *CellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                    const QModelIndex &index) const
{
    QLineEdit *editor = nullptr;
    if (isIdCell(index)) {
        editor = new IdCellEditor(parent);
    } else {
        editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("TextCellEditor"));
        editor->setFrame(false);
        Cp1252Validator::install(editor);
    }
    // The editor is named by its column's header.
    editor->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    return editor;
}

void CellDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    if (const auto *field = qobject_cast<const QLineEdit *>(editor))
        emit cellCommitted(index, field->text());
}

} // namespace tavro::editing

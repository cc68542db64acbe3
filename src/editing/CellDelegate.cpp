#include "editing/CellDelegate.h"

#include "document/EntryTableModel.h"
#include "editing/Beep.h"
#include "editing/Cp1252Validator.h"
#include "editing/IdCellEditor.h"

#include <QLineEdit>

namespace tavro::editing {

CellDelegate::CellDelegate(QObject *parent) : QStyledItemDelegate(parent)
{
    connect(this, &QAbstractItemDelegate::closeEditor, this, [this](QWidget *editor) {
        if (editor == m_openEditor)
            m_openEditor = nullptr;
    });
}

bool CellDelegate::isIdCell(const QModelIndex &index)
{
    const auto *model = qobject_cast<const document::EntryTableModel *>(index.model());
    return model && index.column() == document::EntryTableModel::IdColumn
        && model->layout() == document::EntryTableModel::Layout::Text;
}

QWidget *CellDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                    const QModelIndex &index) const
{
    QLineEdit *editor = nullptr;
    if (isIdCell(index)) {
        editor = new IdCellEditor(parent);
    } else {
        // A line edit lays out its whole text at every key: past this length it stalls the
        // window for seconds. Such a text is not opened at all rather than opened cut, so
        // leaving the cell can never store less than it held.
        const auto *model = qobject_cast<const document::EntryTableModel *>(index.model());
        if (model && model->text(index.row()).size() > std::size_t{MaxEditedTextLength}) {
            refuseBeep();
            return nullptr;
        }
        editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("TextCellEditor"));
        editor->setFrame(false);
        Cp1252Validator::install(editor);
    }
    // The editor is named by its column's header.
    editor->setAccessibleName(index.model()->headerData(index.column(), Qt::Horizontal).toString());
    m_openEditor = editor;
    return editor;
}

void CellDelegate::finishEditing()
{
    if (QLineEdit *editor = m_openEditor) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void CellDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    if (const auto *field = qobject_cast<const QLineEdit *>(editor))
        emit cellCommitted(index, field->text());
}

} // namespace tavro::editing

#include "editing/CellDelegate.h"

#include "document/EntryTableModel.h"
#include "editing/Beep.h"
#include "editing/Cp1252Validator.h"
#include "editing/IdCellEditor.h"

#include "formats/CarFile.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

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
        connect(Cp1252Validator::install(editor), &Cp1252Validator::charactersLeftOut, this,
                &CellDelegate::charactersLeftOut);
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

void CellDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    const auto *model = qobject_cast<const document::EntryTableModel *>(index.model());
    auto *field = qobject_cast<QLineEdit *>(editor);
    // A car name field holds CarNameSize bytes, one a character.
    if (model && field && model->layout() == document::EntryTableModel::Layout::Car
        && index.column() == document::EntryTableModel::TextColumn)
        Cp1252Validator::limitLength(*field, formats::CarNameSize);
}

void CellDelegate::setModelData(QWidget *editor, QAbstractItemModel *, const QModelIndex &index) const
{
    if (const auto *field = qobject_cast<const QLineEdit *>(editor))
        emit cellCommitted(index, field->text(), m_upOrDown);
}

bool CellDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *keyEvent = static_cast<const QKeyEvent *>(event);
        const int key = keyEvent->key();
        // A line break cannot be typed into a cell (the text panel takes them): Shift+Enter
        // and Ctrl+Enter leave the editor open with its text, where the view would close it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)
            && (keyEvent->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
            return true;
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            // The view moves the current cell and commits while it handles this key; the
            // mark lasts until the key is done.
            m_upOrDown = true;
            QTimer::singleShot(0, this, [this] { m_upOrDown = false; });
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void CellDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The number column is fixed (neither selectable nor editable): drawn like a header cell,
    // with the text in the normal colour rather than the disabled one.
    const QWidget *view = option->widget;
    if (index.column() == document::EntryTableModel::NumberColumn && (!view || view->isEnabled())) {
        option->state |= QStyle::State_Enabled;
        option->backgroundBrush = (view ? view->palette() : QApplication::palette()).button();
    }
}

} // namespace tavro::editing

#pragma once

#include <QPointer>
#include <QStyledItemDelegate>

class QLineEdit;

namespace tavro::editing {

/// The entry table's cell editors. The editor's kind comes from the cell it opens on: the
/// ID cell of a text database gets an IdCellEditor, every other editable cell a line edit
/// that takes only Windows-1252 characters (for a car name, at most the name field's size).
/// Nothing is written to the model here: a commit hands the cell and the editor's final text
/// to cellCommitted, whose receiver checks it. A text is edited whole or not at all: a text
/// longer than MaxEditedTextLength gets no editor (a beep says so), every other one opens in
/// full. The fixed number column is drawn like a header.
class CellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    /// Longest text a cell editor opens on: a line edit of 64 Ki characters takes about a
    /// tenth of a second per key, one of a million a whole second.
    static constexpr int MaxEditedTextLength = 1 << 16;

    explicit CellDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

    /// True for the cells that get the ID editor.
    static bool isIdCell(const QModelIndex &index);

    /// Commits and closes the editor that is open, if any, as leaving its cell would.
    void finishEditing();

signals:
    /// An editor closed with a commit (Enter, Tab, moving to another cell, focus leaving);
    /// byUpOrDown when the Up or Down arrow ended it, which moves the current cell first.
    void cellCommitted(const QModelIndex &index, const QString &text, bool byUpOrDown) const;
    /// Characters the file cannot store were left out of what was typed or pasted in a text cell.
    void charactersLeftOut(const QString &characters) const;

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    /// True while the Up or Down arrow pressed in the editor is being handled.
    bool m_upOrDown = false;
    /// The editor that is open; the view closes at most one at a time.
    mutable QPointer<QLineEdit> m_openEditor;
};

} // namespace tavro::editing

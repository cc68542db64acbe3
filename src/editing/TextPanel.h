#pragma once

#include "texts/UiTexts.h"

#include <QPersistentModelIndex>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QTableView;

namespace tavro::document {
class EntryTableModel;
}

namespace tavro::editing {

class Cp1252TextEdit;
class EditingController;

/// The text panel under the entry table: the current entry's whole text with its line breaks,
/// to edit, and below it, read-only, the reference text of its ID while a reference file is
/// shown. An edit goes to the editing's text check as a cell editor's commit does, once: when
/// the field loses the focus, the current row changes, the panel is hidden, or a command takes
/// the open edits. The line breaks an edit leaves alone keep their bytes; new ones take the
/// text's own (else the document's). Escape gives the field the entry's text back.
class TextPanel : public QWidget
{
    Q_OBJECT

public:
    /// Shows the current row of grid, whose edits go through editing.
    TextPanel(EditingController &editing, QTableView &grid, QWidget *parent = nullptr);

    void applyTexts(const texts::UiTexts &texts);

    /// The row whose text the panel shows, -1 for none.
    int shownRow() const { return m_shown.isValid() ? m_shown.row() : -1; }

    Cp1252TextEdit *TextEdit;      ///< The current entry's text.
    QLabel *ReferenceLabel;        ///< Names the reference file.
    QPlainTextEdit *ReferenceEdit; ///< The reference text of the current entry's ID.

public slots:
    /// Hands an edit not handed over yet to the text check.
    void commit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    document::EntryTableModel &model() const;
    /// Shows the text of the grid's current row.
    void showCurrentRow();
    /// Shows the entry's text again when the field holds no edit of its own, or always.
    void refreshText(bool always);
    void showReference();
    void setReferenceCaption();

    EditingController &m_editing;
    QTableView &m_grid;
    const texts::UiTexts *m_texts;
    /// The text cell of the row shown; it follows its entry through moves.
    QPersistentModelIndex m_shown;
};

} // namespace tavro::editing

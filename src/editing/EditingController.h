#pragma once

#include "formats/Document.h"
#include "texts/UiTexts.h"

#include <QObject>
#include <QPersistentModelIndex>
#include <QString>

#include <cstddef>
#include <vector>

class QTableView;
class QWidget;

namespace tavro::document {
class DocumentSession;
class DocumentState;
class EntryTableModel;
} // namespace tavro::document
namespace tavro::widgets {
class UserPrompts;
}

namespace tavro::editing {

class CellDelegate;
class LeftOutReport;
class TForm2;
class TForm3;

/// Editing of the main window's entry table: checks the cells the delegate commits, keeps
/// the IDs unique and ascending, deletes entries and puts new ones in place. It reports
/// every change to the document's state and gives the add and find dialogs their table.
///
/// A commit is checked from the event loop, once the editor has closed and the view has
/// finished moving its current cell, so a warning box or a move never runs inside the
/// view's own handling of the closing editor. The cell comes from the delegate, never from
/// an earlier selection, so the editor's kind and the check always belong to the cell that
/// was edited.
class EditingController : public QObject
{
    Q_OBJECT

public:
    /// Edits the document shown by grid in window; the message boxes go through prompts.
    EditingController(document::DocumentSession &session, QWidget &window, QTableView &grid,
                      widgets::UserPrompts &prompts);

    /// Gives the find and replace dialog, once it is made, the table it searches.
    void attach(TForm2 &findDialog);
    /// Gives the add dialog, once it is made, the table it adds to; its add button follows
    /// the document from then on.
    void attach(TForm3 &addDialog);

    document::DocumentSession &session() const { return m_session; }
    document::DocumentState &document() const { return m_document; }
    document::EntryTableModel &model() const;
    widgets::UserPrompts &prompts() const { return m_prompts; }
    CellDelegate *delegate() const { return m_delegate; }

    /// The texts of the current language.
    const texts::UiTexts &uiTexts() const { return *m_texts; }
    void applyTexts(const texts::UiTexts &texts);

    /// The report of characters left out of what was typed or pasted into a cell or a
    /// dialog's text field; its label belongs in the window's status bar.
    LeftOutReport *leftOutReport() const { return m_leftOut; }

    /// True while the table holds a text database document.
    bool isTextDatabase() const;
    /// True while an add may change the document: a text database below its entry limit.
    bool canAdd() const;
    /// Cell commits that wait for their check.
    int pendingCommits() const { return static_cast<int>(m_pending.size()); }
    /// Commits the open cell editor and checks every waiting commit now, so that a command
    /// that reads, replaces or saves the document sees the user's last edit.
    void finishEditing();
    /// Takes a text edited outside the table (the text panel) for the text cell through the
    /// same check, from the event loop, as a cell editor's commit.
    void commitText(const QModelIndex &cell, const QString &text);

    /// The current row of the table, -1 when there is none.
    int currentRow() const;
    /// Makes row current, keeping the current column, and scrolls it into view.
    void setCurrentRow(int row);

    /// A warning box with the caption TextError and an OK button.
    void warn(QWidget *parent, const QString &text);

    /// Checks text as the new text of row, as an edit of its text cell is checked, and
    /// stores it as one undo step. An empty text is refused with its warning box and the
    /// row's text cell made current; a character the code page cannot hold stores nothing.
    /// Returns true when row holds text afterwards (also when it already did).
    bool changeText(int row, const QString &text);

    /// Puts an entry that the add check accepted at index: renumbers, makes its row current,
    /// switches the modified state on and updates the document commands.
    void insertNewEntry(std::size_t index, const formats::Entry &entry);
    /// Delete string: removes the current entry without asking.
    void deleteCurrentEntry();

signals:
    /// finishEditing has begun: every other editor of texts hands its open edit over now.
    void finishingEditing();
    /// A commit for cell was refused; the document keeps the cell's value.
    void editRefused(const QModelIndex &cell);

public slots:
    /// The add dialog's button works only while an add may change the document; it follows
    /// every change of the document commands.
    void updateAddButton();

private:
    /// The report names what the dialog's text fields left out.
    void reportLeftOutCharacters(QWidget &dialog);
    void queueCommit(const QModelIndex &index, const QString &text, bool byUpOrDown);
    void checkPendingCommits();
    void finishCommit(const QPersistentModelIndex &cell, const QString &text, bool byUpOrDown);
    void finishIdEdit(const QModelIndex &cell, const QString &text, bool byUpOrDown);
    /// The current column when it is editable, else the first editable one.
    int editableColumn() const;
    /// The refused value never reached the model; the edited cell becomes current again.
    void refuse(const QModelIndex &cell, const QString &message);

    document::DocumentSession &m_session;
    document::DocumentState &m_document;
    QWidget &m_window;
    QTableView &m_grid;
    widgets::UserPrompts &m_prompts;
    TForm3 *m_addDialog = nullptr;
    const texts::UiTexts *m_texts;
    CellDelegate *m_delegate;
    LeftOutReport *m_leftOut;
    struct Commit
    {
        QPersistentModelIndex cell;
        QString text;
        bool byUpOrDown = false;
    };
    std::vector<Commit> m_pending;
};

} // namespace tavro::editing

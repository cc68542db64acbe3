#include "editing/EditingController.h"

#include "document/DocumentSession.h"
#include "document/DocumentState.h"
#include "document/EntryTableModel.h"
#include "editing/AddDialog.h"
#include "editing/CellDelegate.h"
#include "editing/Cp1252Validator.h"
#include "editing/FindReplaceDialog.h"
#include "editing/LeftOutReport.h"
#include "rules/editing/CellEditCheck.h"
#include "formats/Cp1252.h"
#include "formats/TextDatabase.h"
#include "widgets/UserPrompts.h"

#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <algorithm>

namespace tavro::editing {

namespace {

using document::EntryTableModel;

constexpr int MinEntriesForDelete = document::DocumentState::MinEntriesForDelete;

} // namespace

EditingController::EditingController(document::DocumentSession &session, QWidget &window,
                                     QTableView &grid, widgets::UserPrompts &prompts)
    : QObject(&window)
    , m_session(session)
    , m_document(session.state())
    , m_window(window)
    , m_grid(grid)
    , m_prompts(prompts)
    , m_texts(&texts::uiTexts(texts::Language::English))
    , m_delegate(new CellDelegate(&grid))
    , m_leftOut(new LeftOutReport(this))
{
    setObjectName(QStringLiteral("EditingController"));
    // An ID is held as a number and shown in its shortest decimal form, so the ID cell of a
    // selected row always reads normalised without any rewrite of the document.
    grid.setItemDelegate(m_delegate);
    connect(m_delegate, &CellDelegate::cellCommitted, this, &EditingController::queueCommit);
    connect(m_delegate, &CellDelegate::charactersLeftOut, m_leftOut, &LeftOutReport::report);
    connect(&m_document, &document::DocumentState::documentReplaced, this,
            &EditingController::updateAddButton);
    connect(&m_document, &document::DocumentState::commandsChanged, this,
            &EditingController::updateAddButton);
    connect(&m_document, &document::DocumentState::finishEditingRequested, this,
            &EditingController::finishEditing);
    // An undo or redo makes the entry it changed current.
    connect(&m_session, &document::DocumentSession::rowShown, this, &EditingController::setCurrentRow);
}

void EditingController::attach(TForm2 &findDialog)
{
    findDialog.attach(this);
    reportLeftOutCharacters(findDialog);
}

void EditingController::attach(TForm3 &addDialog)
{
    m_addDialog = &addDialog;
    addDialog.attach(this);
    reportLeftOutCharacters(addDialog);
    updateAddButton();
}

void EditingController::reportLeftOutCharacters(QWidget &dialog)
{
    for (const Cp1252Validator *validator : dialog.findChildren<Cp1252Validator *>())
        connect(validator, &Cp1252Validator::charactersLeftOut, m_leftOut, &LeftOutReport::report);
}

void EditingController::applyTexts(const texts::UiTexts &texts)
{
    m_texts = &texts;
    m_leftOut->applyTexts(texts);
}

document::EntryTableModel &EditingController::model() const
{
    return *m_document.model();
}

bool EditingController::isTextDatabase() const
{
    return model().layout() == EntryTableModel::Layout::Text;
}

bool EditingController::canAdd() const
{
    // A text database file holds at most MaxTextEntries entries; one more could be saved
    // but never opened again.
    return isTextDatabase() && model().entryCount() < formats::MaxTextEntries;
}

void EditingController::updateAddButton()
{
    if (m_addDialog)
        m_addDialog->Button2->setEnabled(canAdd());
}

int EditingController::currentRow() const
{
    return m_grid.currentIndex().row();
}

int EditingController::editableColumn() const
{
    const QModelIndex current = m_grid.currentIndex();
    if (current.isValid() && (current.flags() & Qt::ItemIsEditable) && !m_grid.isColumnHidden(current.column()))
        return current.column();
    return isTextDatabase() ? EntryTableModel::IdColumn : EntryTableModel::TextColumn;
}

void EditingController::setCurrentRow(int row)
{
    const QModelIndex cell = model().index(row, editableColumn());
    if (!cell.isValid())
        return;
    m_grid.setCurrentIndex(cell);
    m_grid.scrollTo(cell);
}

void EditingController::warn(QWidget *parent, const QString &text)
{
    m_prompts.message(parent, QMessageBox::Warning, uiTexts().TextError, text, QMessageBox::Ok);
}

void EditingController::queueCommit(const QModelIndex &index, const QString &text, bool byUpOrDown)
{
    if (m_pending.empty())
        QTimer::singleShot(0, this, &EditingController::checkPendingCommits);
    m_pending.push_back({QPersistentModelIndex(index), text, byUpOrDown});
}

void EditingController::checkPendingCommits()
{
    // A check may show a box whose event loop queues another commit: take them in order.
    while (!m_pending.empty()) {
        const Commit next = m_pending.front();
        m_pending.erase(m_pending.begin());
        finishCommit(next.cell, next.text, next.byUpOrDown);
    }
}

void EditingController::finishEditing()
{
    m_delegate->finishEditing();
    emit finishingEditing();
    checkPendingCommits();
}

void EditingController::commitText(const QModelIndex &cell, const QString &text)
{
    if (cell.isValid() && cell.column() == EntryTableModel::TextColumn)
        queueCommit(cell, text, false);
}

void EditingController::finishCommit(const QPersistentModelIndex &cell, const QString &text,
                                     bool byUpOrDown)
{
    // The entry may have been deleted, or a new document opened, meanwhile.
    if (!cell.isValid() || cell.model() != m_document.model())
        return;
    const QModelIndex index = cell;
    if (CellDelegate::isIdCell(index))
        finishIdEdit(index, text, byUpOrDown);
    else if (index.column() == EntryTableModel::TextColumn)
        changeText(index.row(), text);
}

bool EditingController::changeText(int row, const QString &text)
{
    const QModelIndex cell = model().index(row, EntryTableModel::TextColumn);
    if (!cell.isValid())
        return false;
    const auto bytes = formats::utf8ToCp1252(text.toStdString());
    if (!bytes)
        return false; // the editor takes no such character; nothing to store
    switch (checkTextEdit(model().text(row), *bytes)) {
    case TextEditOutcome::Empty:
        refuse(cell, uiTexts().TextEnterText);
        return false;
    case TextEditOutcome::Unchanged:
        return true;
    case TextEditOutcome::Changed:
        m_session.changeText(row, *bytes);
        return true;
    }
    return false;
}

void EditingController::finishIdEdit(const QModelIndex &cell, const QString &text, bool byUpOrDown)
{
    const IdEditCheck check =
        checkIdEdit(model().document(), static_cast<std::size_t>(cell.row()),
                    text.toStdString());
    const texts::UiTexts &t = uiTexts();
    switch (check.outcome) {
    case IdEditOutcome::Empty:
        refuse(cell, t.TextEnterId);
        return;
    case IdEditOutcome::NotNumber:
        refuse(cell, t.TextIdNotNumber);
        return;
    case IdEditOutcome::Exists:
        refuse(cell, t.TextIdExists);
        return;
    case IdEditOutcome::Unchanged:
        return;
    case IdEditOutcome::Accepted: {
        // A cell the user went on to by a click, Tab, Left or Right stays current: the check
        // comes before that selection. After Enter, the focus leaving, or the Up or Down arrow
        // (which selects before the check) the moved entry's row becomes current.
        const bool wentElsewhere = !byUpOrDown && m_grid.currentIndex().isValid() && m_grid.currentIndex() != cell;
        const int row = m_session.changeId(cell.row(), check.id);
        if (wentElsewhere)
            m_grid.scrollTo(m_grid.currentIndex()); // it followed its entry through the move
        else
            setCurrentRow(row);
        return;
    }
    }
}

void EditingController::refuse(const QModelIndex &cell, const QString &message)
{
    const QPersistentModelIndex edited(cell);
    warn(&m_window, message);
    if (edited.isValid()) {
        m_grid.setCurrentIndex(edited);
        emit editRefused(edited);
    }
}

void EditingController::insertNewEntry(std::size_t index, const formats::Entry &entry)
{
    const int row = static_cast<int>(std::min(index, static_cast<std::size_t>(model().entryCount())));
    m_session.insertEntry(row, entry);
    setCurrentRow(row);
}

void EditingController::deleteCurrentEntry()
{
    finishEditing();
    const int row = currentRow();
    if (!isTextDatabase() || row < 0 || model().entryCount() < MinEntriesForDelete)
        return;
    const int column = editableColumn();
    const int next = m_session.deleteEntry(row);
    // The view would make the row above current; the row position stays current instead.
    if (next >= 0)
        m_grid.setCurrentIndex(model().index(next, column));
}

} // namespace tavro::editing

/*
 * Carries out the Translation menu's commands on the document's table model and the grid that
 * shows it. openReference checks the chosen path, detects and reads a text database, and passes it
 * to the model as the reference. The other three commands do nothing unless the model shows a
 * reference. Next and previous untranslated ask the untranslated rules for a row relative to the
 * grid's current row and move the grid there. Add missing entries adds what fits through the
 * session. Every box goes through the shared prompts, with texts from m_texts, which applyTexts
 * replaces.
 */
#include "translation/TranslationController.h"

#include "document/DocumentSession.h"
#include "document/DocumentState.h"
#include "document/EntryTableModel.h"
#include "formats/Detect.h"
#include "formats/Errors.h"
#include "formats/FileHandle.h"
#include "formats/PathStatus.h"
#include "formats/TextDatabase.h"
#include "rules/translation/Untranslated.h"
#include "widgets/FilePath.h"
#include "widgets/UserPrompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QTableView>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <system_error>

namespace tavro::translation {

using document::EntryTableModel;

// Parented to the window, so Qt deletes it with the window; it speaks English until applyTexts
// gives it the current language.
TranslationController::TranslationController(document::DocumentSession &session, QWidget &window,
                                             QTableView &grid, widgets::UserPrompts &prompts)
    : QObject(&window)
    , m_session(session)
    , m_document(session.state())
    , m_window(window)
    , m_grid(grid)
    , m_prompts(prompts)
    , m_texts(&texts::uiTexts(texts::Language::English))
    , m_referenceDialog(window, "ReferenceDialog", QFileDialog::AcceptOpen, "def")
{
    setObjectName(QStringLiteral("TranslationController"));
}

void TranslationController::applyTexts(const texts::UiTexts &texts)
{
    m_texts = &texts;
    // The reference dialog uses the same filter entries as Open, split at ";;" into one entry per
    // list item.
    m_referenceDialog.setTexts(texts.ReferenceDialogTitle, texts.qtFileFilter.split(QStringLiteral(";;")));
}

EntryTableModel &TranslationController::model() const
{
    return *m_document.model();
}

void TranslationController::openReference()
{
    const QString chosen = m_prompts.chooseFile(m_referenceDialog.dialog());
    if (chosen.isEmpty())
        return;
    const QString name = QFileInfo(chosen).fileName();
    const std::filesystem::path path = widgets::toFilePath(chosen);
    // A file that cannot be read at all: its own error, as Open reports it.
    const auto refuseWith = [this](const std::string &reason) {
        // The caption is the application name, not TextError, because the reason is the system's
        // own message and not the invalid-file text.
        showError(QCoreApplication::applicationName(), QString::fromStdString(reason));
    };
    // Looked at before anything is opened or held: a pipe or device is never waited for, and a
    // file larger than any text database is refused before a byte of it is read.
    const formats::PathStatus status = formats::lookAtTarget(path);
    if (status.isError() || status.isAbsent()) {
        // An absent path has no reason of its own, so the generic message for ENOENT ("No such
        // file or directory") stands in.
        refuseWith(status.isError() ? status.reason : std::generic_category().message(ENOENT));
        return;
    }
    // The reference is only read, so a file that may not be written serves as well; the reader
    // checks the table before it holds the texts.
    bool valid = status.isRegularFile() && status.identity.size <= INT32_MAX;
    formats::Document reference;
    if (valid) {
        try {
            // Any kind other than Text also ends at the invalid-file message; only an IoError or
            // other exception is reported in its own words.
            valid = formats::detectkind(path, formats::ReadOptions::readOnly()).kind == formats::FileKind::Text;
        } catch (const formats::IoError &error) {
            refuseWith(error.reason());
            return;
        } catch (const std::exception &error) {
            refuseWith(error.what());
            return;
        }
    }
    if (valid) {
        try {
            // readtext runs only after detection said Text, and any failure here counts as an
            // invalid file rather than a read error.
            reference = formats::readtext(path, formats::ReadOptions::readOnly());
        } catch (...) {
            // Only a text database has IDs to put beside the document's.
            valid = false;
        }
    }
    if (!valid) {
        showError(m_texts->TextError, m_texts->TextInvalidFile(name));
        return;
    }
    // The model takes the document by move, together with the file name it shows.
    model().setReference(std::move(reference), name);
}

void TranslationController::closeReference()
{
    model().clearReference();
}

void TranslationController::nextUntranslated()
{
    goToUntranslated(true);
}

void TranslationController::previousUntranslated()
{
    goToUntranslated(false);
}

void TranslationController::goToUntranslated(bool downwards)
{
    m_document.finishEditing();
    if (!model().showsReference())
        return;
    const int row = m_grid.currentIndex().row();
    // A grid with no current cell has row -1, which is passed on as no position, leaving the
    // search's start to the untranslated rules.
    const std::optional<std::size_t> current = row >= 0 ? std::optional<std::size_t>(row) : std::nullopt;
    const formats::Document &document = model().document();
    // The search compares the model's document with its reference and returns a row index, or
    // nothing when no row qualifies in that direction.
    const auto found = downwards ? translation::nextUntranslated(document, *model().reference(), current)
                                 : translation::previousUntranslated(document, *model().reference(), current);
    if (found)
        setCurrentRow(static_cast<int>(*found));
    else
        inform(downwards ? m_texts->TextNoUntranslated : m_texts->TextNoUntranslatedAbove);
}

void TranslationController::addMissingEntries()
{
    m_document.finishEditing();
    if (!model().showsReference())
        return;
    const std::vector<formats::Entry> missing = missingEntries(model().document(), *model().reference());
    // A text database holds at most MaxTextEntries entries; the lowest IDs go first.
    const std::size_t room = static_cast<std::size_t>(std::max(formats::MaxTextEntries - model().entryCount(), 0));
    const std::size_t added = std::min(room, missing.size());
    // The span covers only the first added entries of missing, so the ones left out are those at
    // its end.
    m_session.addEntries(std::span(missing.data(), added));
    inform(m_texts->addedResult(static_cast<int>(added), static_cast<int>(missing.size() - added)));
}

void TranslationController::setCurrentRow(int row)
{
    int column = m_grid.currentIndex().column();
    // No current cell (column -1) or a hidden column falls back to the text column, so the new
    // current cell can always be seen.
    if (column < 0 || m_grid.isColumnHidden(column))
        column = EntryTableModel::TextColumn;
    const QModelIndex cell = model().index(row, column);
    m_grid.setCurrentIndex(cell);
    // Scrolling after making the cell current keeps the found row on screen even when it lies far
    // from the old one.
    m_grid.scrollTo(cell);
}

void TranslationController::inform(const QString &text)
{
    // Every result of the translation commands shows under TextTranslationCaption with an
    // Information icon and one OK button.
    m_prompts.message(&m_window, QMessageBox::Information, m_texts->TextTranslationCaption, text,
                      QMessageBox::Ok);
}

void TranslationController::showError(const QString &caption, const QString &text)
{
    // The caller chooses the caption, so openReference can use either the application name or
    // TextError.
    m_prompts.message(&m_window, QMessageBox::Critical, caption, text, QMessageBox::Ok);
}

} // namespace tavro::translation

#pragma once

#include "texts/UiTexts.h"
#include "widgets/FileDialogSlot.h"

#include <QObject>

class QFileDialog;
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

namespace tavro::translation {

/// The Translation menu's commands on the open document: a read-only reference file shown
/// beside the texts, the next and the previous untranslated entry, and the entries the reference has and the
/// document lacks.
class TranslationController : public QObject
{
    Q_OBJECT

public:
    /// Works on the document shown by grid in window; every box goes through prompts.
    TranslationController(document::DocumentSession &session, QWidget &window, QTableView &grid,
                          widgets::UserPrompts &prompts);

    /// Sets the texts of the current language: the reference dialog's title and filter.
    void applyTexts(const texts::UiTexts &texts);

    /// The file dialog of Open reference file, set up like the Open dialog and made on
    /// first use.
    QFileDialog *ReferenceDialog() { return &m_referenceDialog.dialog(); }

public slots:
    /// Open reference file: reads a text database and shows its texts beside the document.
    void openReference();
    /// Close reference file: removes the reference column.
    void closeReference();
    /// Next untranslated: makes the next untranslated row below the current one current.
    void nextUntranslated();
    /// Previous untranslated: makes the next untranslated row above the current one current.
    void previousUntranslated();
    /// Add missing entries: adds every ID of the reference that the document lacks.
    void addMissingEntries();

private:
    document::EntryTableModel &model() const;
    /// Makes the next untranslated row below (downwards) or above the current one current, or
    /// says there is none.
    void goToUntranslated(bool downwards);
    void setCurrentRow(int row);
    void inform(const QString &text);
    void showError(const QString &caption, const QString &text);

    document::DocumentSession &m_session;
    document::DocumentState &m_document;
    QWidget &m_window;
    QTableView &m_grid;
    widgets::UserPrompts &m_prompts;
    const texts::UiTexts *m_texts;
    widgets::FileDialogSlot m_referenceDialog;
};

} // namespace tavro::translation

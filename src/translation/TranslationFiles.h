#pragma once

#include "texts/UiTexts.h"
#include "widgets/FileDialogSlot.h"

#include <QObject>

class QFileDialog;
class QWidget;

namespace tavro::document {
class DocumentSession;
class DocumentState;
}
namespace tavro::widgets {
class UserPrompts;
}

namespace tavro::translation {

/// Export translation and Import translation: the open text database as a CSV or PO
/// translation, with the reference file (when one is open) as its source, and the targets
/// of such a file merged into the open document.
class TranslationFiles : public QObject
{
    Q_OBJECT

public:
    /// Works on the document shown in window; every box goes through prompts.
    TranslationFiles(document::DocumentSession &session, QWidget &window, widgets::UserPrompts &prompts);

    /// Sets the texts of the current language: the dialogs' titles and filters.
    void applyTexts(const texts::UiTexts &texts);

    /// The file dialogs of the two commands, made on first use; the format follows the
    /// chosen name's extension (.csv, .po or .pot), else the chosen filter. Export offers CSV
    /// with commas and with semicolons as two filters, the one of the language's spreadsheets
    /// first; import also offers all files.
    QFileDialog *ExportDialog() { return &m_exportDialog.dialog(); }
    QFileDialog *ImportDialog() { return &m_importDialog.dialog(); }

public slots:
    /// Export translation: writes the translation file; the document does not change.
    void exportTranslation();
    /// Import translation: merges the file's targets into the open document, not into the
    /// file on disk; a refused translation changes nothing.
    void importTranslation();

private:
    void showError(const QString &text);

    document::DocumentSession &m_session;
    document::DocumentState &m_document;
    QWidget &m_window;
    widgets::UserPrompts &m_prompts;
    const texts::UiTexts *m_texts;
    widgets::FileDialogSlot m_exportDialog;
    widgets::FileDialogSlot m_importDialog;
};

} // namespace tavro::translation

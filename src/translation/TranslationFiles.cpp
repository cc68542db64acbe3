/*
 * Writes the document's entries to a CSV or PO translation file and merges such a file back into
 * the document. Both commands finish editing, return without a word when the document's commands
 * do not allow exchange, and ask for a file through a dialog of their own. The format comes from
 * the chosen name's extension, else from the dialog's selected filter. Export writes through
 * saveBytes and warns about each backup copy it left; import merges onto a copy and passes it to
 * the session only when something changed. Failures of either end in one error box, with a
 * language-specific reason where the error is a TranslationError.
 */
#include "translation/TranslationFiles.h"

#include "document/DocumentSession.h"
#include "document/DocumentState.h"
#include "document/EntryTableModel.h"
#include "formats/SafeSave.h"
#include "interchange/Csv.h"
#include "interchange/Export.h"
#include "interchange/Merge.h"
#include "interchange/Po.h"
#include "interchange/Translation.h"
#include "interchange/TranslationError.h"
#include "texts/RefusalTexts.h"
#include "widgets/FilePath.h"
#include "widgets/UserPrompts.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>

#include <exception>
#include <string>

namespace tavro::translation {

namespace {

using interchange::TranslationFormat;

// The format of a chosen file: its extension's, else the dialog's chosen filter's (CSV for
// all files).
TranslationFormat formatOf(const QString &chosen, const QFileDialog &dialog, const texts::UiTexts &texts)
{
    // The extension wins over the filter: "a.po" saved with a CSV filter selected is still written
    // as PO.
    if (const auto format = interchange::formatOfPath(widgets::toFilePath(chosen)))
        return *format;
    // With no known extension, only the PO filter gives PO; any other entry, all files included,
    // gives CSV.
    return widgets::chosenNameFilter(dialog) == texts.qtPoFilter ? TranslationFormat::Po : TranslationFormat::Csv;
}

// The reason of a refusal in the interface language, "line N: reason" when it is about one
// row; any other failure in its own words.
QString refusalText(const std::exception &error, const texts::UiTexts &texts)
{
    // A TranslationError is put into the interface language's words by refusalDetail; any other
    // exception shows its what() text read as UTF-8.
    if (const auto *translation = dynamic_cast<const interchange::TranslationError *>(&error))
        return texts::refusalDetail(*translation, texts.language);
    return QString::fromUtf8(error.what());
}

} // namespace

// Both dialogs start with English texts until applyTexts; each keeps its own name, mode and "csv"
// setting.
TranslationFiles::TranslationFiles(document::DocumentSession &session, QWidget &window,
                                   widgets::UserPrompts &prompts)
    : QObject(&window)
    , m_session(session)
    , m_document(session.state())
    , m_window(window)
    , m_prompts(prompts)
    , m_texts(&texts::uiTexts(texts::Language::English))
    , m_exportDialog(window, "ExportDialog", QFileDialog::AcceptSave, "csv")
    , m_importDialog(window, "ImportDialog", QFileDialog::AcceptOpen, "csv")
{
    setObjectName(QStringLiteral("TranslationFiles"));
}

void TranslationFiles::applyTexts(const texts::UiTexts &texts)
{
    m_texts = &texts;
    // The order of entries in qtExportFilter matters: its first entry is the CSV fallback used
    // when a .csv name is saved with the PO filter selected.
    m_exportDialog.setTexts(texts.ExportDialogTitle, texts.qtExportFilter.split(QStringLiteral(";;")));
    m_importDialog.setTexts(texts.ImportDialogTitle, texts.qtImportFilter.split(QStringLiteral(";;")));
}

void TranslationFiles::exportTranslation()
{
    m_document.finishEditing();
    const document::EntryTableModel &model = *m_document.model();
    // finishEditing has already run, so the check and the export see the document after it.
    if (!m_document.commands().exchange)
        return;
    const QString chosen = m_prompts.chooseFile(m_exportDialog.dialog());
    if (chosen.isEmpty())
        return;
    const std::filesystem::path path = widgets::toFilePath(chosen);
    const auto units = interchange::exportUnits(model.document(), model.referenceDocument());
    formats::SaveReport report;
    try {
        std::string bytes;
        const QFileDialog &dialog = m_exportDialog.dialog();
        if (formatOf(chosen, dialog, *m_texts) == TranslationFormat::Csv) {
            // A .csv name takes the separator of the chosen CSV filter; with the PO filter
            // chosen, that of the CSV filter offered first.
            const QString chosenFilter = widgets::chosenNameFilter(dialog);
            // Example: in German the semicolon CSV entry comes first, so "x.csv" saved with the PO
            // filter selected is written with ';'; a dialog with no entries gives an empty filter,
            // which means ','.
            const QString filter = chosenFilter == m_texts->qtPoFilter ? dialog.nameFilters().value(0) : chosenFilter;
            bytes = interchange::writeCsv(units, filter == m_texts->qtCsvSemicolonFilter ? ';' : ',');
        } else {
            interchange::PoHeader header;
            // completeBaseName drops only the last suffix: "game.de.po" gives the project
            // "game.de".
            header.project = QFileInfo(chosen).completeBaseName().toStdString();
            // The time is taken in UTC, so the written offset is always +0000.
            header.date = QDateTime::currentDateTimeUtc()
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm+0000"))
                              .toStdString();
            header.templateForm = interchange::isTemplatePath(path);
            bytes = interchange::writePo(units, header);
        }
        // saveBytes sits inside the try, so a failed write is reported like a failed conversion,
        // with TextExportError before the reason.
        report = formats::saveBytes(path, std::move(bytes));
    } catch (const std::exception &error) {
        showError(m_texts->TextExportError + QLatin1Char('\n') + refusalText(error, *m_texts));
        return;
    }
    // Saved, but a backup copy stayed beside the file: the user is told which and why.
    for (const formats::LeftBehind &left : report.leftBehind)
        m_prompts.message(&m_window, QMessageBox::Warning, m_texts->TextSaveCaption,
                          m_texts->backupLeft(widgets::shownPath(left.path), QString::fromStdString(left.reason)),
                          QMessageBox::Ok);
}

void TranslationFiles::importTranslation()
{
    m_document.finishEditing();
    const document::EntryTableModel &model = *m_document.model();
    if (!m_document.commands().exchange)
        return;
    const QString chosen = m_prompts.chooseFile(m_importDialog.dialog());
    if (chosen.isEmpty())
        return;
    // The merge runs on a copy, so that a refusal leaves the table as it was.
    formats::Document merged = model.document();
    interchange::MergeCounts counts;
    try {
        // A merge takes the targets only.
        const auto units = interchange::readTranslationUnits(widgets::toFilePath(chosen),
                                                             formatOf(chosen, m_importDialog.dialog(), *m_texts), false,
                                                             nullptr, false);
        // The counts come back from the merge and feed both the decision below and the summary.
        counts = interchange::mergeTranslation(merged, units);
    } catch (const std::exception &error) {
        showError(m_texts->TextImportRefused + QLatin1Char('\n') + refusalText(error, *m_texts));
        return;
    }
    // Example: counts 0 changed, 0 added, 5 unchanged leave the document as it is, yet the summary
    // still shows all three numbers.
    if (counts.changed + counts.added > 0)
        m_session.applyMerged(merged);
    m_prompts.message(&m_window, QMessageBox::Information, m_texts->TextTranslationCaption,
                      m_texts->importSummary(counts.changed, counts.added, counts.unchanged),
                      QMessageBox::Ok);
}

void TranslationFiles::showError(const QString &text)
{
    // Every export and import failure shows under TextError with a Critical icon and one OK
    // button.
    m_prompts.message(&m_window, QMessageBox::Critical, m_texts->TextError, text, QMessageBox::Ok);
}

} // namespace tavro::translation

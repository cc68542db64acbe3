#pragma once

#include <QString>

#include <cstddef>

namespace tavro::texts {

/// The three interface languages, in the order of the Options dialog's radio items.
enum class Language { German = 0, English = 1, French = 2 };

/// Every text of one language. Message keys keep their names; control texts are named
/// after the control they go to.
struct UiTexts
{
    Language language = Language::English;

    // Program identity
    QString TextProgramName;
    QString TextVersion;
    QString TextReleaseDate;
    QString mainCaption; ///< Window caption and application title.

    // Main menu captions
    QString MM1, MM16, MM11, MM12, MM15, MM13, MM14;
    QString MM2, MM23, MM24, MM25;
    QString MM26, MM27; ///< Undo and Redo, after the Edit menu's other items.
    QString MM3, MM31;

    // Tool button hints
    QString ToolButton6, ToolButton1, ToolButton2, ToolButton5, ToolButton7, ToolButton8,
        ToolButton9, ToolButton3, ToolButton4;

    // File dialogs
    QString OpenDialog1Title;
    QString SaveDialog1Title;
    QString fileFilter;   ///< The filter as the original "a|b|c|d" form.
    QString qtFileFilter; ///< The same filter in Qt's form (toQtFileFilter).

    // Header texts and the add dialog's labels
    QString TextNumberHeader, TextIdHeader, TextTextHeader;
    QString labelSeparator; ///< ":" or " :".

    // Find and replace dialog (TForm2)
    QString Form2Caption, Form2GroupBox2, Form2Button3, Form2RadioButton1, Form2RadioButton2,
        Form2GroupBox1, Form2Label1, Form2Label2, Form2Button2, Form2Button1;
    // Add dialog (TForm3)
    QString Form3Caption, Form3Button2, Form3Button1;
    // Options dialog (TForm4)
    QString Form4Caption, Form4RadioGroup1, Form4Button1;
    // About box (TForm5)
    QString Form5Caption, Form5Button1;

    // Translation menu (MM4): reference file, untranslated and missing entries
    QString MM4, MM41, MM42, MM43, MM47, MM44, MM45, MM46;
    QString ReferenceDialogTitle, ExportDialogTitle, ImportDialogTitle;
    /// The entries of Export translation's filter in Qt's form: CSV with commas, CSV with
    /// semicolons, PO.
    QString qtCsvCommaFilter, qtCsvSemicolonFilter, qtPoFilter;
    /// Export translation's filter in Qt's form: the CSV entry of the language's spreadsheets
    /// first (semicolons in German and French), then the other, then PO.
    QString qtExportFilter;
    /// Import translation's filter in Qt's form: CSV files, PO files, all files.
    QString qtImportFilter;
    QString TextTranslationCaption, TextNoUntranslated, TextNoUntranslatedAbove, TextAddedOne, TextAddedMany,
        TextNotAdded;
    QString TextImportSummary; ///< "%1 changed, %2 added, %3 unchanged" with the counts.
    QString TextImportRefused, TextExportError;
    /// The text panel (MM48 shows and hides it): its text field, and its reference text's
    /// label, which the separator and the reference file's name follow.
    QString MM48, TextPanelText, TextPanelReference;

    // File menu beyond the first items: Reload (MM17) and the recent files (MM18); the file
    // changed on disk
    QString MM17, MM18;
    QString TextReloadQuestion, TextRecentMissing;
    QString TextDiskCaption, TextDiskChanged, TextDiskReload, TextDiskKeep, TextDiskDeleted;
    QString TextReloadButton, TextKeepButton;

    // Messages
    QString TextError, TextSaveError, TextEnterText, TextEnterId, TextIdNotNumber,
        TextIdNegative, TextIdExists, TextSaveChanges, TextSaveCaption, TextReplaceCaption,
        TextReplacedOne, TextReplacedMany;
    /// Typed or pasted characters that Windows-1252 cannot store: the report before the list.
    QString TextLeftOut;
    /// Replace all in a car document: names left because they would outgrow their field.
    QString TextTooLongOne, TextTooLongMany;
    QString invalidFileSuffix; ///< TextInvalidFile is DisplayName followed by this.
    /// A save refused because another program changed the file on disk meanwhile.
    QString TextFileChanged;
    /// A save that worked but left its backup copy: "%1" the copy's path, "%2" the reason.
    QString TextBackupLeft;

    /// The About box's markup for this language.
    QString TextAbout;

    /// DisplayName followed by the language's invalid-file suffix.
    QString TextInvalidFile(const QString &displayName) const { return displayName + invalidFileSuffix; }
    /// The warning after a save that could not remove its backup copy.
    QString backupLeft(const QString &backup, const QString &reason) const
    {
        return TextBackupLeft.arg(backup, reason);
    }
    /// The report of characters left out of typed or pasted text; characters lists them.
    QString leftOutReport(const QString &characters) const { return TextLeftOut + characters; }
    /// The result text of Replace all for a count.
    QString replaceResult(int count) const
    {
        return count == 1 ? TextReplacedOne : QString::number(count) + TextReplacedMany;
    }
    /// The question when the file changed on disk: what it is, then what Reload and Keep do.
    QString diskChanged(const QString &fileName) const
    {
        return TextDiskChanged.arg(fileName) + QStringLiteral("\n\n") + TextDiskReload + u'\n' + TextDiskKeep;
    }
    /// The one-line summary of Import translation.
    QString importSummary(std::size_t changed, std::size_t added, std::size_t unchanged) const
    {
        return TextImportSummary.arg(changed).arg(added).arg(unchanged);
    }
    /// The result text of Add missing entries: how many were added, and how many did not fit.
    QString addedResult(int added, int notAdded) const
    {
        QString text = added == 1 ? TextAddedOne : QString::number(added) + TextAddedMany;
        if (notAdded > 0)
            text += TextNotAdded + QString::number(notAdded);
        return text;
    }
    /// The warning of Replace all for a count of car names left too long.
    QString tooLongResult(int count) const
    {
        return count == 1 ? TextTooLongOne : QString::number(count) + TextTooLongMany;
    }
};

/// The texts of a language.
const UiTexts &uiTexts(Language language);

/// The Windows locale identifier of a language: 1031, 1033 or 1036.
int languageLcid(Language language);

/// The start language for a system default language identifier: exactly 1031 German,
/// exactly 1036 French, anything else English.
Language languageForLangId(int langId);

/// A filter of the form "desc|pattern|desc|pattern" in Qt's form "desc (pattern);;desc (pattern)",
/// for a file dialog that hides the bracketed patterns (QFileDialog::HideNameFilterDetails), so
/// it shows each description as it is; several patterns "a;b" become "a b", and "*.*" becomes "*".
QString toQtFileFilter(const QString &pipeFilter);

} // namespace tavro::texts

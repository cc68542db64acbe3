/*
 * Tests the per-language UI text table returned by uiTexts and the helpers around it. A list of
 * names paired with member pointers lets rows name a field by string and lets loops visit every
 * text; exactText checks chosen fields word for word, and the sweeping tests require every text to
 * be non-empty, within Windows-1252, free of typographic apostrophes and of no-break spaces but
 * one. Further tests pin the counted result messages, the Qt file filters and their conversion
 * from pipe-separated filters, the about text's structure and links, the language-to-identifier
 * mapping, and the wording of import refusals in each language.
 */
#include "interchange/TranslationError.h"
#include "texts/RefusalTexts.h"
#include "texts/UiTexts.h"

#include <QRegularExpression>
#include <QTest>

#include <utility>
#include <vector>

using tavro::texts::Language;
using tavro::texts::UiTexts;
using tavro::texts::uiTexts;

// Registers Language with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(tavro::texts::Language)

namespace {

using Field = QString UiTexts::*;

// Every plain text of the table, by name.
const std::vector<std::pair<const char *, Field>> &fields()
{
    // A function-local static, built once on first use and shared by every test; a field left out
    // of this list escapes the every-text sweeps and cannot be named by exactText rows.
    static const std::vector<std::pair<const char *, Field>> all{
        {"TextProgramName", &UiTexts::TextProgramName}, {"TextVersion", &UiTexts::TextVersion},
        {"TextReleaseDate", &UiTexts::TextReleaseDate}, {"mainCaption", &UiTexts::mainCaption},
        {"MM1", &UiTexts::MM1}, {"MM16", &UiTexts::MM16}, {"MM11", &UiTexts::MM11},
        {"MM12", &UiTexts::MM12}, {"MM15", &UiTexts::MM15}, {"MM13", &UiTexts::MM13},
        {"MM14", &UiTexts::MM14}, {"MM2", &UiTexts::MM2}, {"MM23", &UiTexts::MM23},
        {"MM24", &UiTexts::MM24}, {"MM25", &UiTexts::MM25}, {"MM26", &UiTexts::MM26},
        {"MM27", &UiTexts::MM27}, {"MM3", &UiTexts::MM3},
        {"MM31", &UiTexts::MM31}, {"ToolButton6", &UiTexts::ToolButton6},
        {"ToolButton1", &UiTexts::ToolButton1}, {"ToolButton2", &UiTexts::ToolButton2},
        {"ToolButton5", &UiTexts::ToolButton5}, {"ToolButton7", &UiTexts::ToolButton7},
        {"ToolButton8", &UiTexts::ToolButton8}, {"ToolButton9", &UiTexts::ToolButton9},
        {"ToolButton3", &UiTexts::ToolButton3}, {"ToolButton4", &UiTexts::ToolButton4},
        {"OpenDialog1Title", &UiTexts::OpenDialog1Title}, {"SaveDialog1Title", &UiTexts::SaveDialog1Title},
        {"fileFilter", &UiTexts::fileFilter}, {"qtFileFilter", &UiTexts::qtFileFilter},
        {"TextNumberHeader", &UiTexts::TextNumberHeader}, {"TextIdHeader", &UiTexts::TextIdHeader},
        {"TextTextHeader", &UiTexts::TextTextHeader}, {"labelSeparator", &UiTexts::labelSeparator},
        {"Form2Caption", &UiTexts::Form2Caption}, {"Form2GroupBox2", &UiTexts::Form2GroupBox2},
        {"Form2Button3", &UiTexts::Form2Button3}, {"Form2RadioButton1", &UiTexts::Form2RadioButton1},
        {"Form2RadioButton2", &UiTexts::Form2RadioButton2}, {"Form2GroupBox1", &UiTexts::Form2GroupBox1},
        {"Form2Label1", &UiTexts::Form2Label1}, {"Form2Label2", &UiTexts::Form2Label2},
        {"Form2Button2", &UiTexts::Form2Button2}, {"Form2Button1", &UiTexts::Form2Button1},
        {"Form3Caption", &UiTexts::Form3Caption}, {"Form3Button2", &UiTexts::Form3Button2},
        {"Form3Button1", &UiTexts::Form3Button1}, {"Form4Caption", &UiTexts::Form4Caption},
        {"Form4RadioGroup1", &UiTexts::Form4RadioGroup1}, {"Form4Button1", &UiTexts::Form4Button1},
        {"Form5Caption", &UiTexts::Form5Caption}, {"Form5Button1", &UiTexts::Form5Button1},
        {"TextError", &UiTexts::TextError}, {"TextSaveError", &UiTexts::TextSaveError},
        {"TextEnterText", &UiTexts::TextEnterText}, {"TextEnterId", &UiTexts::TextEnterId},
        {"TextIdNotNumber", &UiTexts::TextIdNotNumber}, {"TextIdNegative", &UiTexts::TextIdNegative},
        {"TextIdExists", &UiTexts::TextIdExists}, {"TextSaveChanges", &UiTexts::TextSaveChanges},
        {"TextSaveCaption", &UiTexts::TextSaveCaption}, {"TextReplaceCaption", &UiTexts::TextReplaceCaption},
        {"TextReplacedOne", &UiTexts::TextReplacedOne}, {"TextReplacedMany", &UiTexts::TextReplacedMany},
        {"TextTooLongOne", &UiTexts::TextTooLongOne}, {"TextTooLongMany", &UiTexts::TextTooLongMany},
        {"invalidFileSuffix", &UiTexts::invalidFileSuffix}, {"TextAbout", &UiTexts::TextAbout},
        {"TextFileChanged", &UiTexts::TextFileChanged}, {"TextBackupLeft", &UiTexts::TextBackupLeft},
        {"MM4", &UiTexts::MM4}, {"MM41", &UiTexts::MM41}, {"MM42", &UiTexts::MM42},
        {"MM43", &UiTexts::MM43}, {"MM47", &UiTexts::MM47}, {"MM44", &UiTexts::MM44},
        {"ReferenceDialogTitle", &UiTexts::ReferenceDialogTitle},
        {"TextTranslationCaption", &UiTexts::TextTranslationCaption},
        {"TextNoUntranslated", &UiTexts::TextNoUntranslated},
        {"TextNoUntranslatedAbove", &UiTexts::TextNoUntranslatedAbove}, {"TextAddedOne", &UiTexts::TextAddedOne},
        {"TextAddedMany", &UiTexts::TextAddedMany}, {"TextNotAdded", &UiTexts::TextNotAdded},
        {"MM45", &UiTexts::MM45}, {"MM46", &UiTexts::MM46},
        {"ExportDialogTitle", &UiTexts::ExportDialogTitle}, {"ImportDialogTitle", &UiTexts::ImportDialogTitle},
        {"qtCsvCommaFilter", &UiTexts::qtCsvCommaFilter},
        {"qtCsvSemicolonFilter", &UiTexts::qtCsvSemicolonFilter}, {"qtPoFilter", &UiTexts::qtPoFilter},
        {"qtExportFilter", &UiTexts::qtExportFilter}, {"qtImportFilter", &UiTexts::qtImportFilter},
        {"TextLeftOut", &UiTexts::TextLeftOut},
        {"TextImportSummary", &UiTexts::TextImportSummary},
        {"TextImportRefused", &UiTexts::TextImportRefused}, {"TextExportError", &UiTexts::TextExportError},
        {"MM17", &UiTexts::MM17}, {"MM18", &UiTexts::MM18},
        {"TextReloadQuestion", &UiTexts::TextReloadQuestion}, {"TextRecentMissing", &UiTexts::TextRecentMissing},
        {"TextDiskCaption", &UiTexts::TextDiskCaption}, {"TextDiskChanged", &UiTexts::TextDiskChanged},
        {"TextDiskReload", &UiTexts::TextDiskReload}, {"TextDiskKeep", &UiTexts::TextDiskKeep},
        {"TextDiskDeleted", &UiTexts::TextDiskDeleted}, {"TextReloadButton", &UiTexts::TextReloadButton},
        {"TextKeepButton", &UiTexts::TextKeepButton},
        {"MM48", &UiTexts::MM48}, {"TextPanelText", &UiTexts::TextPanelText},
        {"TextPanelReference", &UiTexts::TextPanelReference},
    };
    return all;
}

// Linear search by exact, case-sensitive name; an unknown name gives a null member pointer, which
// exactText reports before using it.
Field fieldNamed(const QString &name)
{
    for (const auto &[fieldName, field] : fields()) {
        if (name == QLatin1String(fieldName))
            return field;
    }
    return nullptr;
}

// Prefix for row names and failure messages; "?" only for a value outside the three languages.
const char *code(Language language)
{
    switch (language) {
    case Language::German:
        return "de";
    case Language::English:
        return "en";
    case Language::French:
        return "fr";
    }
    return "?";
}

// German, English, French order; the exact-text rows index their texts by each language's integer
// value, so this order has to match the enum.
constexpr Language kLanguages[] = {Language::German, Language::English, Language::French};

// Characters that Windows-1252 holds beyond ASCII and Latin-1's printable range.
bool isWindows1252(QChar c)
{
    static const QString extras = QString::fromUtf16(
        u"€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ");
    const char16_t u = c.unicode();
    // Printable ASCII, then U+00A0 to U+00FF, then the listed extras; control characters such as
    // tab or newline fail. Example: U+00E9 passes by range. U+2019 is among the extras and passes
    // here, which is why the sweep forbids it on its own.
    return (u >= 0x20 && u < 0x7F) || (u >= 0xA0 && u <= 0xFF) || extras.contains(c);
}

} // namespace

class tst_UiTexts : public QObject
{
    Q_OBJECT

private slots:
    void exactText_data();
    void exactText();
    void everyTextFilledAndInCodePage();
    void noBreakSpaceOnlyInFrenchSaveChanges();
    void invalidFile_data();
    void invalidFile();
    void replaceResult_data();
    void replaceResult();
    void addedResult_data();
    void addedResult();
    void importSummary_data();
    void importSummary();
    void tooLongResult_data();
    void tooLongResult();
    void qtFileFilter_data();
    void qtFileFilter();
    void toQtFileFilter_data();
    void toQtFileFilter();
    void aboutText_data();
    void aboutText();
    void aboutLinks();
    void lcid_data();
    void lcid();
    void refusalDetail_data();
    void refusalDetail();
};

void tst_UiTexts::exactText_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("expected");

    // One field name with its expected German, English and French texts.
    struct Row
    {
        const char *field;
        const char16_t *de, *en, *fr;
    };
    const Row rows[] = {
        {"mainCaption", u"Tavro Text Editor 1.1", u"Tavro Text Editor 1.1", u"Tavro Text Editor 1.1"},
        {"TextReleaseDate", u"05.07.2008", u"7/5/2008", u"05/07/2008"},
        {"MM1", u"Datei", u"File", u"Fichier"},
        {"MM11", u"Öffnen...", u"Open...", u"Ouvrir..."},
        {"MM15", u"Speichern unter...", u"Save as...", u"Enregistrer sous..."},
        {"MM2", u"Bearbeiten", u"Edit", u"Édition"},
        {"MM24", u"String hinzufügen", u"Add string", u"Ajouter une ligne"},
        {"MM25", u"String löschen", u"Delete string", u"Supprimer la ligne"},
        {"MM26", u"Rückgängig", u"Undo", u"Annuler"},
        {"MM27", u"Wiederholen", u"Redo", u"Rétablir"},
        {"MM31", u"Info", u"About", u"À propos"},
        {"ToolButton1", u"Öffnen", u"Open", u"Ouvrir"},
        {"ToolButton4", u"Beenden", u"Exit", u"Quitter"},
        {"OpenDialog1Title", u"Öffnen", u"Open", u"Ouvrir"},
        {"SaveDialog1Title", u"Speichern unter", u"Save as", u"Enregistrer sous"},
        {"fileFilter", u"Tavro Text-Dateien (*.def)|*.def|Alle Dateien (*.*)|*.*",
         u"Tavro text files (*.def)|*.def|All files (*.*)|*.*",
         u"Fichiers textes de Tavro (*.def)|*.def|Tous les fichiers (*.*)|*.*"},
        {"TextNumberHeader", u"Nr.", u"No.", u"No"},
        {"TextIdHeader", u"ID", u"ID", u"Id."},
        {"TextTextHeader", u"Text", u"Text", u"Texte"},
        {"labelSeparator", u":", u":", u" :"},
        {"Form2RadioButton1", u"Runter", u"Down", u"Bas"},
        {"Form2RadioButton2", u"Hoch", u"Up", u"Haut"},
        {"Form2Label1", u"Suchen nach:", u"Find:", u"Rechercher :"},
        {"Form2Label2", u"Ersetzen mit:", u"Replace with:", u"Remplacer par :"},
        {"Form2Button1", u"Schließen", u"Close", u"Fermer"},
        {"Form3Button2", u"Hinzufügen", u"Add", u"Ajouter"},
        {"Form4RadioGroup1", u"Sprache", u"Language", u"Langue"},
        {"Form5Caption", u"Info", u"About", u"À propos"},
        {"TextError", u"Fehler", u"Error", u"Erreur"},
        {"TextSaveError", u"Fehler beim Speichern!", u"Error while saving!", u"Erreur pendant l'enregistrement !"},
        {"TextFileChanged", u"Die Datei wurde inzwischen von einem anderen Programm geändert und nicht überschrieben!",
         u"The file was changed on disk by another program meanwhile and was not overwritten!",
         u"Le fichier a été modifié sur le disque par un autre programme entre-temps et n'a pas été écrasé !"},
        {"TextIdNotNumber", u"Die ID muss eine Zahl sein!", u"The ID must be a number!",
         u"L'identifiant doit être un nombre !"},
        {"TextIdNegative", u"Die ID darf keine negative Zahl sein!", u"The ID must not be a negative number!",
         u"L'identifiant ne doit pas être un nombre négatif !"},
        {"TextIdExists", u"Diese ID gibt es bereits!", u"This ID already exists!",
         u"Cet identifiant est déjà utilisé !"},
        {"TextSaveChanges", u"Möchten Sie die Änderungen speichern?", u"Do you want to save the changes?",
         u"Voulez-vous enregistrer les changements\u00a0?"},
        {"TextSaveCaption", u"Datei speichern", u"Save file", u"Enregistrement"},
        {"TextReplaceCaption", u"Text ersetzen", u"Replace text", u"Remplacer"},
        {"TextReplacedOne", u"1 String wurde ersetzt.", u"1 string was replaced.", u"1 ligne a été remplacée."},
        {"MM4", u"Übersetzung", u"Translation", u"Traduction"},
        {"MM41", u"Referenzdatei öffnen...", u"Open reference file...", u"Ouvrir le fichier de référence..."},
        {"MM43", u"Nächster unübersetzter Eintrag", u"Next untranslated", u"Entrée non traduite suivante"},
        {"MM18", u"Zuletzt geöffnet", u"Recent files", u"Fichiers récents"},
        {"MM48", u"Textbereich", u"Text panel", u"Zone de texte"},
    };
    for (const Row &row : rows) {
        // Indexed by the language's integer value, so German, English, French must be 0, 1, 2.
        const char16_t *texts[] = {row.de, row.en, row.fr};
        for (const Language language : kLanguages) {
            // Row names such as "fr MM2" give the language code, then the field.
            QTest::addRow("%s %s", code(language), row.field)
                << language << QString::fromLatin1(row.field)
                << QString::fromUtf16(texts[static_cast<int>(language)]);
        }
    }
}

void tst_UiTexts::exactText()
{
    QFETCH(Language, language);
    QFETCH(QString, field);
    QFETCH(QString, expected);

    const Field member = fieldNamed(field);
    // A misspelt field name fails here with the name shown, instead of dereferencing a null member
    // pointer.
    QVERIFY2(member, qPrintable(field));
    // Reads the member through the pointer-to-member on a fresh table for the row's language.
    QCOMPARE(uiTexts(language).*member, expected);
}

void tst_UiTexts::everyTextFilledAndInCodePage()
{
    // Every language times every listed field, stopping at the first text that breaks a rule.
    for (const Language language : kLanguages) {
        for (const auto &[name, field] : fields()) {
            const QString text = uiTexts(language).*field;
            const QString where = QStringLiteral("%1 %2").arg(QLatin1String(code(language)), QLatin1String(name));
            // The message names language and field, e.g. "de MM2", so a failure points at one
            // entry.
            QVERIFY2(!text.isEmpty(), qPrintable(where));
            // Each character is checked on its own; the message adds its code in hexadecimal.
            for (const QChar c : text)
                QVERIFY2(isWindows1252(c), qPrintable(where + QStringLiteral(" U+%1").arg(c.unicode(), 4, 16)));
            // Apostrophes are plain ones.
            QVERIFY2(!text.contains(QChar(0x2019)), qPrintable(where));
        }
    }
}

void tst_UiTexts::noBreakSpaceOnlyInFrenchSaveChanges()
{
    for (const Language language : kLanguages) {
        for (const auto &[name, field] : fields()) {
            const QString text = uiTexts(language).*field;
            // Exactly one text in one language may hold a no-break space: the French save prompt.
            const bool isFrenchPrompt = language == Language::French && field == &UiTexts::TextSaveChanges;
            // Counts rather than tests for presence, so a second no-break space in the French
            // prompt also fails.
            QCOMPARE(text.count(QChar::Nbsp), isFrenchPrompt ? 1 : 0);
        }
    }
    const QString prompt = uiTexts(Language::French).TextSaveChanges;
    // right(2) pins the no-break space to just before the closing question mark.
    QCOMPARE(prompt.right(2), QString::fromUtf16(u"\u00a0?"));
}

void tst_UiTexts::invalidFile_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("expected");

    // The display name is inserted verbatim at the start of the message.
    QTest::newRow("en") << Language::English << "abc.def" << "abc.def is not a valid Tavro text file!";
    QTest::newRow("de") << Language::German << "abc.def" << QString::fromUtf16(u"abc.def ist keine gültige Tavro-Textdatei!");
    QTest::newRow("fr") << Language::French << "abc.def" << "abc.def n'est pas un fichier de texte Tavro valide !";
    QTest::newRow("en name with blanks") << Language::English << "my text db.def"
                                         << "my text db.def is not a valid Tavro text file!";
    // An empty name leaves the message starting with its blank.
    QTest::newRow("en empty name") << Language::English << "" << " is not a valid Tavro text file!";
}

void tst_UiTexts::invalidFile()
{
    QFETCH(Language, language);
    QFETCH(QString, displayName);
    QFETCH(QString, expected);
    QCOMPARE(uiTexts(language).TextInvalidFile(displayName), expected);
}

void tst_UiTexts::replaceResult_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    // In all three languages only a count of exactly 1 takes the singular; 0 takes the plural too.
    QTest::newRow("en 0") << Language::English << 0 << "0 strings were replaced.";
    QTest::newRow("en 1") << Language::English << 1 << "1 string was replaced.";
    QTest::newRow("en 2") << Language::English << 2 << "2 strings were replaced.";
    // Four-digit counts show no thousands separator.
    QTest::newRow("en 9998") << Language::English << 9998 << "9998 strings were replaced.";
    QTest::newRow("de 0") << Language::German << 0 << "0 Strings wurden ersetzt.";
    QTest::newRow("de 1") << Language::German << 1 << "1 String wurde ersetzt.";
    QTest::newRow("de 11") << Language::German << 11 << "11 Strings wurden ersetzt.";
    QTest::newRow("fr 0") << Language::French << 0 << QString::fromUtf16(u"0 lignes ont été remplacées.");
    QTest::newRow("fr 1") << Language::French << 1 << QString::fromUtf16(u"1 ligne a été remplacée.");
    QTest::newRow("fr 21") << Language::French << 21 << QString::fromUtf16(u"21 lignes ont été remplacées.");
}

void tst_UiTexts::replaceResult()
{
    QFETCH(Language, language);
    QFETCH(int, count);
    QFETCH(QString, expected);
    // replaceResult builds the message from the count alone, with the number written out in
    // digits.
    QCOMPARE(uiTexts(language).replaceResult(count), expected);
}

void tst_UiTexts::addedResult_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("added");
    QTest::addColumn<int>("notAdded");
    QTest::addColumn<QString>("expected");

    QTest::newRow("en 0") << Language::English << 0 << 0 << "0 entries were added.";
    QTest::newRow("en 1") << Language::English << 1 << 0 << "1 entry was added.";
    // A non-zero notAdded appends a second sentence naming the limit of 9999 entries and the count
    // left out; with 0 the sentence is absent.
    QTest::newRow("en limit") << Language::English << 2 << 3
                              << "2 entries were added. Not added (at most 9999 entries): 3";
    QTest::newRow("de 1") << Language::German << 1 << 0 << QString::fromUtf16(u"1 Eintrag wurde hinzugefügt.");
    // Even with nothing added the first sentence stays, in the plural.
    QTest::newRow("de limit") << Language::German << 0 << 1
                              << QString::fromUtf16(u"0 Einträge wurden hinzugefügt. Nicht hinzugefügt (höchstens 9999 Einträge): 1");
    QTest::newRow("fr 5") << Language::French << 5 << 0 << QString::fromUtf16(u"5 entrées ont été ajoutées.");
}

void tst_UiTexts::addedResult()
{
    QFETCH(Language, language);
    QFETCH(int, added);
    QFETCH(int, notAdded);
    QFETCH(QString, expected);
    // The first count picks singular or plural of the first sentence; only the second decides
    // whether the limit sentence appears.
    QCOMPARE(uiTexts(language).addedResult(added, notAdded), expected);
}

void tst_UiTexts::importSummary_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("expected");
    // Qt takes the patterns from the last brackets; the dialogs show the text before them.
    // Export offers the CSV of the language's spreadsheets first; import also all files.
    QTest::addColumn<QString>("qtExportFilter");
    QTest::addColumn<QString>("qtImportFilter");
    // The summary takes changed, added and unchanged counts in that order, here 3, 0 and 12.
    QTest::newRow("de") << Language::German << QString::fromUtf16(u"3 geändert, 0 hinzugefügt, 12 unverändert")
                        << "CSV (Semikolon) (*.csv);;CSV (Komma) (*.csv);;PO-Dateien (*.po *.pot) (*.po *.pot)"
                        << "CSV-Dateien (*.csv) (*.csv);;PO-Dateien (*.po *.pot) (*.po *.pot);;Alle Dateien (*.*) (*)";
    QTest::newRow("en") << Language::English << "3 changed, 0 added, 12 unchanged"
                        << "CSV (comma) (*.csv);;CSV (semicolon) (*.csv);;PO files (*.po *.pot) (*.po *.pot)"
                        << "CSV files (*.csv) (*.csv);;PO files (*.po *.pot) (*.po *.pot);;All files (*.*) (*)";
    QTest::newRow("fr") << Language::French << QString::fromUtf16(u"3 modifiées, 0 ajoutées, 12 inchangées")
                        << "CSV (point-virgule) (*.csv);;CSV (virgule) (*.csv);;Fichiers PO (*.po *.pot) (*.po *.pot)"
                        << "Fichiers CSV (*.csv) (*.csv);;Fichiers PO (*.po *.pot) (*.po *.pot);;"
                           "Tous les fichiers (*.*) (*)";
}

void tst_UiTexts::importSummary()
{
    QFETCH(Language, language);
    // QTEST compares against the named column of the current row.
    QTEST(uiTexts(language).importSummary(3, 0, 12), "expected");
    QTEST(uiTexts(language).qtExportFilter, "qtExportFilter");
    QTEST(uiTexts(language).qtImportFilter, "qtImportFilter");
}

void tst_UiTexts::tooLongResult_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    // Singular and plural differ in noun and verb alike; the limit of 32 characters is written
    // into the text.
    QTest::newRow("de 1") << Language::German << 1
                          << QString::fromUtf16(u"1 Autoname wäre länger als 32 Zeichen und wurde nicht ersetzt!");
    QTest::newRow("de 2") << Language::German << 2
                          << QString::fromUtf16(u"2 Autonamen wären länger als 32 Zeichen und wurden nicht ersetzt!");
    QTest::newRow("en 1") << Language::English << 1
                          << "1 car name would be longer than 32 characters and was not replaced!";
    QTest::newRow("en 12") << Language::English << 12
                           << "12 car names would be longer than 32 characters and were not replaced!";
    QTest::newRow("fr 1") << Language::French << 1
                          << QString::fromUtf16(u"1 nom de voiture dépasserait 32 caractères et n'a pas été remplacé !");
    QTest::newRow("fr 3") << Language::French << 3
                          << QString::fromUtf16(
                                 u"3 noms de voiture dépasseraient 32 caractères et n'ont pas été remplacés !");
}

void tst_UiTexts::tooLongResult()
{
    QFETCH(Language, language);
    QFETCH(int, count);
    QFETCH(QString, expected);
    // tooLongResult picks the form from the count alone.
    QCOMPARE(uiTexts(language).tooLongResult(count), expected);
}

void tst_UiTexts::qtFileFilter_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("expected");

    // The dialog shows the text before the last brackets; "*" takes names without a dot too.
    QTest::newRow("de") << Language::German << "Tavro Text-Dateien (*.def) (*.def);;Alle Dateien (*.*) (*)";
    QTest::newRow("en") << Language::English << "Tavro text files (*.def) (*.def);;All files (*.*) (*)";
    QTest::newRow("fr") << Language::French
                        << "Fichiers textes de Tavro (*.def) (*.def);;Tous les fichiers (*.*) (*)";
}

void tst_UiTexts::qtFileFilter()
{
    QFETCH(Language, language);
    QFETCH(QString, expected);
    // The fixed filter held in the table, not a conversion done at call time.
    QCOMPARE(uiTexts(language).qtFileFilter, expected);
}

void tst_UiTexts::toQtFileFilter_data()
{
    QTest::addColumn<QString>("pipes");
    QTest::addColumn<QString>("expected");

    // Each description and pattern pair becomes "description (patterns)"; entries are joined by
    // ";;" and the patterns inside one entry are separated by blanks instead of semicolons.
    QTest::newRow("description without patterns") << "Definitions|*.def" << "Definitions (*.def)";
    QTest::newRow("several patterns") << "Texts (*.def;*.txt)|*.def;*.txt" << "Texts (*.def;*.txt) (*.def *.txt)";
    QTest::newRow("patterns shown with blanks") << "Texts (*.def *.txt)|*.def;*.txt"
                                                << "Texts (*.def *.txt) (*.def *.txt)";
    // The description keeps whatever brackets it had; only the appended patterns come from the
    // pattern part.
    QTest::newRow("different patterns in brackets") << "Texts (*.txt)|*.def" << "Texts (*.txt) (*.def)";
    QTest::newRow("every file") << "All (*.*)|*.*" << "All (*.*) (*)";
    // A "*.*" pattern alone becomes "*", so names without a dot also match; a longer pattern that
    // merely starts with "*.*", such as "*.*x", stays as it is.
    QTest::newRow("every file among others") << "Some|*.def;*.*;*.*x" << "Some (*.def * *.*x)";
    // A trailing description with no pattern part is dropped rather than written with empty
    // brackets.
    QTest::newRow("description without its pattern is dropped") << "A|*.a|B" << "A (*.a)";
    // Empty input gives empty output.
    QTest::newRow("empty") << "" << "";
}

void tst_UiTexts::toQtFileFilter()
{
    QFETCH(QString, pipes);
    QFETCH(QString, expected);
    // Converts the pipe-separated form that fileFilter holds into the form qtFileFilter holds.
    QCOMPARE(tavro::texts::toQtFileFilter(pipes), expected);
}

void tst_UiTexts::aboutText_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("de") << Language::German
                        << "<b><u>Tavro Text Editor 1.1</u></b>   (05.07.2008)<br><br>"
                        << QStringList{
                               QString::fromUtf16(u"Das Programm darf überall frei zum Download angeboten werden.<br>"),
                               QString::fromUtf16(u"Für Schäden jeglicher Art wird keine Haftung übernommen!<br><br>"),
                               QString::fromUtf16(u"Unterstützte Dateien:<br>"),
                               "    - carcyclopedia.def<br>",
                               "    - carindex.def (Autonamen)<br>",
                               "    - textdb_XX.def (alle Texte, Autoherstellernamen, Waffennamen, ...)<br>",
                               QString::fromUtf16(u"Unicode-Zeichensatz (z.B. textdb_ru.def) wird nicht unterstützt!<br><br>"),
                           };
    QTest::newRow("en") << Language::English
                        << "<b><u>Tavro Text Editor 1.1</u></b>   (7/5/2008)<br><br>"
                        << QStringList{
                               "The program may be published everywhere for free.<br>",
                               "For damages of any type no liability is assumed!<br><br>",
                               "Supported files:<br>",
                               "    - carcyclopedia.def<br>",
                               "    - carindex.def (car names)<br>",
                               "    - textdb_XX.def (all text strings, car manufacturer names, weapon names, ...)<br>",
                               "Unicode character set (i.e. textdb_ru.def) is not supported!<br><br>",
                           };
    QTest::newRow("fr") << Language::French
                        << "<b><u>Tavro Text Editor 1.1</u></b>   (05/07/2008)<br><br>"
                        << QStringList{
                               QString::fromUtf16(u"Ce logiciel peut être librement publié n'importe où.<br>"),
                               QString::fromUtf16(u"N'assumant la responsabilité d'aucun dommage !<br><br>"),
                               QString::fromUtf16(u"Fichiers supportés :<br>"),
                               "    - carcyclopedia.def<br>",
                               "    - carindex.def (noms des voitures)<br>",
                               "    - textdb_XX.def (tous les textes, dialogues, nom d'armes, ...)<br>",
                               QString::fromUtf16(u"Les caractères unicode (p. ex. textdb_ru.def) ne sont pas supportés !<br><br>"),
                           };
}

void tst_UiTexts::aboutText()
{
    QFETCH(Language, language);
    QFETCH(QString, title);
    QFETCH(QStringList, rows);

    const QString about = uiTexts(language).TextAbout;
    // On failure shows as much of the about text's start as the expected title is long.
    QVERIFY2(about.startsWith(title), qPrintable(about.left(title.size())));

    // Rows 3 to 9 follow each other directly, after the credit line of row 2.
    const QString fixedRows = rows.join(QString());
    const qsizetype at = about.indexOf(fixedRows);
    // Strictly after the title, so at least the credit line lies between the two.
    QVERIFY2(at > title.size(), qPrintable(about));
    const QString creditLine = about.mid(title.size(), at - title.size());
    QVERIFY(creditLine.endsWith(QStringLiteral("<br>")));
    // Exactly one <br>, at the end, so the credit is a single line.
    QCOMPARE(creditLine.count(QStringLiteral("<br>")), 1);

    // After them: the translation credit, the rights notice, the two link lines; the text
    // ends with the mail link.
    const QStringList tail = about.mid(at + fixedRows.size()).split(QStringLiteral("<br>"));
    // Four <br> after the fixed rows give five parts; the doubled <br> after the translation
    // credit is what leaves part 1 empty, and no <br> may follow the mail link.
    QCOMPARE(tail.size(), 5);
    QVERIFY(!tail[0].isEmpty());
    QVERIFY(tail[1].isEmpty()); // the translation line ends with an empty line
    QVERIFY(tail[2].contains(QStringLiteral("2008")));
    QVERIFY(tail[3].contains(QStringLiteral("<a href=\"https://")));
    QVERIFY(tail[4].contains(QStringLiteral("<a href=\"mailto:")));
    QVERIFY(tail[4].endsWith(QStringLiteral("</a>")));
}

void tst_UiTexts::aboutLinks()
{
    // Captures the target inside double quotes and the visible text, which may not contain "<".
    const QRegularExpression link(QStringLiteral("<a href=\"([^\"]*)\">([^<]*)</a>"));
    QStringList firstTargets;
    for (const Language language : kLanguages) {
        const QString about = uiTexts(language).TextAbout;
        QStringList targets;
        QStringList visible;
        // globalMatch walks every link in order of appearance, so the first is the web page and
        // the second the mail address.
        for (auto it = link.globalMatch(about); it.hasNext();) {
            const auto match = it.next();
            targets << match.captured(1);
            visible << match.captured(2);
        }
        // Exactly two links in each language.
        QCOMPARE(targets.size(), 2);
        const QUrl web(targets[0]);
        QCOMPARE(web.scheme(), QStringLiteral("https"));
        QVERIFY(web.host().endsWith(QStringLiteral("example.org")));
        // The web link shows its full target; the mail link shows its address without "mailto:".
        QCOMPARE(visible[0], targets[0]);
        QVERIFY(targets[1].startsWith(QStringLiteral("mailto:")));
        QVERIFY(targets[1].endsWith(QStringLiteral("@example.org")));
        QCOMPARE(QStringLiteral("mailto:") + visible[1], targets[1]);
        // The same targets in every language.
        if (firstTargets.isEmpty())
            firstTargets = targets;
        // The first language sets the reference; the next two must match it in content and order.
        QCOMPARE(targets, firstTargets);
    }
}

void tst_UiTexts::lcid_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<int>("lcid");

    QTest::newRow("de") << Language::German << 1031;
    QTest::newRow("en") << Language::English << 1033;
    QTest::newRow("fr") << Language::French << 1036;
}

void tst_UiTexts::lcid()
{
    QFETCH(Language, language);
    QFETCH(int, lcid);
    QCOMPARE(tavro::texts::languageLcid(language), lcid);
    // The round trip keeps languageLcid and languageForLangId inverse on the three languages.
    QCOMPARE(tavro::texts::languageForLangId(lcid), language);
}

using tavro::interchange::TranslationError;
using tavro::interchange::TranslationFault;

void tst_UiTexts::refusalDetail_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<TranslationFault>("fault");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("expected");
    // A character refusal takes where it was found, its code point and the character itself, in
    // that order.
    const QStringList flag{"target", "U+1F3C1", QStringLiteral("🏁")};
    QTest::newRow("en character")
        << Language::English << TranslationFault::UnfitCharacter << flag << 2
        << QStringLiteral("line 2: the target holds U+1F3C1 (🏁), which Windows-1252 cannot hold");
    QTest::newRow("de character in msgstr")
        << Language::German << TranslationFault::UnfitCharacter
        << QStringList{"msgstr", "U+4E2D", QStringLiteral("中")} << 7
        << QStringLiteral("Zeile 7: msgstr enthält U+4E2D (中); dieses Zeichen kann Windows-1252 nicht speichern");
    QTest::newRow("fr whole file, no line") << Language::French << TranslationFault::EmptyFile << QStringList{} << 0
                                            << QStringLiteral("le fichier est vide ; il lui faut une ligne d'en-tête "
                                                              "avec les colonnes ID et Target");
    // An empty second argument leaves out any mention of a first occurrence.
    QTest::newRow("de ID twice, first line unknown") << Language::German << TranslationFault::IdTwice
                                                     << QStringList{"5", ""} << 4
                                                     << QStringLiteral("Zeile 4: die ID 5 kommt noch einmal vor");
    // OtherEncoding takes the encoding, the byte order and either "mark" or an empty string; the
    // mark phrase appears only for "mark".
    QTest::newRow("fr UTF-16 with a mark")
        << Language::French << TranslationFault::OtherEncoding << QStringList{"UTF-16", "little", "mark"} << 0
        << QStringLiteral("le fichier est en UTF-16 (petit-boutiste, avec indicateur d'ordre des octets) et non en "
                          "UTF-8 ; enregistrez-le en UTF-8");
    QTest::newRow("de UTF-32 without a mark")
        << Language::German << TranslationFault::OtherEncoding << QStringList{"UTF-32", "big", ""} << 0
        << QStringLiteral("die Datei ist in UTF-32 (Big-Endian), nicht in UTF-8; speichern Sie sie als UTF-8");
    QTest::newRow("en UTF-32 without a mark")
        << Language::English << TranslationFault::OtherEncoding << QStringList{"UTF-32", "big", ""} << 0
        << "the file is in UTF-32 (big-endian), not UTF-8; save it as UTF-8";
    // French puts a blank before the colon after the line number, as it does before its "!" and
    // "?"; German and English do not.
    QTest::newRow("fr byte with its escape")
        << Language::French << TranslationFault::PoStringByte << QStringList{"0x04", "\\004"} << 3
        << QStringLiteral("ligne 3 : une chaîne contient un octet 0x04 (\\004), qu'un fichier PO ne peut pas porter ; "
                          "traduisez un tel texte en CSV");
    // Without arguments the bare phrase stands alone; a given system reason follows after ": "
    // untranslated.
    QTest::newRow("de unreadable without a reason") << Language::German << TranslationFault::Unreadable
                                                    << QStringList{} << 0 << "kann nicht gelesen werden";
    QTest::newRow("de unreadable with the system's reason")
        << Language::German << TranslationFault::Unreadable << QStringList{"Permission denied"} << 0
        << "kann nicht gelesen werden: Permission denied";
    // A %-sign in an argument stays as it is.
    QTest::newRow("fr ID with a %-sign")
        << Language::French << TranslationFault::IdNotWholeNumber << QStringList{"%2x%1"} << 9
        << QStringLiteral("ligne 9 : l'identifiant « %2x%1 » n'est pas un nombre entier de -2147483648 à 2147483647");
    // gettext's own words, and a reason its thrower worded, stay as they are.
    QTest::newRow("de gettext") << Language::German << TranslationFault::PoSyntax << QStringList{"syntax error"} << 5
                                << "Zeile 5: syntax error";
    // Other passes its single argument through as the whole message, with no line prefix.
    QTest::newRow("fr other") << Language::French << TranslationFault::Other << QStringList{"something"} << 0
                              << "something";
}

void tst_UiTexts::refusalDetail()
{
    QFETCH(Language, language);
    QFETCH(TranslationFault, fault);
    QFETCH(QStringList, arguments);
    QFETCH(int, line);
    // TranslationError takes byte strings; toStdString encodes UTF-8, so non-ASCII arguments such
    // as the CJK character reach the refusal text intact.
    std::vector<std::string> bytes;
    for (const QString &argument : arguments)
        bytes.push_back(argument.toStdString());
    // The row's int line widens to size_t; the rows use 0 for no line and never a negative one.
    const TranslationError error(fault, bytes, static_cast<std::size_t>(line));
    // refusalDetail words the error in the requested language, independent of any other setting.
    QTEST(tavro::texts::refusalDetail(error, language), "expected");
}

QTEST_GUILESS_MAIN(tst_UiTexts)
#include "tst_UiTexts.moc"

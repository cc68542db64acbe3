/*
 * Fills the Translation menu's captions, dialog titles and messages for one language from a table
 * of three-language rows. It then turns the file-dialog filters from the "name|patterns" form into
 * Qt's filter strings. The export filter is built last from the converted CSV and PO filters, with
 * the CSV separator chosen for the language offered first.
 */
#include "texts/TranslationTexts.h"

#include "texts/TextRow.h"

#include <QStringList>

namespace tavro::texts {

namespace {

// Each row names a UiTexts member and then its German, English and French text, the order setRows
// reads them in. TextAddedMany and TextNotAdded begin with a blank and carry no number, unlike
// TextAddedOne.
const TextRow rows[] = {
    {&UiTexts::MM4, u"Übersetzung", u"Translation", u"Traduction"},
    {&UiTexts::MM41, u"Referenzdatei öffnen...", u"Open reference file...", u"Ouvrir le fichier de référence..."},
    {&UiTexts::MM42, u"Referenzdatei schließen", u"Close reference file", u"Fermer le fichier de référence"},
    {&UiTexts::MM43, u"Nächster unübersetzter Eintrag", u"Next untranslated", u"Entrée non traduite suivante"},
    {&UiTexts::MM47, u"Vorheriger unübersetzter Eintrag", u"Previous untranslated", u"Entrée non traduite précédente"},
    {&UiTexts::MM44, u"Fehlende Einträge hinzufügen", u"Add missing entries", u"Ajouter les entrées manquantes"},
    {&UiTexts::MM45, u"Übersetzung exportieren...", u"Export translation...", u"Exporter la traduction..."},
    {&UiTexts::MM46, u"Übersetzung importieren...", u"Import translation...", u"Importer la traduction..."},
    {&UiTexts::ReferenceDialogTitle, u"Referenzdatei öffnen", u"Open reference file",
     u"Ouvrir le fichier de référence"},
    {&UiTexts::ExportDialogTitle, u"Übersetzung exportieren", u"Export translation", u"Exporter la traduction"},
    {&UiTexts::ImportDialogTitle, u"Übersetzung importieren", u"Import translation", u"Importer la traduction"},
    {&UiTexts::qtCsvCommaFilter, u"CSV (Komma)|*.csv", u"CSV (comma)|*.csv", u"CSV (virgule)|*.csv"},
    {&UiTexts::qtCsvSemicolonFilter, u"CSV (Semikolon)|*.csv", u"CSV (semicolon)|*.csv",
     u"CSV (point-virgule)|*.csv"},
    {&UiTexts::qtPoFilter, u"PO-Dateien (*.po *.pot)|*.po;*.pot", u"PO files (*.po *.pot)|*.po;*.pot",
     u"Fichiers PO (*.po *.pot)|*.po;*.pot"},
    {&UiTexts::qtImportFilter, u"CSV-Dateien (*.csv)|*.csv|PO-Dateien (*.po *.pot)|*.po;*.pot|Alle Dateien (*.*)|*.*",
     u"CSV files (*.csv)|*.csv|PO files (*.po *.pot)|*.po;*.pot|All files (*.*)|*.*",
     u"Fichiers CSV (*.csv)|*.csv|Fichiers PO (*.po *.pot)|*.po;*.pot|Tous les fichiers (*.*)|*.*"},
    {&UiTexts::TextTranslationCaption, u"Übersetzung", u"Translation", u"Traduction"},
    {&UiTexts::TextNoUntranslated, u"Weiter unten gibt es keinen unübersetzten Eintrag.",
     u"There is no untranslated entry further down.", u"Il n'y a plus d'entrée non traduite plus bas."},
    {&UiTexts::TextNoUntranslatedAbove, u"Weiter oben gibt es keinen unübersetzten Eintrag.",
     u"There is no untranslated entry further up.", u"Il n'y a plus d'entrée non traduite plus haut."},
    {&UiTexts::TextLeftOut, u"Nicht übernommen, da Windows-1252 sie nicht speichern kann: ",
     u"Left out, as Windows-1252 cannot store them: ", u"Non repris, car Windows-1252 ne peut pas les enregistrer : "},
    {&UiTexts::TextAddedOne, u"1 Eintrag wurde hinzugefügt.", u"1 entry was added.", u"1 entrée a été ajoutée."},
    {&UiTexts::TextAddedMany, u" Einträge wurden hinzugefügt.", u" entries were added.",
     u" entrées ont été ajoutées."},
    {&UiTexts::TextNotAdded, u" Nicht hinzugefügt (höchstens 9999 Einträge): ",
     u" Not added (at most 9999 entries): ", u" Non ajoutées (9999 entrées au plus) : "},
    {&UiTexts::TextImportSummary, u"%1 geändert, %2 hinzugefügt, %3 unverändert",
     u"%1 changed, %2 added, %3 unchanged", u"%1 modifiées, %2 ajoutées, %3 inchangées"},
    {&UiTexts::TextImportRefused, u"Die Übersetzung wurde nicht übernommen:",
     u"The translation was not imported:", u"La traduction n'a pas été importée :"},
    {&UiTexts::TextExportError, u"Fehler beim Exportieren!", u"Error while exporting!",
     u"Erreur pendant l'exportation !"},
    {&UiTexts::MM48, u"Textbereich", u"Text panel", u"Zone de texte"},
    {&UiTexts::TextPanelText, u"Text des aktuellen Eintrags", u"Text of the current entry",
     u"Texte de l'entrée courante"},
    {&UiTexts::TextPanelReference, u"Referenztext", u"Reference text", u"Texte de référence"},
};

} // namespace

// Every field it writes is set anew, so the same UiTexts can be filled again for another language.
void setTranslationTexts(UiTexts &texts, Language language)
{
    // setRows overwrites all four filters, so they are back in pipe form before the conversion
    // below, even on a second call. A filter that had already been converted would split into one
    // part and convert to an empty string.
    setRows(texts, language, rows);
    // The filters above are in the "a|b|c|d" form until here.
    for (QString UiTexts::*filter : {&UiTexts::qtCsvCommaFilter, &UiTexts::qtCsvSemicolonFilter,
                                     &UiTexts::qtPoFilter, &UiTexts::qtImportFilter})
        texts.*filter = toQtFileFilter(texts.*filter);
    // German and French spreadsheets take the semicolon, as the comma is their decimal sign.
    const bool semicolonFirst = language != Language::English;
    // For German the result is "CSV (Semikolon) (*.csv);;CSV (Komma) (*.csv);;PO-Dateien (*.po
    // *.pot) (*.po *.pot)", and English swaps the first two. The PO entry repeats its brackets
    // because Qt reads the patterns from the last pair.
    texts.qtExportFilter = QStringList{semicolonFirst ? texts.qtCsvSemicolonFilter : texts.qtCsvCommaFilter,
                                       semicolonFirst ? texts.qtCsvCommaFilter : texts.qtCsvSemicolonFilter,
                                       texts.qtPoFilter}
                               .join(QStringLiteral(";;"));
}

} // namespace tavro::texts

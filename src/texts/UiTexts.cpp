/*
 * Builds the complete interface texts for German, English and French once, on the first call of
 * uiTexts, and hands out references to them afterwards. Each language function sets the menu,
 * toolbar, dialog and message texts by hand and composes the About text. completed then adds the
 * language tag, the Qt form of the file filter, and the texts filled by the translation and file
 * modules. The file also maps languages to and from Windows-style identifiers and converts
 * "name|patterns" filters into Qt's ";;"-separated form.
 */
#include "texts/UiTexts.h"

#include "texts/FileTexts.h"
#include "texts/TranslationTexts.h"

#include <QStringList>

#include <array>

namespace tavro::texts {

namespace {

// The source is UTF-8; every non-ASCII letter below is a character of Windows-1252.
QString s(const char16_t *text)
{
    // fromUtf16 without a size reads up to the first null character, which every u"" literal ends
    // with.
    return QString::fromUtf16(text);
}

// The web address is used both as link target and as visible text in the About text.
const QString kWebAddress = QStringLiteral("https://www.example.org/tavro-text-editor");
// The mail address is shown as it is, linked through a mailto: target.
const QString kMailAddress = QStringLiteral("tavro-text-editor@example.org");

QString link(const QString &target, const QString &visible)
{
    // Builds an HTML anchor whose href is target and whose shown text is visible.
    return QStringLiteral("<a href=\"") + target + QStringLiteral("\">") + visible + QStringLiteral("</a>");
}

// The language-dependent rows of the About text, from the credit line to the mail link.
struct AboutRows
{
    // The rows from idea to rights carry their own <br> line breaks. The two labels do not,
    // because each is followed by a link.
    QString idea, distribution, liability, supported, cyclopedia, carIndex, textDb, unicode,
        translation, rights, homeLabel, mailLabel;
};

QString composeAbout(const UiTexts &t, const AboutRows &r)
{
    // The heading is the bold, underlined name and version, followed by the release date in
    // brackets. setIdentity must have run on t first, because these three fields are read here.
    return QStringLiteral("<b><u>") + t.TextProgramName + QLatin1Char(' ') + t.TextVersion
        + QStringLiteral("</u></b>   (") + t.TextReleaseDate + QStringLiteral(")<br><br>")
        + r.idea + r.distribution + r.liability + r.supported + r.cyclopedia + r.carIndex
        + r.textDb + r.unicode + r.translation + r.rights
        + r.homeLabel + link(kWebAddress, kWebAddress) + QStringLiteral("<br>")
        + r.mailLabel + link(QStringLiteral("mailto:") + kMailAddress, kMailAddress);
}

void setIdentity(UiTexts &t, const QString &releaseDate)
{
    // Name and version are the same in all three languages; only the release date text is passed
    // in.
    t.TextProgramName = QStringLiteral("Tavro Text Editor");
    t.TextVersion = QStringLiteral("1.1");
    t.TextReleaseDate = releaseDate;
    // The main window caption is the name and version joined by a blank.
    t.mainCaption = t.TextProgramName + QLatin1Char(' ') + t.TextVersion;
}

// Fills the German fields one by one. The language tag, qtFileFilter and the translation and file
// texts are left for completed() to set.
UiTexts german()
{
    UiTexts t;
    setIdentity(t, s(u"05.07.2008"));

    t.MM1 = s(u"Datei");
    t.MM16 = s(u"Neu");
    t.MM11 = s(u"Öffnen...");
    t.MM12 = s(u"Speichern");
    t.MM15 = s(u"Speichern unter...");
    t.MM13 = s(u"Optionen");
    t.MM14 = s(u"Beenden");
    t.MM2 = s(u"Bearbeiten");
    t.MM23 = s(u"Suchen und ersetzen");
    t.MM24 = s(u"String hinzufügen");
    t.MM25 = s(u"String löschen");
    t.MM26 = s(u"Rückgängig");
    t.MM27 = s(u"Wiederholen");
    t.MM3 = s(u"Hilfe");
    t.MM31 = s(u"Info");

    // The toolbar texts repeat the menu captions, without the trailing dots of those that open a
    // dialog.
    t.ToolButton6 = s(u"Neu");
    t.ToolButton1 = s(u"Öffnen");
    t.ToolButton2 = s(u"Speichern");
    t.ToolButton5 = s(u"Suchen und ersetzen");
    t.ToolButton7 = s(u"String hinzufügen");
    t.ToolButton8 = s(u"String löschen");
    t.ToolButton9 = s(u"Optionen");
    t.ToolButton3 = s(u"Info");
    t.ToolButton4 = s(u"Beenden");

    t.OpenDialog1Title = s(u"Öffnen");
    t.SaveDialog1Title = s(u"Speichern unter");
    // The pipe form alternates names and ;-separated patterns, and completed() derives
    // qtFileFilter from it.
    t.fileFilter = s(u"Tavro Text-Dateien (*.def)|*.def|Alle Dateien (*.*)|*.*");

    t.TextNumberHeader = s(u"Nr.");
    t.TextIdHeader = s(u"ID");
    t.TextTextHeader = s(u"Text");
    // German and English use a bare colon; French puts a blank before it.
    t.labelSeparator = s(u":");

    t.Form2Caption = s(u"Suchen und ersetzen");
    t.Form2GroupBox2 = s(u"Suchen");
    t.Form2Button3 = s(u"Suchen");
    t.Form2RadioButton1 = s(u"Runter");
    t.Form2RadioButton2 = s(u"Hoch");
    t.Form2GroupBox1 = s(u"Text ersetzen");
    t.Form2Label1 = s(u"Suchen nach:");
    t.Form2Label2 = s(u"Ersetzen mit:");
    t.Form2Button2 = s(u"Alles ersetzen");
    t.Form2Button1 = s(u"Schließen");
    t.Form3Caption = s(u"String hinzufügen");
    t.Form3Button2 = s(u"Hinzufügen");
    t.Form3Button1 = s(u"Schließen");
    t.Form4Caption = s(u"Optionen");
    // Form4's caption, group title and button text are the three texts TForm4::applyTexts writes.
    t.Form4RadioGroup1 = s(u"Sprache");
    t.Form4Button1 = s(u"Schließen");
    t.Form5Caption = s(u"Info");
    t.Form5Button1 = s(u"Schließen");

    t.TextError = s(u"Fehler");
    t.TextSaveError = s(u"Fehler beim Speichern!");
    t.TextFileChanged = s(u"Die Datei wurde inzwischen von einem anderen Programm geändert und nicht überschrieben!");
    // %1 and %2 stay in the text as places for the caller to fill.
    t.TextBackupLeft = s(u"Die Datei wurde gespeichert, aber die Sicherungskopie %1 konnte nicht entfernt werden (%2).");
    t.TextEnterText = s(u"Geben Sie einen Text ein!");
    t.TextEnterId = s(u"Geben Sie eine ID ein!");
    t.TextIdNotNumber = s(u"Die ID muss eine Zahl sein!");
    t.TextIdNegative = s(u"Die ID darf keine negative Zahl sein!");
    t.TextIdExists = s(u"Diese ID gibt es bereits!");
    t.invalidFileSuffix = s(u" ist keine gültige Tavro-Textdatei!");
    t.TextSaveChanges = s(u"Möchten Sie die Änderungen speichern?");
    t.TextSaveCaption = s(u"Datei speichern");
    t.TextReplaceCaption = s(u"Text ersetzen");
    t.TextReplacedOne = s(u"1 String wurde ersetzt.");
    // The plural messages begin with a blank and carry no number, while the singular ones spell
    // out the 1.
    t.TextReplacedMany = s(u" Strings wurden ersetzt.");
    t.TextTooLongOne = s(u"1 Autoname wäre länger als 32 Zeichen und wurde nicht ersetzt!");
    t.TextTooLongMany = s(u" Autonamen wären länger als 32 Zeichen und wurden nicht ersetzt!");

    // The About rows come last, but composeAbout also reads the name, version and date that
    // setIdentity set at the start.
    AboutRows r;
    r.idea = s(u"Die Idee zu diesem Programm stammt aus der Tavro-Modding-Community.<br>");
    r.distribution = s(u"Das Programm darf überall frei zum Download angeboten werden.<br>");
    r.liability = s(u"Für Schäden jeglicher Art wird keine Haftung übernommen!<br><br>");
    r.supported = s(u"Unterstützte Dateien:<br>");
    r.cyclopedia = s(u"    - carcyclopedia.def<br>");
    r.carIndex = s(u"    - carindex.def (Autonamen)<br>");
    r.textDb = s(u"    - textdb_XX.def (alle Texte, Autoherstellernamen, Waffennamen, ...)<br>");
    r.unicode = s(u"Unicode-Zeichensatz (z.B. textdb_ru.def) wird nicht unterstützt!<br><br>");
    r.translation = s(u"Die Übersetzungen stammen von den Übersetzern der Tavro-Community.<br><br>");
    r.rights = s(u"Copyright © 2008 die Autoren des Tavro Text Editor. Alle Rechte vorbehalten.<br>");
    r.homeLabel = s(u"Homepage: ");
    r.mailLabel = s(u"E-Mail: ");
    t.TextAbout = composeAbout(t, r);
    return t;
}

// Sets the same fields as german(), in the same order, with English wording.
UiTexts english()
{
    UiTexts t;
    setIdentity(t, s(u"7/5/2008"));

    t.MM1 = s(u"File");
    t.MM16 = s(u"New");
    t.MM11 = s(u"Open...");
    t.MM12 = s(u"Save");
    t.MM15 = s(u"Save as...");
    t.MM13 = s(u"Options");
    t.MM14 = s(u"Exit");
    t.MM2 = s(u"Edit");
    t.MM23 = s(u"Find and replace");
    t.MM24 = s(u"Add string");
    t.MM25 = s(u"Delete string");
    t.MM26 = s(u"Undo");
    t.MM27 = s(u"Redo");
    t.MM3 = s(u"Help");
    t.MM31 = s(u"About");

    t.ToolButton6 = s(u"New");
    t.ToolButton1 = s(u"Open");
    t.ToolButton2 = s(u"Save");
    t.ToolButton5 = s(u"Find and replace");
    t.ToolButton7 = s(u"Add string");
    t.ToolButton8 = s(u"Delete string");
    t.ToolButton9 = s(u"Options");
    t.ToolButton3 = s(u"About");
    t.ToolButton4 = s(u"Exit");

    t.OpenDialog1Title = s(u"Open");
    t.SaveDialog1Title = s(u"Save as");
    t.fileFilter = s(u"Tavro text files (*.def)|*.def|All files (*.*)|*.*");

    t.TextNumberHeader = s(u"No.");
    t.TextIdHeader = s(u"ID");
    t.TextTextHeader = s(u"Text");
    t.labelSeparator = s(u":");

    t.Form2Caption = s(u"Find and replace");
    t.Form2GroupBox2 = s(u"Find");
    t.Form2Button3 = s(u"Find");
    t.Form2RadioButton1 = s(u"Down");
    t.Form2RadioButton2 = s(u"Up");
    t.Form2GroupBox1 = s(u"Replace text");
    t.Form2Label1 = s(u"Find:");
    t.Form2Label2 = s(u"Replace with:");
    t.Form2Button2 = s(u"Replace all");
    t.Form2Button1 = s(u"Close");
    t.Form3Caption = s(u"Add string");
    t.Form3Button2 = s(u"Add");
    t.Form3Button1 = s(u"Close");
    t.Form4Caption = s(u"Options");
    t.Form4RadioGroup1 = s(u"Language");
    t.Form4Button1 = s(u"Close");
    t.Form5Caption = s(u"About");
    t.Form5Button1 = s(u"Close");

    t.TextError = s(u"Error");
    t.TextSaveError = s(u"Error while saving!");
    t.TextFileChanged = s(u"The file was changed on disk by another program meanwhile and was not overwritten!");
    t.TextBackupLeft = s(u"The file was saved, but its backup copy %1 could not be removed (%2).");
    t.TextEnterText = s(u"Enter a text!");
    t.TextEnterId = s(u"Enter an ID!");
    t.TextIdNotNumber = s(u"The ID must be a number!");
    t.TextIdNegative = s(u"The ID must not be a negative number!");
    t.TextIdExists = s(u"This ID already exists!");
    t.invalidFileSuffix = s(u" is not a valid Tavro text file!");
    t.TextSaveChanges = s(u"Do you want to save the changes?");
    t.TextSaveCaption = s(u"Save file");
    t.TextReplaceCaption = s(u"Replace text");
    t.TextReplacedOne = s(u"1 string was replaced.");
    t.TextReplacedMany = s(u" strings were replaced.");
    t.TextTooLongOne = s(u"1 car name would be longer than 32 characters and was not replaced!");
    t.TextTooLongMany = s(u" car names would be longer than 32 characters and were not replaced!");

    AboutRows r;
    r.idea = s(u"The idea for this program came from the Tavro modding community.<br>");
    r.distribution = s(u"The program may be published everywhere for free.<br>");
    r.liability = s(u"For damages of any type no liability is assumed!<br><br>");
    r.supported = s(u"Supported files:<br>");
    r.cyclopedia = s(u"    - carcyclopedia.def<br>");
    r.carIndex = s(u"    - carindex.def (car names)<br>");
    r.textDb = s(u"    - textdb_XX.def (all text strings, car manufacturer names, weapon names, ...)<br>");
    r.unicode = s(u"Unicode character set (i.e. textdb_ru.def) is not supported!<br><br>");
    r.translation = s(u"Translations by the translators of the Tavro community.<br><br>");
    r.rights = s(u"Copyright © 2008 the Tavro Text Editor authors. All rights reserved.<br>");
    r.homeLabel = s(u"Home page: ");
    r.mailLabel = s(u"E-mail: ");
    t.TextAbout = composeAbout(t, r);
    return t;
}

// Sets the same fields with French wording. The strings put a blank before ":", "!" and "?"
// throughout.
UiTexts french()
{
    UiTexts t;
    setIdentity(t, s(u"05/07/2008"));

    t.MM1 = s(u"Fichier");
    t.MM16 = s(u"Nouveau");
    t.MM11 = s(u"Ouvrir...");
    t.MM12 = s(u"Enregistrer");
    t.MM15 = s(u"Enregistrer sous...");
    t.MM13 = s(u"Options");
    t.MM14 = s(u"Quitter");
    t.MM2 = s(u"Édition");
    t.MM23 = s(u"Rechercher et remplacer");
    t.MM24 = s(u"Ajouter une ligne");
    t.MM25 = s(u"Supprimer la ligne");
    t.MM26 = s(u"Annuler");
    t.MM27 = s(u"Rétablir");
    t.MM3 = s(u"Aide");
    t.MM31 = s(u"À propos");

    t.ToolButton6 = s(u"Nouveau");
    t.ToolButton1 = s(u"Ouvrir");
    t.ToolButton2 = s(u"Enregistrer");
    t.ToolButton5 = s(u"Rechercher et remplacer");
    t.ToolButton7 = s(u"Ajouter une ligne");
    t.ToolButton8 = s(u"Supprimer la ligne");
    t.ToolButton9 = s(u"Options");
    t.ToolButton3 = s(u"À propos");
    t.ToolButton4 = s(u"Quitter");

    t.OpenDialog1Title = s(u"Ouvrir");
    t.SaveDialog1Title = s(u"Enregistrer sous");
    t.fileFilter = s(u"Fichiers textes de Tavro (*.def)|*.def|Tous les fichiers (*.*)|*.*");

    t.TextNumberHeader = s(u"No");
    t.TextIdHeader = s(u"Id.");
    t.TextTextHeader = s(u"Texte");
    // A blank before the colon, as in the French labels and messages.
    t.labelSeparator = s(u" :");

    t.Form2Caption = s(u"Rechercher et remplacer");
    t.Form2GroupBox2 = s(u"Rechercher");
    t.Form2Button3 = s(u"Rechercher");
    t.Form2RadioButton1 = s(u"Bas");
    t.Form2RadioButton2 = s(u"Haut");
    t.Form2GroupBox1 = s(u"Remplacer");
    t.Form2Label1 = s(u"Rechercher :");
    t.Form2Label2 = s(u"Remplacer par :");
    t.Form2Button2 = s(u"Remplacer tout");
    t.Form2Button1 = s(u"Fermer");
    t.Form3Caption = s(u"Ajouter une ligne");
    t.Form3Button2 = s(u"Ajouter");
    t.Form3Button1 = s(u"Fermer");
    t.Form4Caption = s(u"Options");
    t.Form4RadioGroup1 = s(u"Langue");
    t.Form4Button1 = s(u"Fermer");
    t.Form5Caption = s(u"À propos");
    t.Form5Button1 = s(u"Fermer");

    t.TextError = s(u"Erreur");
    t.TextSaveError = s(u"Erreur pendant l'enregistrement !");
    t.TextFileChanged = s(u"Le fichier a été modifié sur le disque par un autre programme entre-temps et n'a pas été écrasé !");
    t.TextBackupLeft = s(u"Le fichier a été enregistré, mais sa copie de sauvegarde %1 n'a pas pu être supprimée (%2).");
    t.TextEnterText = s(u"Entrez un texte !");
    t.TextEnterId = s(u"Entrez un identifiant !");
    t.TextIdNotNumber = s(u"L'identifiant doit être un nombre !");
    t.TextIdNegative = s(u"L'identifiant ne doit pas être un nombre négatif !");
    t.TextIdExists = s(u"Cet identifiant est déjà utilisé !");
    t.invalidFileSuffix = s(u" n'est pas un fichier de texte Tavro valide !");
    // The blank before the question mark is a no-break space.
    t.TextSaveChanges = s(u"Voulez-vous enregistrer les changements\u00a0?");
    t.TextSaveCaption = s(u"Enregistrement");
    t.TextReplaceCaption = s(u"Remplacer");
    t.TextReplacedOne = s(u"1 ligne a été remplacée.");
    t.TextReplacedMany = s(u" lignes ont été remplacées.");
    t.TextTooLongOne = s(u"1 nom de voiture dépasserait 32 caractères et n'a pas été remplacé !");
    t.TextTooLongMany = s(u" noms de voiture dépasseraient 32 caractères et n'ont pas été remplacés !");

    AboutRows r;
    r.idea = s(u"L'idée de ce logiciel vient de la communauté de modding de Tavro.<br>");
    r.distribution = s(u"Ce logiciel peut être librement publié n'importe où.<br>");
    r.liability = s(u"N'assumant la responsabilité d'aucun dommage !<br><br>");
    r.supported = s(u"Fichiers supportés :<br>");
    r.cyclopedia = s(u"    - carcyclopedia.def<br>");
    r.carIndex = s(u"    - carindex.def (noms des voitures)<br>");
    r.textDb = s(u"    - textdb_XX.def (tous les textes, dialogues, nom d'armes, ...)<br>");
    r.unicode = s(u"Les caractères unicode (p. ex. textdb_ru.def) ne sont pas supportés !<br><br>");
    r.translation = s(u"Traductions par les traducteurs de la communauté Tavro.<br><br>");
    r.rights = s(u"Copyright © 2008 les auteurs de Tavro Text Editor. Tous droits réservés.<br>");
    r.homeLabel = s(u"Site web : ");
    r.mailLabel = s(u"Courriel : ");
    t.TextAbout = composeAbout(t, r);
    return t;
}

// Takes t by value and returns the filled copy, which becomes one entry of the table in uiTexts.
UiTexts completed(UiTexts t, Language language)
{
    t.language = language;
    // Needs the fileFilter that the language function set. For example, "A|*.def|B|*.*" becomes "A
    // (*.def);;B (*)".
    t.qtFileFilter = toQtFileFilter(t.fileFilter);
    // The translation and file modules write their own fields on top of the ones the language
    // function set.
    setTranslationTexts(t, language);
    setFileTexts(t, language);
    return t;
}

} // namespace

const UiTexts &uiTexts(Language language)
{
    // A function-local static is built once, on the first call, with thread-safe initialisation
    // guaranteed by C++. It lives until the program ends, so the returned references stay valid.
    static const std::array<UiTexts, 3> table{completed(german(), Language::German),
                                              completed(english(), Language::English),
                                              completed(french(), Language::French)};
    switch (language) {
    case Language::German:
        // The table positions are fixed by this switch, not by the enum's numeric values.
        return table[0];
    case Language::French:
        return table[2];
    case Language::English:
        break;
    }
    // English, and any value outside the three languages, gets the English texts.
    return table[1];
}

int languageLcid(Language language)
{
    switch (language) {
    case Language::German:
        // The full identifiers of German (Germany), French (France) and, for anything else,
        // English (United States).
        return 1031;
    case Language::French:
        return 1036;
    case Language::English:
        break;
    }
    return 1033;
}

Language languageForLangId(int langId)
{
    // Only these two exact identifiers choose German or French. Any other, such as 0x0807 or a
    // primary identifier alone, gives English.
    if (langId == 1031)
        return Language::German;
    if (langId == 1036)
        return Language::French;
    return Language::English;
}

QString toQtFileFilter(const QString &pipeFilter)
{
    // Parts alternate between a name and its patterns. With an odd count, the last name has no
    // patterns and is left out.
    const QStringList parts = pipeFilter.split(QLatin1Char('|'));
    QStringList entries;
    // i + 1 < size stops before a name that has no patterns. An empty input splits into one empty
    // part and gives an empty result.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Patterns are separated by ;, and Qt::SkipEmptyParts drops the empty ones a doubled or
        // trailing ; would leave.
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // "*.*" stands for every file, also names without a dot, which only "*" takes in Qt.
        for (QString &pattern : patterns) {
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        // Qt takes the patterns from the last brackets; the dialog shows the text before them.
        entries << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    // Qt's file dialogs separate filters with ";;".
    return entries.join(QStringLiteral(";;"));
}

} // namespace tavro::texts

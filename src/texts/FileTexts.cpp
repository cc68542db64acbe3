/*
 * Supplies the wording for reloading, the recent files list and files changed on disk in German,
 * English and French, and hands it to a UiTexts for one language through setRows. Each row pairs a
 * UiTexts member with its three texts, and "%1" in a text is left for a file name. Equal wording,
 * as in MM17 and TextReloadButton, still takes separate rows because each row belongs to its own
 * member.
 */
#include "texts/FileTexts.h"

#include "texts/TextRow.h"

namespace tavro::texts {

namespace {

// "%1" stands for a file's name.
const TextRow rows[] = {
    {&UiTexts::MM17, u"Neu laden", u"Reload", u"Recharger"},
    {&UiTexts::MM18, u"Zuletzt geöffnet", u"Recent files", u"Fichiers récents"},
    {&UiTexts::TextReloadQuestion,
     u"Die Datei neu laden? Die ungespeicherten Änderungen des Dokuments gehen verloren.",
     u"Reload the file? The document's unsaved changes are lost.",
     u"Recharger le fichier ? Les modifications non enregistrées du document sont perdues."},
    {&UiTexts::TextRecentMissing, u"%1 gibt es nicht mehr. Die Datei wurde aus der Liste entfernt.",
     u"%1 no longer exists. It was removed from the list.", u"%1 n'existe plus. Il a été retiré de la liste."},
    {&UiTexts::TextDiskCaption, u"Datei geändert", u"File changed", u"Fichier modifié"},
    {&UiTexts::TextDiskChanged, u"%1 wurde außerhalb des Editors geändert.", u"%1 was changed outside the editor.",
     u"%1 a été modifié en dehors de l'éditeur."},
    {&UiTexts::TextDiskReload,
     u"Neu laden: Die Datei wird neu gelesen, die ungespeicherten Änderungen des Dokuments gehen verloren.",
     u"Reload: the file is read again, and the document's unsaved changes are lost.",
     u"Recharger : le fichier est relu, et les modifications non enregistrées du document sont perdues."},
    {&UiTexts::TextDiskKeep,
     u"Behalten: Das Dokument bleibt, wie es ist; das nächste Speichern überschreibt die Änderung von außen.",
     u"Keep: the document stays as it is; the next save writes over the outside change.",
     u"Conserver : le document reste tel quel ; le prochain enregistrement écrase la modification extérieure."},
    {&UiTexts::TextDiskDeleted,
     u"%1 wurde außerhalb des Editors gelöscht oder umbenannt. Das Dokument bleibt offen; das nächste Speichern "
     u"schreibt die Datei neu.",
     u"%1 was deleted or renamed outside the editor. The document stays open; the next save writes the file anew.",
     u"%1 a été supprimé ou renommé en dehors de l'éditeur. Le document reste ouvert ; le prochain enregistrement "
     u"recrée le fichier."},
    {&UiTexts::TextReloadButton, u"Neu laden", u"Reload", u"Recharger"},
    {&UiTexts::TextKeepButton, u"Behalten", u"Keep", u"Conserver"},
};

} // namespace

void setFileTexts(UiTexts &texts, Language language)
{
    // The whole array is passed, so a row added to the table above needs no change here.
    setRows(texts, language, rows);
}

} // namespace tavro::texts

/*
 * Turns a refused translation's error into a one-line reason in German, French or English, with
 * its line number in front when it has one. English uses the error's own what() text. German and
 * French look up the fault in a table of patterns and fill in the error's arguments. Before that,
 * a few arguments (a field name, a byte order, a byte's extra text) are rewritten into the
 * language's words. Faults without a pattern, and the Other and PoSyntax faults, fall back to
 * what() in every language.
 */
#include "texts/RefusalTexts.h"

#include "interchange/TranslationError.h"

#include <QStringList>


namespace tavro::texts {

namespace {

using interchange::TranslationFault;

// A refusal's wording in German and French, with %1, %2 and %3 for its arguments; English is
// the library's own (what()). The source is UTF-8.
struct Wording
{
    TranslationFault fault;
    const char16_t *de, *fr;
};

// reason() uses the first entry whose fault matches. A fault that has no entry here falls back to
// the English what() text.
const Wording wordings[] = {
    {TranslationFault::Unreadable, u"kann nicht gelesen werden: %1", u"ne peut pas être lu : %1"},
    {TranslationFault::CannotOpen, u"kann nicht geöffnet werden", u"ne peut pas être ouvert"},
    {TranslationFault::ReadFailed, u"kann nicht gelesen werden: ein Lesen schlug fehl",
     u"ne peut pas être lu : une lecture a échoué"},
    {TranslationFault::TooLarge,
     u"die Datei hat mehr als %1 Bytes, mehr als die Übersetzung irgendeiner Textdatenbank haben kann",
     u"le fichier a plus de %1 octets, plus que la traduction d'une base de textes ne peut en avoir"},
    {TranslationFault::OtherEncoding, u"die Datei ist in %1 (%2), nicht in UTF-8; speichern Sie sie als UTF-8",
     u"le fichier est en %1 (%2) et non en UTF-8 ; enregistrez-le en UTF-8"},
    {TranslationFault::ZeroStart,
     u"die Datei beginnt mit einem Nullbyte, womit kein Text in UTF-8 beginnt; sie ist keine Textdatei",
     u"le fichier commence par un octet nul, ce que ne fait aucun texte en UTF-8 ; ce n'est pas un fichier texte"},
    {TranslationFault::NoTemporaryCopy,
     u"kann nicht gelesen werden: keine Kopie für den PO-Leser konnte angelegt werden: %1",
     u"ne peut pas être lu : aucune copie temporaire pour le lecteur PO n'a pu être faite : %1"},
    {TranslationFault::PoZeroByte, u"ein Nullbyte, das eine PO-Datei nicht enthalten kann",
     u"un octet nul, qu'un fichier PO ne peut pas contenir"},
    {TranslationFault::PoDomain,
     u"Domäne %1: nur die Standarddomäne wird gelesen, die Einträge nach dieser Zeile fielen also weg; "
     u"entfernen Sie die Zeile",
     u"domaine %1 : seul le domaine par défaut est lu, les entrées après cette ligne seraient donc omises ; "
     u"supprimez la ligne"},
    {TranslationFault::PoStringByte,
     u"eine Zeichenkette enthält ein Byte %1%2, das eine PO-Datei nicht tragen kann; übersetzen Sie einen "
     u"solchen Text in CSV",
     u"une chaîne contient un octet %1%2, qu'un fichier PO ne peut pas porter ; traduisez un tel texte en CSV"},
    {TranslationFault::EmptyFile, u"die Datei ist leer; sie braucht eine Kopfzeile mit den Spalten ID und Target",
     u"le fichier est vide ; il lui faut une ligne d'en-tête avec les colonnes ID et Target"},
    {TranslationFault::QuoteFollowedByText,
     u"auf ein Feld in Anführungszeichen folgt Text vor dem nächsten Trennzeichen; Anführungszeichen in "
     u"einem Feld werden verdoppelt",
     u"un champ entre guillemets est suivi de texte avant le séparateur suivant ; les guillemets dans un "
     u"champ sont doublés"},
    {TranslationFault::QuoteNotClosed, u"ein Feld in Anführungszeichen wird nicht geschlossen",
     u"un champ entre guillemets n'est pas fermé"},
    {TranslationFault::DuplicateColumn, u"die Kopfzeile hat zwei Spalten %1", u"la ligne d'en-tête a deux colonnes %1"},
    {TranslationFault::NoIdColumn, u"die Kopfzeile hat keine Spalte ID", u"la ligne d'en-tête n'a pas de colonne ID"},
    {TranslationFault::NoTargetColumn, u"die Kopfzeile hat keine Spalte Target",
     u"la ligne d'en-tête n'a pas de colonne Target"},
    {TranslationFault::FieldCount, u"die Zeile hat %1 Felder, die Kopfzeile %2",
     u"la ligne a %1 champs, la ligne d'en-tête %2"},
    {TranslationFault::EmptyId, u"die ID ist leer", u"l'identifiant est vide"},
    {TranslationFault::IdNotWholeNumber, u"die ID „%1“ ist keine ganze Zahl von -2147483648 bis 2147483647",
     u"l'identifiant « %1 » n'est pas un nombre entier de -2147483648 à 2147483647"},
    {TranslationFault::IdTwice, u"die ID %1 kommt noch einmal vor", u"l'identifiant %1 revient"},
    {TranslationFault::TooManyEntries, u"die ID %1 wäre Eintrag %2; eine Textdatenbank hat höchstens %3 Einträge",
     u"l'identifiant %1 serait l'entrée %2 ; une base de textes a au plus %3 entrées"},
    {TranslationFault::InvalidUtf8, u"%1 ist kein gültiges UTF-8", u"%1 n'est pas de l'UTF-8 valide"},
    {TranslationFault::UnfitCharacter, u"%1 enthält %2 (%3); dieses Zeichen kann Windows-1252 nicht speichern",
     u"%1 contient %2 (%3), que Windows-1252 ne peut pas enregistrer"},
    {TranslationFault::NotUtf8Charset,
     u"die Datei ist in %1, nicht in UTF-8; speichern Sie sie als UTF-8 (msgconv -t UTF-8 wandelt sie um)",
     u"le fichier est en %1 et non en UTF-8 ; enregistrez-le en UTF-8 (msgconv -t UTF-8 le convertit)"},
    {TranslationFault::NoContext, u"der Eintrag hat kein msgctxt; es muss die ID enthalten",
     u"l'entrée n'a pas de msgctxt ; il doit contenir l'identifiant"},
    {TranslationFault::PluralForms, u"der Eintrag hat Pluralformen, die eine Textdatenbank nicht hat",
     u"l'entrée a des formes plurielles, qu'une base de textes n'a pas"},
    {TranslationFault::PoUnfitByte,
     u"ID %1: der Text enthält ein Byte %2, das eine PO-Datei nicht tragen kann; exportieren Sie stattdessen als CSV",
     u"identifiant %1 : le texte contient un octet %2, qu'un fichier PO ne peut pas porter ; exportez plutôt en CSV"},
};

// The pattern with %1, %2 and %3 replaced by the arguments, in one pass, so that a %-sign in
// an argument is never taken for a place.
QString filled(const QString &pattern, const QStringList &arguments)
{
    QString text;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == QLatin1Char('%') && i + 1 < pattern.size() && pattern[i + 1] >= QLatin1Char('1')
            && pattern[i + 1] <= QLatin1Char('3')) {
            // A missing argument becomes an empty string, since QStringList::value returns one for
            // an index out of range. With arguments {"5"}, the pattern "%1 of %2" reads "5 of ".
            text += arguments.value(pattern[i + 1].unicode() - u'1');
            // Skips the digit so it is not copied. The argument is appended and never scanned
            // again, so an argument "%2" stays as it is.
            ++i;
        } else {
            // Any other character is copied unchanged, including a % that is not followed by 1 to
            // 3, such as "%4" or a % at the end.
            text += c;
        }
    }
    return text;
}

QString pick(Language language, const char16_t *de, const char16_t *fr)
{
    // Anything other than German gets the French text. English never reaches here, because
    // reason() returns before calling it.
    return QString::fromUtf16(language == Language::German ? de : fr);
}

// The field a text came from, as the reason names it: the CSV column Target, or PO's msgstr.
QString fieldName(const QString &field, Language language)
{
    // Only the exact lower-case "target" is translated. Any other field name is shown as it
    // stands.
    if (field != QLatin1String("target"))
        return field;
    return pick(language, u"der Zieltext", u"le texte cible");
}

QString reason(const interchange::TranslationError &error, Language language)
{
    const TranslationFault fault = error.fault();
    // These two faults have no pattern of their own, so their English text is shown in every
    // language.
    if (language == Language::English || fault == TranslationFault::Other || fault == TranslationFault::PoSyntax)
        return QString::fromUtf8(error.what());
    QStringList arguments;
    for (const std::string &argument : error.arguments())
        arguments << QString::fromUtf8(argument);
    // Without its detail, the Unreadable pattern would end in a dangling ": ", so the short form
    // is returned instead.
    if (fault == TranslationFault::Unreadable && arguments.value(0).isEmpty())
        return pick(language, u"kann nicht gelesen werden", u"ne peut pas être lu");
    // For these two faults the first argument names the field the text came from, and it is put
    // into the language's words.
    if ((fault == TranslationFault::InvalidUtf8 || fault == TranslationFault::UnfitCharacter) && !arguments.isEmpty())
        arguments[0] = fieldName(arguments[0], language);
    // For arguments A, "little" and a non-empty third one, German reads "die Datei ist in A
    // (Little-Endian, mit Byte-Order-Mark), nicht in UTF-8; ...". Any second value other than
    // "little" gives big-endian, and an empty third argument drops the byte-order-mark phrase.
    if (fault == TranslationFault::OtherEncoding && arguments.size() == 3) {
        // "little-endian, with a byte order mark" in the language's words.
        const bool little = arguments[1] == QLatin1String("little");
        QString order = little ? QStringLiteral("Little-Endian") : QStringLiteral("Big-Endian");
        if (language == Language::French)
            order = little ? QStringLiteral("petit-boutiste") : QStringLiteral("gros-boutiste");
        if (!arguments[2].isEmpty())
            order += pick(language, u", mit Byte-Order-Mark", u", avec indicateur d'ordre des octets");
        arguments[1] = order;
    }
    // A non-empty second argument is wrapped in " (...)", so "%1%2" reads as the first argument
    // followed by the second in brackets. An empty one adds nothing.
    if (fault == TranslationFault::PoStringByte && arguments.size() == 2 && !arguments[1].isEmpty())
        arguments[1] = QStringLiteral(" (") + arguments[1] + QLatin1Char(')');
    for (const Wording &wording : wordings) {
        if (wording.fault != fault)
            continue;
        QString text = filled(pick(language, wording.de, wording.fr), arguments);
        // The suffix is a separate pattern, so the line of the first occurrence appears only when
        // the second argument is present.
        if (fault == TranslationFault::IdTwice && !arguments.value(1).isEmpty())
            text += filled(pick(language, u" (zuerst in Zeile %2)", u" (d'abord à la ligne %2)"), arguments);
        return text;
    }
    // Reached only for faults that have no entry in the table.
    return QString::fromUtf8(error.what());
}

} // namespace

QString refusalDetail(const interchange::TranslationError &error, Language language)
{
    const QString text = reason(error, language);
    // A line of 0 means the refusal is not about one row, so the reason gets no prefix.
    if (error.line() == 0)
        return text;
    const QString line = QString::number(error.line());
    switch (language) {
    case Language::German:
        return QStringLiteral("Zeile %1: %2").arg(line, text);
    case Language::French:
        return QStringLiteral("ligne %1 : %2").arg(line, text);
    case Language::English:
        break;
    }
    // English, and any value outside the three languages, uses the "line N: " form.
    return QStringLiteral("line %1: %2").arg(line, text);
}

} // namespace tavro::texts

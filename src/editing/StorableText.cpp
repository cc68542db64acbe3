/*
 * Splits typed or pasted text, one character at a time, into what Windows-1252 can hold and what
 * it cannot, and records where each removal starts so a cursor can be moved across the cut. A
 * surrogate pair counts as one character. A lone surrogate is always left out and is listed as
 * U+FFFD. mergedCharacters and listedCharacters walk text in the same way, so a pair is never
 * split.
 */
#include "editing/StorableText.h"

#include "formats/Cp1252.h"

#include <QStringList>

#include <algorithm>

namespace tavro::editing {

namespace {

// UTF-16 units of the character at at: 2 for a whole surrogate pair, else 1.
qsizetype characterLength(QStringView text, qsizetype at)
{
    // A high surrogate at the last index has no partner in range, so it gives 1, and storableText
    // treats it as broken.
    return text[at].isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate() ? 2 : 1;
}

} // namespace

qsizetype StorableText::removedBefore(qsizetype position) const
{
    qsizetype removed = 0;
    for (const Removal &removal : removals) {
        if (removal.at >= position)
            break;
        // Removals are appended in ascending order, so the loop stops at the first one at or after
        // position. A removal that straddles position counts only its units before it: a removal
        // at 3 of length 2, with position 4, adds 1.
        removed += std::min(removal.length, position - removal.at);
    }
    return removed;
}

StorableText storableText(QStringView text)
{
    StorableText result;
    result.kept.reserve(text.size());
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = characterLength(text, at);
        const QStringView character = text.sliced(at, length);
        // A lone surrogate is no character the file could hold either.
        const bool broken = character.size() == 1 && character[0].isSurrogate();
        // A whole pair yields one code point. The converter's refusal sends the character to the
        // removals.
        if (!broken && formats::unicodeToCp1252(character.toUcs4().value(0))) {
            result.kept += character;
        } else {
            result.removals.append({at, length});
            const QString shown = broken ? QString(QChar(0xFFFD)) : character.toString();
            // The check matches the whole pair, so each left-out character is listed once, in the
            // order first met.
            if (!result.leftOut.contains(shown))
                result.leftOut += shown;
        }
        at += length;
    }
    return result;
}

QString mergedCharacters(const QString &known, const QString &more)
{
    QString merged = known;
    for (qsizetype at = 0; at < more.size();) {
        const qsizetype length = characterLength(more, at);
        const QStringView character = QStringView(more).sliced(at, length);
        // Example: known "ab" and more "bca" give "abc".
        if (!merged.contains(character))
            merged += character;
        at += length;
    }
    return merged;
}

QString listedCharacters(const QString &leftOut)
{
    QStringList characters;
    for (qsizetype at = 0; at < leftOut.size();) {
        const qsizetype length = characterLength(leftOut, at);
        characters << leftOut.sliced(at, length);
        at += length;
    }
    // Example: "ab" becomes "a b", and a surrogate pair stays whole.
    return characters.join(QLatin1Char(' '));
}

} // namespace tavro::editing

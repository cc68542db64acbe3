#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace tavro::editing {

/// A typed or pasted text split into what the file can store and what it cannot.
struct StorableText
{
    /// The text without the characters Windows-1252 cannot hold, every other one in place.
    QString kept;
    /// Each left-out character once, in the order met; a broken surrogate counts as U+FFFD.
    QString leftOut;
    /// How many UTF-16 units were taken out before each position of the text: for moving a
    /// cursor, kept position = position - removedBefore(position).
    qsizetype removedBefore(qsizetype position) const;

    /// UTF-16 positions in the text given where a left-out character starts, with its length.
    struct Removal
    {
        qsizetype at;
        qsizetype length;
    };
    QList<Removal> removals;
};

/// Splits text into what Windows-1252 can store and what it cannot.
StorableText storableText(QStringView text);

/// The characters of known followed by those of more that known lacks, each once.
QString mergedCharacters(const QString &known, const QString &more);

/// The left-out characters as a report lists them: separated by a space.
QString listedCharacters(const QString &leftOut);

} // namespace tavro::editing

/*
 * Formats the status bar clock by hand from the date and time fields, with each language's
 * separators, field order and zero padding fixed in code.
 */
#include "texts/ClockFormat.h"

#include <QLatin1Char>

namespace tavro::texts {

namespace {

QString padded(int value, int width)
{
    // rightJustified pads with zeros but never cuts: year 12 becomes "0012", and 12345 stays
    // whole.
    return QString::number(value).rightJustified(width, QLatin1Char('0'));
}

// The short date in the fixed Windows format of the language's locale.
QString shortDate(const QDate &date, Language language)
{
    const QString year = padded(date.year(), 4);
    switch (language) {
    case Language::German:
        return padded(date.day(), 2) + QLatin1Char('.') + padded(date.month(), 2) + QLatin1Char('.') + year;
    case Language::French:
        return padded(date.day(), 2) + QLatin1Char('/') + padded(date.month(), 2) + QLatin1Char('/') + year;
    case Language::English:
        break;
    }
    // English, and any value the switch does not return for, uses month/day without padding: month
    // 3, day 7 gives "3/7/" and then the padded year.
    return QString::number(date.month()) + QLatin1Char('/') + QString::number(date.day()) + QLatin1Char('/') + year;
}

// The long time; English counts hours 12, 1, ..., 11 with fixed "AM" and "PM".
QString longTime(const QTime &time, Language language)
{
    const QString minutesSeconds =
        QLatin1Char(':') + padded(time.minute(), 2) + QLatin1Char(':') + padded(time.second(), 2);
    if (language != Language::English)
        return padded(time.hour(), 2) + minutesSeconds;
    // Hours 0 and 12 both show as 12, so hour 0 reads 12 AM and hour 13 reads 1 PM.
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return QString::number(hour12) + minutesSeconds
        + (time.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

} // namespace

QString clockText(const QDateTime &now, Language language)
{
    const QTime time = now.time();
    QString text = QLatin1Char(' ') + shortDate(now.date(), language);
    // A time of exactly midnight leaves the time part out, so only the date shows.
    if (time.hour() != 0 || time.minute() != 0 || time.second() != 0)
        text += QLatin1Char(' ') + longTime(time, language);
    return text;
}

} // namespace tavro::texts

/*
 * Table-driven checks of clockText, which renders a moment as a leading blank, the date in the
 * language's fixed pattern and, unless the moment lies within the day's first second, the time of
 * day. German and French use zero-padded day and month and a 24-hour clock; English uses unpadded
 * month/day and a 12-hour clock with AM or PM. The second test replays every row under several
 * default locales to show the output never follows QLocale's default.
 */
#include "texts/ClockFormat.h"

#include <QTest>

using tavro::texts::Language;

// Registers Language with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(tavro::texts::Language)

class tst_ClockFormat : public QObject
{
    Q_OBJECT

private slots:
    void clock_data();
    void clock();
    // Reuses the clock rows, so both tests hold the same expectations.
    void ignoresDefaultLocale_data() { clock_data(); }
    void ignoresDefaultLocale();
};

void tst_ClockFormat::clock_data()
{
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("expected");

    const QDate date(2008, 7, 5);
    // Builds moments on the one fixed date; milliseconds default to zero.
    const auto at = [&](int h, int m, int s, int ms = 0) { return QDateTime(date, QTime(h, m, s, ms)); };

    QTest::newRow("de afternoon") << at(14, 3, 9) << Language::German << " 05.07.2008 14:03:09";
    QTest::newRow("en afternoon") << at(14, 3, 9) << Language::English << " 7/5/2008 2:03:09 PM";
    QTest::newRow("fr afternoon") << at(14, 3, 9) << Language::French << " 05/07/2008 14:03:09";

    QTest::newRow("de midnight") << at(0, 0, 0) << Language::German << " 05.07.2008";
    QTest::newRow("en midnight") << at(0, 0, 0) << Language::English << " 7/5/2008";
    QTest::newRow("fr midnight") << at(0, 0, 0) << Language::French << " 05/07/2008";
    // The whole second 00:00:00 shows the date alone, not only its first millisecond.
    QTest::newRow("en midnight, late in the second") << at(0, 0, 0, 999) << Language::English << " 7/5/2008";
    QTest::newRow("de one second past midnight") << at(0, 0, 1) << Language::German << " 05.07.2008 00:00:01";
    QTest::newRow("fr one minute past midnight") << at(0, 1, 0) << Language::French << " 05/07/2008 00:01:00";

    // On the English 12-hour clock hour 0 reads 12 AM and hour 12 reads 12 PM, while e.g. hour 13
    // reads 1 PM and hour 23 reads 11 PM.
    QTest::newRow("en 00:00:01 is 12 AM") << at(0, 0, 1) << Language::English << " 7/5/2008 12:00:01 AM";
    QTest::newRow("en 00:59:59 is 12 AM") << at(0, 59, 59) << Language::English << " 7/5/2008 12:59:59 AM";
    QTest::newRow("en 01:00:00") << at(1, 0, 0) << Language::English << " 7/5/2008 1:00:00 AM";
    QTest::newRow("en 11:59:59") << at(11, 59, 59) << Language::English << " 7/5/2008 11:59:59 AM";
    QTest::newRow("en noon") << at(12, 0, 0) << Language::English << " 7/5/2008 12:00:00 PM";
    QTest::newRow("en 12:30:05") << at(12, 30, 5) << Language::English << " 7/5/2008 12:30:05 PM";
    QTest::newRow("en 13:00:00") << at(13, 0, 0) << Language::English << " 7/5/2008 1:00:00 PM";
    QTest::newRow("en 23:59:59") << at(23, 59, 59) << Language::English << " 7/5/2008 11:59:59 PM";
    QTest::newRow("de noon") << at(12, 0, 0) << Language::German << " 05.07.2008 12:00:00";

    // Day, month and hour chosen so English drops the hour's zero (9:05:00) while German and
    // French keep it (09:05:00), and two-digit day and month show no change in width.
    const QDateTime lateInYear(QDate(2026, 12, 31), QTime(9, 5, 0));
    QTest::newRow("de two-digit day and month") << lateInYear << Language::German << " 31.12.2026 09:05:00";
    QTest::newRow("en two-digit day and month") << lateInYear << Language::English << " 12/31/2026 9:05:00 AM";
    QTest::newRow("fr two-digit day and month") << lateInYear << Language::French << " 31/12/2026 09:05:00";
}

void tst_ClockFormat::clock()
{
    QFETCH(QDateTime, now);
    QFETCH(Language, language);
    QFETCH(QString, expected);
    QCOMPARE(tavro::texts::clockText(now, language), expected);
}

void tst_ClockFormat::ignoresDefaultLocale()
{
    QFETCH(QDateTime, now);
    QFETCH(Language, language);
    QFETCH(QString, expected);

    // Locales whose own formats and day-period names differ from the fixed ones.
    for (const auto &name : {"zh_CN", "ar_EG", "de_DE", "fr_CA"}) {
        // Each locale becomes the process-wide default before the call, so any reliance on it
        // would change the result.
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        QCOMPARE(tavro::texts::clockText(now, language), expected);
    }
    // Puts the C locale back so later tests in this process do not inherit the last one.
    QLocale::setDefault(QLocale::c());
}

QTEST_GUILESS_MAIN(tst_ClockFormat)
#include "tst_ClockFormat.moc"

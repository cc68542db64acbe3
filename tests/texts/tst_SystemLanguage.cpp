/*
 * Tests the two-step start language choice: langIdForLocale turns a QLocale into a numeric
 * identifier, and languageForLangId maps only three exact identifiers to German, French or English
 * and every other value to English. A third test compares systemDefaultLangId with an expected
 * value taken from the environment and skips when none is given.
 */
#include "texts/SystemLanguage.h"
#include "texts/UiTexts.h"

#include <QTest>

using tavro::texts::Language;

// Registers Language with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(tavro::texts::Language)

class tst_SystemLanguage : public QObject
{
    Q_OBJECT

private slots:
    void langIdAndStartLanguage_data();
    void langIdAndStartLanguage();
    void startLanguageForLangId_data();
    void startLanguageForLangId();
    void systemDefault();
};

void tst_SystemLanguage::langIdAndStartLanguage_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("langId");
    QTest::addColumn<Language>("start");

    QTest::newRow("German (Germany)") << "de_DE" << 1031 << Language::German;
    QTest::newRow("English (United States)") << "en_US" << 1033 << Language::English;
    QTest::newRow("French (France)") << "fr_FR" << 1036 << Language::French;
    // Other German and French territories get identifiers of their own, which then start in
    // English.
    QTest::newRow("German (Austria)") << "de_AT" << 3079 << Language::English;
    QTest::newRow("German (Switzerland)") << "de_CH" << 2055 << Language::English;
    QTest::newRow("German (Luxembourg)") << "de_LU" << 4103 << Language::English;
    QTest::newRow("French (Canada)") << "fr_CA" << 3084 << Language::English;
    QTest::newRow("French (Belgium)") << "fr_BE" << 2060 << Language::English;
    QTest::newRow("French (Switzerland)") << "fr_CH" << 4108 << Language::English;
    QTest::newRow("English (United Kingdom)") << "en_GB" << 2057 << Language::English;
    QTest::newRow("Russian (Russia)") << "ru_RU" << 1049 << Language::English;
    // A territory without its own identifier keeps the language but never the German or
    // French default identifier.
    QTest::newRow("German (Belgium)") << "de_BE" << 0x07 << Language::English;
    QTest::newRow("French (Senegal)") << "fr_SN" << 0x0C << Language::English;
    // A language without a start text and the C locale each get their own identifier, which also
    // gives English.
    QTest::newRow("Swahili (Kenya)") << "sw_KE" << 0x1000 << Language::English;
    QTest::newRow("C locale") << "C" << 0x7F << Language::English;
}

void tst_SystemLanguage::langIdAndStartLanguage()
{
    QFETCH(QString, locale);
    QFETCH(int, langId);
    QFETCH(Language, start);

    // The computed identifier, not the row's, feeds the second step, so the two functions are
    // checked as a chain.
    const int actual = tavro::texts::langIdForLocale(QLocale(locale));
    QCOMPARE(actual, langId);
    QCOMPARE(tavro::texts::languageForLangId(actual), start);
}

void tst_SystemLanguage::startLanguageForLangId_data()
{
    QTest::addColumn<int>("langId");
    QTest::addColumn<Language>("start");

    QTest::newRow("1031") << 1031 << Language::German;
    QTest::newRow("1036") << 1036 << Language::French;
    QTest::newRow("1033") << 1033 << Language::English;
    QTest::newRow("3079") << 3079 << Language::English;
    QTest::newRow("2055") << 2055 << Language::English;
    QTest::newRow("3084") << 3084 << Language::English;
    QTest::newRow("2060") << 2060 << Language::English;
    QTest::newRow("1049") << 1049 << Language::English;
    QTest::newRow("primary German only") << 0x07 << Language::English;
    QTest::newRow("primary French only") << 0x0C << Language::English;
    // Zero and negative values are not rejected; like any unknown identifier they give English.
    QTest::newRow("zero") << 0 << Language::English;
    // The sign takes part in the comparison: the negated German identifier does not pick German.
    QTest::newRow("negative") << -1031 << Language::English;
    // The whole value is compared: no masking to the low 16 bits.
    QTest::newRow("1031 above 16 bits") << (1031 | 0x10000) << Language::English;
}

void tst_SystemLanguage::startLanguageForLangId()
{
    QFETCH(int, langId);
    QFETCH(Language, start);
    QCOMPARE(tavro::texts::languageForLangId(langId), start);
}

void tst_SystemLanguage::systemDefault()
{
    // Run by CTest with a locale in the environment and the identifier it must give.
    const QByteArray expected = qgetenv("TAVRO_EXPECTED_LANGID");
    // Without the variable the expectation is unknown, so the test skips rather than guessing.
    if (expected.isEmpty())
        QSKIP("needs TAVRO_EXPECTED_LANGID and a locale in the environment");
    // toInt gives 0 for text that is not a number, and 0 is then compared as if it were the
    // expectation.
    QCOMPARE(tavro::texts::systemDefaultLangId(), expected.toInt());
}

QTEST_GUILESS_MAIN(tst_SystemLanguage)
#include "tst_SystemLanguage.moc"

/*
 * Maps a Qt locale to a Windows-style language identifier. An exact language-and-territory pair
 * from the table gives its full identifier. A listed language in an unlisted territory gives the
 * language's primary identifier, and an unlisted language gets a fixed placeholder. On Windows,
 * systemDefaultLangId asks the system for its interface language directly; elsewhere it passes
 * Qt's system locale through the same mapping.
 */
#include "texts/SystemLanguage.h"

#include <array>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tavro::texts {

namespace {

// Windows language identifiers: primary language in the low ten bits, sub-language above.
struct TerritoryId
{
    QLocale::Language language;
    QLocale::Territory territory;
    int langId;
};

// All entries of one language share the same low ten bits, so whichever entry primaryLanguageId
// meets first gives the same primary identifier.
constexpr std::array kTerritoryIds{
    TerritoryId{QLocale::German, QLocale::Germany, 0x0407},
    TerritoryId{QLocale::German, QLocale::Switzerland, 0x0807},
    TerritoryId{QLocale::German, QLocale::Austria, 0x0C07},
    TerritoryId{QLocale::German, QLocale::Luxembourg, 0x1007},
    TerritoryId{QLocale::German, QLocale::Liechtenstein, 0x1407},
    TerritoryId{QLocale::English, QLocale::UnitedStates, 0x0409},
    TerritoryId{QLocale::English, QLocale::UnitedKingdom, 0x0809},
    TerritoryId{QLocale::English, QLocale::Australia, 0x0C09},
    TerritoryId{QLocale::English, QLocale::Canada, 0x1009},
    TerritoryId{QLocale::English, QLocale::NewZealand, 0x1409},
    TerritoryId{QLocale::English, QLocale::Ireland, 0x1809},
    TerritoryId{QLocale::English, QLocale::SouthAfrica, 0x1C09},
    TerritoryId{QLocale::English, QLocale::India, 0x4009},
    TerritoryId{QLocale::English, QLocale::Singapore, 0x4809},
    TerritoryId{QLocale::French, QLocale::France, 0x040C},
    TerritoryId{QLocale::French, QLocale::Belgium, 0x080C},
    TerritoryId{QLocale::French, QLocale::Canada, 0x0C0C},
    TerritoryId{QLocale::French, QLocale::Switzerland, 0x100C},
    TerritoryId{QLocale::French, QLocale::Luxembourg, 0x140C},
    TerritoryId{QLocale::French, QLocale::Monaco, 0x180C},
    TerritoryId{QLocale::Russian, QLocale::Russia, 0x0419},
    TerritoryId{QLocale::Spanish, QLocale::Spain, 0x0C0A},
    TerritoryId{QLocale::Spanish, QLocale::Mexico, 0x080A},
    TerritoryId{QLocale::Italian, QLocale::Italy, 0x0410},
    TerritoryId{QLocale::Italian, QLocale::Switzerland, 0x0810},
    TerritoryId{QLocale::Dutch, QLocale::Netherlands, 0x0413},
    TerritoryId{QLocale::Dutch, QLocale::Belgium, 0x0813},
    TerritoryId{QLocale::Polish, QLocale::Poland, 0x0415},
    TerritoryId{QLocale::Portuguese, QLocale::Brazil, 0x0416},
    TerritoryId{QLocale::Portuguese, QLocale::Portugal, 0x0816},
    TerritoryId{QLocale::Japanese, QLocale::Japan, 0x0411},
    TerritoryId{QLocale::Chinese, QLocale::Taiwan, 0x0404},
    TerritoryId{QLocale::Chinese, QLocale::China, 0x0804},
    TerritoryId{QLocale::Czech, QLocale::CzechRepublic, 0x0405},
    TerritoryId{QLocale::Danish, QLocale::Denmark, 0x0406},
    TerritoryId{QLocale::Greek, QLocale::Greece, 0x0408},
    TerritoryId{QLocale::Finnish, QLocale::Finland, 0x040B},
    TerritoryId{QLocale::Hungarian, QLocale::Hungary, 0x040E},
    TerritoryId{QLocale::Korean, QLocale::SouthKorea, 0x0412},
    TerritoryId{QLocale::NorwegianBokmal, QLocale::Norway, 0x0414},
    TerritoryId{QLocale::Swedish, QLocale::Sweden, 0x041D},
    TerritoryId{QLocale::Turkish, QLocale::Turkey, 0x041F},
    TerritoryId{QLocale::Ukrainian, QLocale::Ukraine, 0x0422},
};

// Identifier of a language alone (sub-language neutral), for territories not listed above.
int primaryLanguageId(QLocale::Language language)
{
    for (const TerritoryId &entry : kTerritoryIds) {
        if (entry.language == language)
            return entry.langId & 0x3FF;
    }
    // -1 tells langIdForLocale that the language has no entry at all.
    return -1;
}

constexpr int kInvariantLangId = 0x007F;       // the "C" locale
constexpr int kUnspecifiedLangId = 0x1000;     // a language without a Windows identifier here

} // namespace

int langIdForLocale(const QLocale &locale)
{
    const QLocale::Language language = locale.language();
    // The C locale has no territory to match, so it gets the invariant identifier at once.
    if (language == QLocale::C)
        return kInvariantLangId;
    const QLocale::Territory territory = locale.territory();
    for (const TerritoryId &entry : kTerritoryIds) {
        if (entry.language == language && entry.territory == territory)
            return entry.langId;
    }
    const int primary = primaryLanguageId(language);
    // A language with no entry in the table, such as Swahili, gets 0x1000.
    return primary >= 0 ? primary : kUnspecifiedLangId;
}

int systemDefaultLangId()
{
#ifdef Q_OS_WIN
    // The language of Windows' user interface, which may differ from the formats' locale.
    return GetUserDefaultUILanguage();
#else
    // Outside Windows, 1031, 1033 or 1036 come back only for exactly German (Germany), English
    // (United States) or French (France). Other territories get other identifiers.
    return langIdForLocale(QLocale::system());
#endif
}

} // namespace tavro::texts

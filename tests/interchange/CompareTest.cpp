/*
 * Tests for the checks that compare a translated text database with its source: finding printf
 * conversions, counting line breaks, finding letters of the code page, and the combined report of
 * compareTexts. compareTexts pairs entries by id and sorts ids and text pairs into lists of
 * missing, extra, identical, placeholder and line-break findings, each in ascending id order. The
 * findings count sums those lists.
 */
#include "interchange/Compare.h"
#include "interchange/Placeholders.h"

#include <gtest/gtest.h>

namespace tavro::interchange {
namespace {

using Strings = std::vector<std::string>;

struct ConversionCase
{
    const char *name;
    std::string text;
    Strings conversions;
};

class PrintfConversionTest : public testing::TestWithParam<ConversionCase>
{
};

// Conversions come back exactly as written, with their flags, width, precision and length.
TEST_P(PrintfConversionTest, FindsConversionsAsWritten)
{
    EXPECT_EQ(printfConversions(GetParam().text), GetParam().conversions);
}

// Numbered conversions are ordered by argument number, so %1$d comes before %2$s, but once an
// unnumbered one appears the text order is kept. A lone %, a % followed by a space and a letter,
// an unknown letter and a trailing % all stay plain text.
INSTANTIATE_TEST_SUITE_P(
    Table, PrintfConversionTest,
    testing::Values(
        ConversionCase{"None", "no placeholder", {}},
        ConversionCase{"Simple", "%s has %d", {"%s", "%d"}},
        ConversionCase{"WidthPrecision", "%5.2f and %-3s and %05d", {"%5.2f", "%-3s", "%05d"}},
        ConversionCase{"Stars", "%*d %.*s %-*.*f", {"%*d", "%.*s", "%-*.*f"}},
        ConversionCase{"Lengths", "%ld %lld %hhu %zu %Lf %lu", {"%ld", "%lld", "%hhu", "%zu", "%Lf", "%lu"}},
        ConversionCase{"PercentIsText", "100%% sure %%d", {}},
        ConversionCase{"LonePercentIsText", "50% off, 20 %, %", {}},
        ConversionCase{"SpaceFlagIsNotTaken", "50% of", {}},
        ConversionCase{"PercentPercentThenConversion", "%%%d", {"%d"}},
        ConversionCase{"AllConversionLetters", "%i%o%u%x%X%e%E%g%G%a%A%c%p%n%F",
                       {"%i", "%o", "%u", "%x", "%X", "%e", "%E", "%g", "%G", "%a", "%A", "%c", "%p", "%n", "%F"}},
        ConversionCase{"NumberedInArgumentOrder", "%2$s before %1$d", {"%1$d", "%2$s"}},
        ConversionCase{"MixedNumberingKeepsTextOrder", "%2$s %d", {"%2$s", "%d"}},
        ConversionCase{"TrailingPercent", "abc%", {}},
        ConversionCase{"UnknownLetter", "%y %k", {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(LineBreakCount, CountsEachKindOnce)
{
    // A CRLF pair counts as one break, and a lone CR or LF counts once each. So "\n\r\n\r" gives
    // LF, CRLF and CR, which is 3, and "\r\r\n" gives CR and CRLF, which is 2.
    const std::pair<std::string, std::size_t> table[] = {
        {"", 0}, {"a", 0}, {"a\nb", 1}, {"a\r\nb", 1}, {"a\rb", 1}, {"\n\r\n\r", 3}, {"\r\r\n", 2}, {"\n\n", 2},
    };
    for (const auto &[text, count] : table)
        EXPECT_EQ(lineBreakCount(text), count) << text;
}

TEST(HasLetter, TakesTheLettersOfTheCodePage)
{
    // High bytes count where Windows-1252 places a letter, as with 0x8A, 0xB5, 0xDF or 0xFF.
    for (const std::string text : {"a", "Z", "\xC0", "\xFF", "\x8A", "\x9F", "\x83", "\xB5", "12 a", "\xDF"})
        EXPECT_TRUE(hasLetter(text)) << text;
    for (const std::string text : {"", "123", "%% 5", "!?.,", "\xD7\xF7", "\x80\x99", "\xA9 2024", "\n"})
        EXPECT_FALSE(hasLetter(text)) << text;
}

formats::Document textDocument(const std::vector<formats::Entry> &entries)
{
    return formats::Document(formats::FileKind::Text, entries);
}

TEST(CompareTexts, FindsEveryKindByAscendingId)
{
    const auto source = textDocument({{9, "gone"},
                                      {1, "Options"},
                                      {2, "%s has %d points"},
                                      {3, "Line one\nLine two"},
                                      {4, "12345"},
                                      {5, "%d%%"},
                                      {6, "Ready"},
                                      {7, "%s\n"},
                                      {8, "also gone"}});
    const auto file = textDocument({{1, "Options"},
                                    {2, "%s hat %s Punkte"},
                                    {3, "Zeile eins Zeile zwei"},
                                    {4, "12345"},
                                    {5, "%d %%"},
                                    {6, "Bereit"},
                                    {7, "%d"},
                                    {11, "extra"},
                                    {10, "extra too"}});
    // Nine findings result: ids 8 and 9 are missing, 10 and 11 are extra, 1 is identical, 2 and 7
    // have other conversions, and 3 and 7 have a different line break count, so id 7 counts in two
    // lists. Id 4 is identical but holds no letter, and id 5 keeps the same conversion %d, so
    // neither is reported.
    const CompareReport report = compareTexts(source, file);
    EXPECT_EQ(report.missing, (std::vector<std::int32_t>{8, 9}));
    EXPECT_EQ(report.extra, (std::vector<std::int32_t>{10, 11}));
    EXPECT_EQ(report.identical, (std::vector<TextPair>{{1, "Options", "Options"}}));
    EXPECT_EQ(report.placeholders,
              (std::vector<TextPair>{{2, "%s has %d points", "%s hat %s Punkte"}, {7, "%s\n", "%d"}}));
    EXPECT_EQ(report.lineBreaks,
              (std::vector<TextPair>{{3, "Line one\nLine two", "Zeile eins Zeile zwei"}, {7, "%s\n", "%d"}}));
    EXPECT_EQ(report.findings(), 9u);
}

TEST(CompareTexts, NothingToReportForAGoodTranslation)
{
    const auto source = textDocument({{1, "Yes"}, {2, "%d km/h\n"}, {3, "42"}});
    // The repeated id 1 in the file is neither counted as extra nor compared again.
    const auto file = textDocument({{1, "Ja"}, {2, "%d km/h\n"}, {3, "42"}, {1, "repeat of 1, ignored"}});
    const CompareReport report = compareTexts(source, file);
    EXPECT_EQ(report.findings(), 1u); // "%d km/h\n" is the same and holds letters
    EXPECT_EQ(report.identical.size(), 1u);
    // An added space makes entry 2 differ while its conversion and line break stay the same, so
    // nothing is left to report.
    const auto translated = textDocument({{1, "Ja"}, {2, "%d km/h \n"}, {3, "42"}});
    EXPECT_EQ(compareTexts(source, translated).findings(), 0u);
}

} // namespace
} // namespace tavro::interchange

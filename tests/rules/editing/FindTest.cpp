/*
 * Tests for the find functions. findText searches entry texts from the entry after or before the
 * current one, without wrapping, folding case only for the letters A to Z. findNumber matches a
 * 1-based entry number written plainly in decimal, and findId matches an ID written exactly as its
 * plain decimal form. findEntry picks one of these by field; number and ID searches scan from the
 * first entry whatever the current entry and direction, and an ID search in car documents finds
 * nothing.
 */
#include "rules/editing/Find.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavro::editing {
namespace {

using formats::Document;
using formats::FileKind;
using testing_support::shown;

// "\xE4" is ä and "\xC4" is Ä in Windows-1252.
const formats::Document texts(FileKind::Text, {
    {1, "Alpha"},      // 0
    {2, "beta"},       // 1
    {3, "ALPHA beta"}, // 2
    {4, "gamma"},      // 3
    {5, "alphabet"},   // 4
    {6, "\xE4rger"},   // 5
    {7, "\xC4RGER"},   // 6
    {8, "x{y"},        // 7
});

// found is the expected entry index, or nothing.
struct TextCase
{
    std::string needle;
    std::size_t current;
    FindDirection direction;
    std::optional<std::size_t> found;
};

void PrintTo(const TextCase &c, std::ostream *out)
{
    *out << shown(c.needle) << (c.direction == FindDirection::Down ? " down" : " up") << " from "
         << c.current << " -> " << shown(c.found);
}

class FindTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(FindTextTest, SearchesFromCurrentWithoutWrapping)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(findText(texts, c.needle, c.current, c.direction), c.found);
}

constexpr auto down = FindDirection::Down;
constexpr auto up = FindDirection::Up;

INSTANTIATE_TEST_SUITE_P(
    Directions, FindTextTest,
    testing::Values(TextCase{"alpha", 0, down, 2u}, // the current entry is not searched
                    TextCase{"ALPHA", 2, down, 4u}, TextCase{"aLpHa", 4, down, std::nullopt},
                    TextCase{"alpha", 4, up, 2u}, TextCase{"alpha", 2, up, 0u},
                    TextCase{"alpha", 0, up, std::nullopt}, TextCase{"BET", 0, down, 1u},
                    TextCase{"beta", 7, down, std::nullopt}, // from the last entry
                    TextCase{"alpha", 100, up, 4u},           // current past the end
                    TextCase{"alpha", 100, down, std::nullopt},
                    TextCase{"", 0, down, std::nullopt}, TextCase{"", 4, up, std::nullopt},
                    TextCase{"alphabets", 0, down, std::nullopt}));

INSTANTIATE_TEST_SUITE_P(
    OnlyAsciiLettersFold, FindTextTest,
    testing::Values(TextCase{"\xC4", 0, down, 6u}, // Ä does not find ä
                    TextCase{"\xE4", 0, down, 5u}, TextCase{"\xE4", 5, down, std::nullopt},
                    TextCase{"\xC4rger", 0, down, 6u}, TextCase{"\xE4RGER", 0, down, 5u},
                    TextCase{"X{Y", 0, down, 7u},
                    TextCase{"x[y", 0, down, std::nullopt})); // [ is not { folded

// An empty document finds nothing in either direction.
TEST(FindText, EmptyTableFindsNothing)
{
    EXPECT_EQ(findText({}, "a", 0, down), std::nullopt);
    EXPECT_EQ(findText({}, "a", 0, up), std::nullopt);
}

struct ExactCase
{
    std::string needle;
    std::optional<std::size_t> found;
};

void PrintTo(const ExactCase &c, std::ostream *out)
{
    *out << shown(c.needle) << " -> " << shown(c.found);
}

class FindNumberTest : public testing::TestWithParam<ExactCase> {};

TEST_P(FindNumberTest, MatchesNumberTextExactly)
{
    // With 10 entries, numbers "1" to "10" find indexes 0 to 9.
    EXPECT_EQ(findNumber(10, GetParam().needle), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    TenEntries, FindNumberTest,
    testing::Values(ExactCase{"1", 0u}, ExactCase{"5", 4u}, ExactCase{"10", 9u},
                    ExactCase{"05", std::nullopt}, ExactCase{"0", std::nullopt},
                    ExactCase{"11", std::nullopt}, ExactCase{"-1", std::nullopt},
                    ExactCase{"+5", std::nullopt}, ExactCase{" 5", std::nullopt},
                    ExactCase{"5 ", std::nullopt}, ExactCase{"", std::nullopt},
                    ExactCase{"99999999999999999999999", std::nullopt}));

class FindIdTest : public testing::TestWithParam<ExactCase> {};

TEST_P(FindIdTest, MatchesDecimalIdExactly)
{
    // The int32 extremes check that both bounds are matched exactly.
    const formats::Document entries(FileKind::Text, {{7, "a"}, {-3, "b"}, {42, "c"}, {2147483647, "d"},
                                                     {-2147483647 - 1, "e"}, {0, "f"}});
    EXPECT_EQ(findId(entries, GetParam().needle), GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Ids, FindIdTest,
    testing::Values(ExactCase{"7", 0u}, ExactCase{"-3", 1u}, ExactCase{"42", 2u},
                    ExactCase{"2147483647", 3u}, ExactCase{"-2147483648", 4u},
                    ExactCase{"0", 5u}, ExactCase{"007", std::nullopt},
                    ExactCase{"-0", std::nullopt}, ExactCase{"+7", std::nullopt},
                    ExactCase{"4", std::nullopt}, ExactCase{"", std::nullopt},
                    ExactCase{"-21474836480", std::nullopt}));

// Number and ID searches ignore the current index 2 and the direction; only the text search starts
// next to entry 2, finding 1 upward and nothing below the last entry.
TEST(FindEntry, NumberAndIdSearchStartAtFirstEntryIgnoringDirection)
{
    const Document document{FileKind::Text, {{30, "x"}, {10, "x"}, {20, "x"}}, 0};
    EXPECT_EQ(findEntry(document, FindField::Number, "1", 2, up), 0u);
    EXPECT_EQ(findEntry(document, FindField::Number, "3", 2, down), 2u);
    EXPECT_EQ(findEntry(document, FindField::Id, "30", 2, down), 0u);
    EXPECT_EQ(findEntry(document, FindField::Id, "20", 2, up), 2u);
    EXPECT_EQ(findEntry(document, FindField::Text, "x", 2, up), 1u);
    EXPECT_EQ(findEntry(document, FindField::Text, "x", 2, down), std::nullopt);
}

// Both entries have ID 0, yet an ID search finds nothing, while number and text searches still
// work in these kinds.
TEST(FindEntry, IdSearchFindsNothingInCarDocuments)
{
    for (const FileKind kind : {FileKind::CarIndex, FileKind::CarCyclopedia}) {
        const Document document{kind, {{0, "Rocket"}, {0, "Comet"}}, 64};
        EXPECT_EQ(findEntry(document, FindField::Id, "0", 0, down), std::nullopt);
        EXPECT_EQ(findEntry(document, FindField::Number, "2", 0, down), 1u);
        EXPECT_EQ(findEntry(document, FindField::Text, "comet", 0, down), 1u);
    }
}

} // namespace
} // namespace tavro::editing

/*
 * Checks how a translated document is compared with reference texts. ReferenceTexts indexes a
 * reference document by ID. isUntranslatedEntry marks an entry whose text exactly equals its own
 * ID's reference text, or is empty where the reference has the ID. nextUntranslated and
 * previousUntranslated search down or up from a row without wrapping, and missingEntries lists
 * reference entries whose IDs the document lacks.
 */
#include "rules/translation/ReferenceTexts.h"
#include "rules/translation/Untranslated.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavro::translation {
namespace {

using formats::Document;
using formats::Entry;
using formats::FileKind;

ReferenceTexts referenceOf(const std::vector<Entry> &entries)
{
    return ReferenceTexts(Document(FileKind::Text, entries));
}

// The reference holds 10, 20, 30 and 40; the document a mix of translated, identical,
// empty and extra entries.
const std::vector<Entry> referenceEntries{{40, "Exit"}, {10, "Open"}, {30, "Save"}, {20, "Close"}};
// The escape and the rest of the word are separate literals because f is a hex digit and would
// otherwise join the escape. Against this reference, only rows 2 and 4 are untranslated.
const Document document(FileKind::Text, {
    {5, "Extra"},      // 0: the reference lacks the ID
    {10, "\xD6" "ffnen"}, // 1: translated
    {20, "Close"},     // 2: identical to its reference
    {25, ""},          // 3: empty, but the reference lacks the ID
    {30, ""},          // 4: empty with a reference text
    {40, "exit"},      // 5: differs in case only: translated
    {50, "Save"},      // 6: equals another ID's reference text, not its own
});

TEST(ReferenceTextsTest, FindsByIdAndKeepsTheFirstOfTwo)
{
    // ReferenceTexts orders its entries by ID, so index 0 holds -1 and index 2 holds 7; of the two
    // entries with ID 7 only the first text is kept, which leaves three.
    const ReferenceTexts reference = referenceOf({{7, "first"}, {3, "three"}, {7, "second"}, {-1, "minus"}});
    EXPECT_EQ(reference.size(), 3u);
    ASSERT_TRUE(reference.find(7));
    EXPECT_EQ(*reference.find(7), "first");
    EXPECT_EQ(*reference.find(-1), "minus");
    EXPECT_EQ(reference.find(4), std::nullopt);
    EXPECT_EQ(ReferenceTexts().find(0), std::nullopt);
    ASSERT_EQ(reference.size(), 3u);
    EXPECT_EQ(reference.id(0), -1);
    EXPECT_EQ(reference.id(2), 7);
    EXPECT_EQ(reference.text(2), "first");
}

struct NextCase
{
    const char *name;
    std::optional<std::size_t> after;
    std::optional<std::size_t> found;
};

class NextUntranslatedTest : public testing::TestWithParam<NextCase> {};

TEST_P(NextUntranslatedTest, SearchesDownwardsWithoutWrapping)
{
    const NextCase &c = GetParam();
    // The search starts one row after the given one, or at row 0 when none is given. From row 2 it
    // passes row 3, which is empty but has no reference ID, and finds row 4. From row 4 nothing is
    // found, because rows 5 and 6 count as translated.
    EXPECT_EQ(nextUntranslated(document, referenceOf(referenceEntries), c.after), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NextUntranslatedTest,
    testing::Values(NextCase{"NoCurrentRowStartsAtTheFirst", std::nullopt, 2u},
                    NextCase{"CurrentRowItselfIsSkipped", 2u, 4u},
                    NextCase{"EmptyWithoutReferenceIdIsNotUntranslated", 3u, 4u},
                    NextCase{"NothingBelowDoesNotWrap", 4u, std::nullopt},
                    NextCase{"PastTheEnd", 6u, std::nullopt},
                    NextCase{"FromTheTop", 0u, 2u}),
    [](const testing::TestParamInfo<NextCase> &info) { return std::string(info.param.name); });

TEST(NextUntranslatedTest, EmptyReferenceFindsNothing)
{
    // With no reference texts, no entry can be untranslated.
    EXPECT_EQ(nextUntranslated(document, ReferenceTexts(), std::nullopt), std::nullopt);
}

struct PreviousCase
{
    const char *name;
    std::optional<std::size_t> before;
    std::optional<std::size_t> found;
};

class PreviousUntranslatedTest : public testing::TestWithParam<PreviousCase> {};

TEST_P(PreviousUntranslatedTest, SearchesUpwardsWithoutWrapping)
{
    const PreviousCase &c = GetParam();
    // The upward search starts one row above the given one, or at the last row when none is given;
    // a row past the end, such as 99, also starts at the last row, so row 4 is found.
    EXPECT_EQ(previousUntranslated(document, referenceOf(referenceEntries), c.before), c.found);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PreviousUntranslatedTest,
    testing::Values(PreviousCase{"NoCurrentRowStartsAtTheLast", std::nullopt, 4u},
                    PreviousCase{"CurrentRowItselfIsSkipped", 4u, 2u},
                    PreviousCase{"EmptyWithoutReferenceIdIsNotUntranslated", 4u, 2u},
                    PreviousCase{"NothingAboveDoesNotWrap", 2u, std::nullopt},
                    PreviousCase{"FirstRow", 0u, std::nullopt},
                    PreviousCase{"FromTheBottom", 6u, 4u},
                    PreviousCase{"PastTheEnd", 99u, 4u}),
    [](const testing::TestParamInfo<PreviousCase> &info) { return std::string(info.param.name); });

// One rule for the tint and both searches: identical to its own ID's reference text, or empty
// where the reference has the ID.
TEST(UntranslatedTest, IdenticalOrEmptyWithAReferenceText)
{
    const ReferenceTexts reference = referenceOf(referenceEntries);
    std::vector<bool> untranslated;
    for (std::size_t i = 0; i < document.size(); ++i)
        untranslated.push_back(isUntranslatedEntry(document, reference, i));
    // Row 5 differs only in case and row 6 matches another ID's text, which shows the comparison
    // is exact and keyed by the entry's own ID.
    EXPECT_EQ(untranslated, (std::vector<bool>{false, false, true, false, true, false, false}));
    // A reference whose text is empty: an empty text equals it.
    const ReferenceTexts emptyReference = referenceOf({{1, ""}});
    EXPECT_TRUE(isUntranslatedEntry(Document(FileKind::Text, {{1, ""}}), emptyReference, 0));
    EXPECT_FALSE(isUntranslatedEntry(Document(FileKind::Text, {{1, "x"}}), emptyReference, 0));
}

struct MissingCase
{
    const char *name;
    std::vector<Entry> entries;
    std::vector<Entry> missing;
};

class MissingEntriesTest : public testing::TestWithParam<MissingCase> {};

TEST_P(MissingEntriesTest, ListsTheReferenceIdsTheDocumentLacksInIdOrder)
{
    const MissingCase &c = GetParam();
    // Results come in ascending ID order whatever the order of either document and carry the
    // reference texts; IDs found only in the document never appear.
    EXPECT_EQ(missingEntries(Document(FileKind::Text, c.entries), referenceOf(referenceEntries)), c.missing);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MissingEntriesTest,
    testing::Values(
        MissingCase{"EmptyDocumentLacksAll", {}, {{10, "Open"}, {20, "Close"}, {30, "Save"}, {40, "Exit"}}},
        MissingCase{"MixedDocument", document.entries(), {}},
        MissingCase{"SomeLackingInAnyOrder", {{30, "x"}, {5, "y"}, {10, "z"}}, {{20, "Close"}, {40, "Exit"}}},
        MissingCase{"ExtraIdsAreNotMissing", {{99, "x"}}, {{10, "Open"}, {20, "Close"}, {30, "Save"}, {40, "Exit"}}}),
    [](const testing::TestParamInfo<MissingCase> &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavro::translation

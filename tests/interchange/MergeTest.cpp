/*
 * Checks mergeTranslation, which writes unit targets into a text document by ID and returns counts
 * of changed, added and unchanged rows. A table of cases each builds a fresh Text document,
 * merges, and compares both counts and resulting rows. Further tests check refusals, which must
 * name a unit's line and leave the rows untouched, and mergeSummary's wording.
 */
#include "interchange/Merge.h"
#include "interchange/TranslationError.h"

#include "formats/TextDatabase.h"

#include <gtest/gtest.h>

namespace tavro::interchange {
namespace {

using formats::Document;
using formats::Entry;

Document textDocument(const std::vector<Entry> &entries)
{
    return Document(formats::FileKind::Text, entries);
}

// One table row: the rows before the merge, the units as id, source, target and line, the rows
// expected afterwards, and counts in changed, added, unchanged order; name becomes the test
// suffix.
struct MergeCase
{
    const char *name;
    std::vector<Entry> file;
    std::vector<Unit> units;
    std::vector<Entry> merged;
    MergeCounts counts;
};

class MergeTest : public testing::TestWithParam<MergeCase>
{
};

TEST_P(MergeTest, WritesTheTargets)
{
    const MergeCase &c = GetParam();
    Document document = textDocument(c.file);
    EXPECT_EQ(mergeTranslation(document, c.units), c.counts);
    EXPECT_EQ(document.entries(), c.merged);
}

// Only ID and target matter. An empty target counts as unchanged even for an ID the file lacks,
// and equal text counts as unchanged. An addition goes before the first row with a greater ID, so
// in the unordered case 3 lands before 5 and 7 before 9. -2147483647 - 1 spells the lowest 32-bit
// value because 2147483648 alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Table, MergeTest,
    testing::Values(
        MergeCase{"Changed", {{1, "a"}, {2, "b"}}, {{2, "", "B", 5}}, {{1, "a"}, {2, "B"}}, {1, 0, 0}},
        MergeCase{"EqualTextUnchanged", {{1, "a"}}, {{1, "x", "a", 2}}, {{1, "a"}}, {0, 0, 1}},
        MergeCase{"EmptyTargetChangesNothing", {{1, "a"}}, {{1, "x", "", 2}, {5, "y", "", 3}}, {{1, "a"}}, {0, 0, 2}},
        MergeCase{"CaseAndBlanksAreChanges", {{1, "a"}, {2, "b"}}, {{1, "", "A", 2}, {2, "", "b ", 3}},
                  {{1, "A"}, {2, "b "}}, {2, 0, 0}},
        MergeCase{"AddedInIdOrder", {{10, "a"}, {20, "b"}}, {{30, "", "z", 2}, {15, "", "m", 3}, {5, "", "f", 4}},
                  {{5, "f"}, {10, "a"}, {15, "m"}, {20, "b"}, {30, "z"}}, {0, 3, 0}},
        MergeCase{"NegativeIdsFirst", {{0, "a"}}, {{-1, "", "n", 2}, {-2147483647 - 1, "", "m", 3}},
                  {{-2147483647 - 1, "m"}, {-1, "n"}, {0, "a"}}, {0, 2, 0}},
        MergeCase{"IntoEmptyDocument", {}, {{2, "", "b", 2}, {1, "", "a", 3}}, {{1, "a"}, {2, "b"}}, {0, 2, 0}},
        MergeCase{"UnorderedFileGoesBeforeFirstGreater", {{5, "a"}, {1, "b"}, {9, "c"}}, {{3, "", "x", 2}, {7, "", "y", 3}},
                  {{3, "x"}, {5, "a"}, {1, "b"}, {7, "y"}, {9, "c"}}, {0, 2, 0}},
        MergeCase{"RepeatedIdChangesTheFirst", {{4, "a"}, {4, "b"}}, {{4, "", "c", 2}}, {{4, "c"}, {4, "b"}}, {1, 0, 0}},
        MergeCase{"EndRowStaysLast", {{1, "a"}, {99999999, "EndOfFile!"}}, {{2, "", "b", 2}, {99999999, "", "EndOfFile!", 3}},
                  {{1, "a"}, {2, "b"}, {99999999, "EndOfFile!"}}, {0, 1, 1}},
        MergeCase{"BytesKept", {{1, std::string("\x81\0\xFF", 3)}}, {{2, "", std::string("\x8D\n\0", 3), 2}},
                  {{1, std::string("\x81\0\xFF", 3)}, {2, std::string("\x8D\n\0", 3)}}, {0, 1, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

// A refusal leaves the document exactly as it was and names the row.
void expectRefused(const std::vector<Entry> &file, const std::vector<Unit> &units, std::size_t line,
                   const std::string &reason)
{
    Document document = textDocument(file);
    try {
        mergeTranslation(document, units);
        FAIL() << "not refused";
    } catch (const TranslationError &e) {
        EXPECT_EQ(e.line(), line) << e.what();
        // The reason is matched as a substring, so the message may hold more text around it.
        EXPECT_NE(std::string(e.what()).find(reason), std::string::npos) << e.what();
    }
    EXPECT_EQ(document.entries(), file);
}

TEST(MergeRefusal, SameIdTwiceNamesTheSecondRow)
{
    expectRefused({{1, "a"}}, {{1, "", "x", 2}, {2, "", "y", 3}, {2, "", "", 4}, {1, "", "z", 5}}, 4,
                  "ID 2 comes again (first on line 3)");
}

TEST(MergeRefusal, SameIdTwiceEvenWithEqualTexts)
{
    expectRefused({{1, "a"}}, {{1, "", "a", 7}, {1, "", "a", 9}}, 9, "ID 1 comes again");
}

TEST(MergeRefusal, MoreThanTheMostEntriesNamesTheFirstRowPastIt)
{
    std::vector<Entry> file;
    // IDs 0, 2, 4 and on fill MaxTextEntries - 2 rows, leaving room for two new IDs; odd unit IDs
    // are additions and ID 2 a change.
    for (std::int32_t id = 0; id < formats::MaxTextEntries - 2; ++id)
        file.push_back({id * 2, "t"});
    // Two additions fit; the third (ID 5 on line 13) would be entry 10000.
    const std::vector<Unit> units = {{1, "", "a", 10}, {2, "", "changed", 11}, {3, "", "b", 12}, {5, "", "c", 13},
                                     {7, "", "d", 14}};
    expectRefused(file, units, 13, "ID 5 would be entry 10000");

    // With only the first two additions the document reaches exactly MaxTextEntries rows and is
    // accepted.
    Document fits = textDocument(file);
    EXPECT_EQ(mergeTranslation(fits, {{1, "", "a", 10}, {3, "", "b", 12}}), (MergeCounts{0, 2, 0}));
    EXPECT_EQ(fits.size(), static_cast<std::size_t>(formats::MaxTextEntries));
}

TEST(MergeSummary, SaysTheThreeCounts)
{
    EXPECT_EQ(mergeSummary({3, 1, 20}), "3 changed, 1 added, 20 unchanged");
}

} // namespace
} // namespace tavro::interchange

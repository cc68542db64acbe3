/*
 * Checks where entries go in a table kept in ascending ID order. placementRow finds the row before
 * the first greater ID, findDuplicate looks for another entry holding an ID, and scanForAdd
 * decides in one pass between an existing ID and an insert position. moveEntry relocates an entry
 * whose ID changes, and deleteEntry reports which row stays current. Tables come from
 * entriesWithIds, whose texts name their IDs so a moved entry can be followed.
 */
#include "rules/editing/Placement.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavro::editing {
namespace {

using testing_support::entriesWithIds;
using testing_support::idsOf;
using testing_support::shown;
using Ids = std::vector<std::int32_t>;

struct PlacementCase
{
    Ids ids;
    std::int32_t id;
    std::size_t index;
};

void PrintTo(const PlacementCase &c, std::ostream *out)
{
    *out << shown(c.ids) << " id " << c.id << " -> " << c.index;
}

class PlacementRowTest : public testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementRowTest, IsBeforeFirstGreaterIdOrAtEnd)
{
    const PlacementCase &c = GetParam();
    // An equal ID is passed over, so an entry whose ID is already present lands after it: 20 in
    // {10, 20, 30, 40} gives row 2.
    EXPECT_EQ(placementRow(entriesWithIds(c.ids), c.id), c.index);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, PlacementRowTest,
    testing::Values(PlacementCase{{10, 20, 30, 40}, 15, 1}, PlacementCase{{10, 20, 30, 40}, 5, 0},
                    PlacementCase{{10, 20, 30, 40}, 20, 2}, // equal is not greater
                    PlacementCase{{10, 20, 30, 40}, 40, 4}, PlacementCase{{10, 20, 30, 40}, 45, 4},
                    PlacementCase{{}, 7, 0}, PlacementCase{{-5, 0, 99999999}, -10, 0},
                    PlacementCase{{-5, 0, 99999999}, -1, 1},
                    PlacementCase{{99999999}, 99999998, 0}));

TEST(FindDuplicate, FindsAnotherEntryHoldingTheId)
{
    const auto entries = entriesWithIds({10, 20, 30, 20});
    // The third argument names an index to skip; with index 1 skipped, the search for 20 goes on
    // to index 3, and without it the first holder is returned.
    EXPECT_EQ(findDuplicate(entries, 20), 1u);
    EXPECT_EQ(findDuplicate(entries, 20, 1), 3u);
    EXPECT_EQ(findDuplicate(entries, 10, 0), std::nullopt); // only the skipped entry holds it
    EXPECT_EQ(findDuplicate(entries, 10, 2), 0u);
    EXPECT_EQ(findDuplicate(entries, 25), std::nullopt);
    EXPECT_EQ(findDuplicate({}, 25), std::nullopt);
}

struct AddScanCase
{
    Ids ids;
    std::int32_t id;
    AddScan scan;
};

void PrintTo(const AddScanCase &c, std::ostream *out)
{
    *out << shown(c.ids) << " id " << c.id << " -> " << (c.scan.exists ? "exists at " : "insert at ")
         << c.scan.index;
}

class ScanForAddTest : public testing::TestWithParam<AddScanCase> {};

TEST_P(ScanForAddTest, StopsAtEqualOrGreater)
{
    const AddScanCase &c = GetParam();
    // The scan stops at the first ID equal to or greater than the one given and reports exists
    // only for an equal one; it does not check order, so {10, 30, 20} with 20 stops at 30 and
    // reports an insert at 1.
    EXPECT_EQ(scanForAdd(entriesWithIds(c.ids), c.id), c.scan);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, ScanForAddTest,
    testing::Values(AddScanCase{{10, 20, 30}, 15, {false, 1}}, AddScanCase{{10, 20, 30}, 20, {true, 1}},
                    AddScanCase{{10, 20, 30}, 5, {false, 0}}, AddScanCase{{10, 20, 30}, 10, {true, 0}},
                    AddScanCase{{10, 20, 30}, 35, {false, 3}}, // greater than all: the end
                    AddScanCase{{}, 7, {false, 0}},
                    AddScanCase{{99999999}, 0, {false, 0}},
                    AddScanCase{{99999999}, 99999998, {false, 0}},
                    AddScanCase{{99999999}, 99999999, {true, 0}},
                    // One pass: out of order, the first greater ID ends the scan before the
                    // equal one further down is met.
                    AddScanCase{{10, 30, 20}, 20, {false, 1}}));

struct MoveCase
{
    Ids ids;
    std::size_t index;
    std::int32_t newId;
    Ids expectedIds;
    std::size_t expectedIndex;
};

void PrintTo(const MoveCase &c, std::ostream *out)
{
    *out << shown(c.ids) << " [" << c.index << "] to " << c.newId << " -> " << shown(c.expectedIds);
}

class MoveEntryTest : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveEntryTest, PutsEntryBeforeFirstGreaterId)
{
    const MoveCase &c = GetParam();
    auto entries = entriesWithIds(c.ids);
    const std::string movedText(entries.text(c.index));

    // moveTarget predicts the index without changing the table and must agree with moveEntry; the
    // target is found among the other entries, so moving 40 to 15 in {10, 20, 30, 40} removes 40,
    // finds 20 at index 1 of {10, 20, 30} and inserts there.
    EXPECT_EQ(moveTarget(entries, c.index, c.newId), c.expectedIndex);
    const std::size_t index = moveEntry(entries, c.index, c.newId);

    EXPECT_EQ(index, c.expectedIndex);
    EXPECT_EQ(idsOf(entries), c.expectedIds);
    // The returned index must point at the entry's original text, so the whole entry moves rather
    // than only its ID changing.
    EXPECT_EQ(entries.text(index), movedText);
    // Every other entry keeps its own text.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The moved entry is skipped because its text still names its old ID.
        if (i != index) {
            EXPECT_EQ(entries.text(i), "t" + std::to_string(entries.id(i)));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, MoveEntryTest,
    testing::Values(MoveCase{{10, 20, 30, 40}, 3, 15, {10, 15, 20, 30}, 1},
                    MoveCase{{10, 20, 30, 40}, 0, 25, {20, 25, 30, 40}, 1},
                    MoveCase{{10, 20, 30, 40}, 1, 5, {5, 10, 30, 40}, 0},
                    MoveCase{{10, 20, 30, 40}, 1, 21, {10, 21, 30, 40}, 1},
                    MoveCase{{10, 20, 30, 40}, 2, 11, {10, 11, 20, 40}, 1},
                    // Greater than every other ID: the entry goes last and is not lost.
                    MoveCase{{10, 20, 30, 40}, 0, 50, {20, 30, 40, 50}, 3},
                    MoveCase{{10, 20, 30, 40}, 1, 99, {10, 30, 40, 99}, 3},
                    MoveCase{{10, 20, 30, 40}, 3, 45, {10, 20, 30, 45}, 3},
                    MoveCase{{99999999}, 0, 5, {5}, 0},
                    MoveCase{{5, 99999999}, 1, 3, {3, 5}, 0},
                    MoveCase{{10, 20}, 0, -7, {-7, 20}, 0}));

struct DeleteCase
{
    Ids ids;
    std::size_t index;
    Ids expectedIds;
    std::optional<std::size_t> current;
};

void PrintTo(const DeleteCase &c, std::ostream *out)
{
    *out << shown(c.ids) << " delete [" << c.index << "]";
}

class DeleteEntryTest : public testing::TestWithParam<DeleteCase> {};

TEST_P(DeleteEntryTest, KeepsPositionCurrent)
{
    const DeleteCase &c = GetParam();
    auto entries = entriesWithIds(c.ids);
    // Deleting keeps the same index current, which now holds the entry that moved up; deleting the
    // last entry makes the new last one current, and emptying the table leaves no current row.
    EXPECT_EQ(deleteEntry(entries, c.index), c.current);
    EXPECT_EQ(idsOf(entries), c.expectedIds);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, DeleteEntryTest,
    testing::Values(DeleteCase{{10, 20, 30}, 1, {10, 30}, 1u}, // the entry that moved up
                    DeleteCase{{10, 20, 30}, 0, {20, 30}, 0u},
                    DeleteCase{{10, 20, 30}, 2, {10, 20}, 1u}, // the new last entry
                    DeleteCase{{10}, 0, {}, std::nullopt}));

} // namespace
} // namespace tavro::editing

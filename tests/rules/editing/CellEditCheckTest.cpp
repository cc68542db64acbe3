/*
 * Table tests for the two checks made when a cell is edited. checkTextEdit compares bytes exactly:
 * an empty text is refused, identical bytes are unchanged, and a change of case, a trailing space
 * or a text of blanks counts as a change. checkIdEdit reads the new ID of the entry at an index
 * among IDs 10, 20, 30, 40; a number equal to the entry's own ID is unchanged, one held by another
 * entry exists, and any other is accepted with the index it takes among the remaining entries.
 */
#include "rules/editing/CellEditCheck.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::editing {
namespace {

using testing_support::entriesWithIds;
using testing_support::shown;

struct TextEditCase
{
    std::string oldText;
    std::string newText;
    TextEditOutcome outcome;
};

void PrintTo(const TextEditCase &c, std::ostream *out)
{
    *out << shown(c.oldText) << " to " << shown(c.newText);
}

class TextEditTest : public testing::TestWithParam<TextEditCase> {};

TEST_P(TextEditTest, Checks)
{
    const TextEditCase &c = GetParam();
    EXPECT_EQ(checkTextEdit(c.oldText, c.newText), c.outcome);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, TextEditTest,
    testing::Values(TextEditCase{"Rocket", "", TextEditOutcome::Empty},
                    TextEditCase{"Rocket", "Rocket", TextEditOutcome::Unchanged},
                    TextEditCase{"Rocket", "rocket", TextEditOutcome::Changed},
                    TextEditCase{"\xE4", "\xC4", TextEditOutcome::Changed},
                    TextEditCase{"Rocket", "Rocket ", TextEditOutcome::Changed},
                    TextEditCase{"Rocket", "   ", TextEditOutcome::Changed}));

// check holds the outcome and, when accepted, the new ID and the index it moves to.
struct IdEditCase
{
    std::size_t index;
    std::string cellText;
    IdEditCheck check;
};

void PrintTo(const IdEditCase &c, std::ostream *out)
{
    *out << "{10,20,30,40} [" << c.index << "] to " << shown(c.cellText);
}

class IdEditTest : public testing::TestWithParam<IdEditCase> {};

TEST_P(IdEditTest, ChecksInOrder)
{
    const IdEditCase &c = GetParam();
    EXPECT_EQ(checkIdEdit(entriesWithIds({10, 20, 30, 40}), c.index, c.cellText), c.check);
}

INSTANTIATE_TEST_SUITE_P(
    TenToForty, IdEditTest,
    testing::Values(IdEditCase{3, "", {IdEditOutcome::Empty}},
                    IdEditCase{3, "-", {IdEditOutcome::NotNumber}},
                    IdEditCase{3, "4x", {IdEditOutcome::NotNumber}},
                    IdEditCase{3, "99999999999", {IdEditOutcome::NotNumber}},
                    IdEditCase{3, "40", {IdEditOutcome::Unchanged}},
                    IdEditCase{3, "0040", {IdEditOutcome::Unchanged}},
                    IdEditCase{3, "20", {IdEditOutcome::Exists}},
                    IdEditCase{3, "020", {IdEditOutcome::Exists}},
                    IdEditCase{3, "15", {IdEditOutcome::Accepted, 15, 1}},
                    IdEditCase{0, "25", {IdEditOutcome::Accepted, 25, 1}},
                    IdEditCase{0, "99", {IdEditOutcome::Accepted, 99, 3}},
                    IdEditCase{1, "021", {IdEditOutcome::Accepted, 21, 1}},
                    IdEditCase{2, "-5", {IdEditOutcome::Accepted, -5, 0}}));

} // namespace
} // namespace tavro::editing

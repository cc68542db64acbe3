/*
 * Table tests for checkAdd, which judges adding an entry from the typed ID and text against the
 * IDs already in a document. The refusal cases show the order of checks: an empty ID comes first,
 * then an empty text (before the ID is read, so "12a" with no text is TextEmpty), then an
 * unreadable number, a negative ID and finally an ID already present. An accepted add returns the
 * ID in plain decimal and the index among the sorted IDs where the new entry goes.
 */
#include "rules/editing/AddCheck.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavro::editing {
namespace {

using testing_support::entriesWithIds;
using testing_support::shown;

// ids are the existing entries' IDs in order; check is the whole AddCheck expected back.
struct AddCase
{
    std::vector<std::int32_t> ids;
    std::string idField;
    std::string textField;
    AddCheck check;
};

// Refusals made before a number is read keep the defaults; IdNegative carries the decimal field
// and ID, and IdExists also carries the index of the entry that holds the ID.
AddCheck refused(AddOutcome outcome, std::optional<std::string> idField = std::nullopt,
                 std::int32_t id = 0, std::size_t index = 0)
{
    return {outcome, std::move(idField), id, index};
}

// idField is the ID rewritten in plain decimal, e.g. " 007" becomes "7".
AddCheck accepted(std::string idField, std::int32_t id, std::size_t index)
{
    return {AddOutcome::Accepted, std::move(idField), id, index};
}

// Found by googletest through argument-dependent lookup to print a failing case.
void PrintTo(const AddCase &c, std::ostream *out)
{
    *out << shown(c.ids) << " add " << shown(c.idField) << ", " << shown(c.textField);
}

class AddCheckTest : public testing::TestWithParam<AddCase> {};

TEST_P(AddCheckTest, ChecksInOrder)
{
    const AddCase &c = GetParam();
    EXPECT_EQ(checkAdd(entriesWithIds(c.ids), c.idField, c.textField), c.check);
}

const std::vector<std::int32_t> tenToThirty{10, 20, 30};
const std::vector<std::int32_t> newDocument{99999999};

INSTANTIATE_TEST_SUITE_P(
    Refusals, AddCheckTest,
    testing::Values(AddCase{tenToThirty, "", "", refused(AddOutcome::IdEmpty)},
                    AddCase{tenToThirty, "", "Text", refused(AddOutcome::IdEmpty)},
                    AddCase{tenToThirty, "15", "", refused(AddOutcome::TextEmpty)},
                    AddCase{tenToThirty, "12a", "", refused(AddOutcome::TextEmpty)},
                    AddCase{tenToThirty, "12a", "Text", refused(AddOutcome::IdNotNumber)},
                    AddCase{tenToThirty, "-", "Text", refused(AddOutcome::IdNotNumber)},
                    AddCase{tenToThirty, " ", "Text", refused(AddOutcome::IdNotNumber)},
                    AddCase{tenToThirty, "-5", "Text", refused(AddOutcome::IdNegative, "-5", -5)},
                    AddCase{tenToThirty, "-005", "Text", refused(AddOutcome::IdNegative, "-5", -5)},
                    AddCase{tenToThirty, "20", "Text", refused(AddOutcome::IdExists, "20", 20, 1)},
                    AddCase{tenToThirty, "0x14", "Text", refused(AddOutcome::IdExists, "20", 20, 1)},
                    AddCase{newDocument, "99999999", "Text",
                            refused(AddOutcome::IdExists, "99999999", 99999999, 0)}));

INSTANTIATE_TEST_SUITE_P(
    Accepted, AddCheckTest,
    testing::Values(AddCase{tenToThirty, "15", "Text", accepted("15", 15, 1)},
                    AddCase{tenToThirty, "007", "Text", accepted("7", 7, 0)},
                    AddCase{tenToThirty, " 007", "Text", accepted("7", 7, 0)},
                    AddCase{tenToThirty, "-0", "Text", accepted("0", 0, 0)},
                    AddCase{tenToThirty, "$1F", "Text", accepted("31", 31, 3)},
                    AddCase{tenToThirty, "15", " ", accepted("15", 15, 1)}, // blanks are a text
                    AddCase{{}, "5", "Text", accepted("5", 5, 0)},
                    AddCase{newDocument, "0", "Text", accepted("0", 0, 0)},
                    AddCase{newDocument, "99999998", "Text", accepted("99999998", 99999998, 0)}));

} // namespace
} // namespace tavro::editing

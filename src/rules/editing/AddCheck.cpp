/*
 * Runs the add dialog's checks on its two fields, returning at the first refusal. Only once the ID
 * converts and is not negative does it scan entries a single time, both to see whether the ID
 * exists and to find its place.
 */
#include "rules/editing/AddCheck.h"

#include "rules/editing/AddIdConversion.h"
#include "rules/editing/IdText.h"
#include "rules/editing/Placement.h"

namespace tavro::editing {

AddCheck checkAdd(const formats::Document &entries, std::string_view idField,
                  std::string_view textField)
{
    AddCheck check;
    if (idField.empty()) {
        check.outcome = AddOutcome::IdEmpty;
        return check;
    }
    if (textField.empty()) {
        check.outcome = AddOutcome::TextEmpty;
        return check;
    }
    const auto id = convertAddId(idField);
    if (!id) {
        check.outcome = AddOutcome::IdNotNumber;
        return check;
    }
    // Filled in before the negative test, so a refused negative ID, such as one typed as
    // "$FFFFFFFF", still hands its decimal form back to the field.
    check.idField = idText(*id);
    check.id = *id;
    if (*id < 0) {
        check.outcome = AddOutcome::IdNegative;
        return check;
    }
    const AddScan scan = scanForAdd(entries, *id);
    check.outcome = scan.exists ? AddOutcome::IdExists : AddOutcome::Accepted;
    check.index = scan.index;
    return check;
}

} // namespace tavro::editing

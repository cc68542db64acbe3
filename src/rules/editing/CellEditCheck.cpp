/*
 * Decides what ending the edit of a text cell or an ID cell does; each check returns at the first
 * refusal.
 */
#include "rules/editing/CellEditCheck.h"

#include "rules/editing/IdText.h"
#include "rules/editing/Placement.h"

namespace tavro::editing {

TextEditOutcome checkTextEdit(std::string_view oldText, std::string_view newText)
{
    if (newText.empty())
        return TextEditOutcome::Empty;
    return newText == oldText ? TextEditOutcome::Unchanged : TextEditOutcome::Changed;
}

IdEditCheck checkIdEdit(const formats::Document &entries, std::size_t index,
                        std::string_view cellText)
{
    if (cellText.empty())
        return {IdEditOutcome::Empty};
    const auto id = parseIdText(cellText);
    if (!id)
        return {IdEditOutcome::NotNumber};
    // Numbers are compared, not texts, so retyping 42 as "0042" counts as Unchanged rather than as
    // a duplicate of the entry itself.
    if (*id == entries.id(index))
        return {IdEditOutcome::Unchanged};
    if (findDuplicate(entries, *id, index))
        return {IdEditOutcome::Exists};
    // The move target is worked out only once the new ID is known to be free.
    return {IdEditOutcome::Accepted, *id, moveTarget(entries, index, *id)};
}

} // namespace tavro::editing

/*
 * Decides what the ID cell editor accepts: a typed character, or the whole text a paste would
 * leave.
 */
#include "rules/editing/IdEditorInput.h"

#include <algorithm>

namespace tavro::editing {

bool isIdEditorCharacter(char32_t character)
{
    return character >= U'0' && character <= U'9';
}

bool idPasteAllowed(std::u32string_view result)
{
    if (result.empty() || result.size() > idEditorMaxLength)
        return false;
    // A '-' counts only in front: "-12" passes, "1-2" does not.
    if (result.front() == U'-')
        result.remove_prefix(1);
    return std::all_of(result.begin(), result.end(), isIdEditorCharacter);
}

} // namespace tavro::editing

/*
 * Row arithmetic for a list of entries kept in ascending ID order: where a new ID would go,
 * whether an ID is taken, and how to move or delete one entry while that order holds.
 * placementRow, scanForAdd and moveTarget scan from the front and stop at the first greater ID.
 * findDuplicate checks every entry.
 */
#include "editing/rules/Placement.h"

#include <algorithm>
#include <iterator>

namespace tavro::editing {

std::size_t placementRow(const std::vector<Entry> &entries, std::int32_t id)
{
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [id](const Entry &entry) { return entry.id > id; });
    // Example: IDs 1, 3 and 5 with id 3 give row 2, after the equal ID.
    return static_cast<std::size_t>(it - entries.begin());
}

std::optional<std::size_t> findDuplicate(const std::vector<Entry> &entries, std::int32_t id,
                                         std::optional<std::size_t> skipIndex)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // An empty skipIndex compares unequal to every index, so no entry is skipped.
        if (entries[i].id == id && i != skipIndex)
            return i;
    }
    return std::nullopt;
}

AddScan scanForAdd(const std::vector<Entry> &entries, std::int32_t id)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // An equal ID reports the row it is in; otherwise the row of the first greater ID is where
        // the new one goes.
        if (entries[i].id == id)
            return {true, i};
        if (entries[i].id > id)
            return {false, i};
    }
    return {false, entries.size()};
}

std::size_t moveTarget(const std::vector<Entry> &entries, std::size_t index, std::int32_t newId)
{
    // The first greater ID among the other entries; an index past the moved entry shifts
    // down by one once the entry is taken out.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i != index && entries[i].id > newId)
            return i < index ? i : i - 1;
    }
    // With no greater ID the entry goes last. Example: IDs 1, 3, 5 and 7, moving index 0 to ID 4,
    // stop at index 2, which gives 1 after the shift, and leave 3, 4, 5, 7.
    return entries.size() - 1;
}

std::size_t moveEntry(std::vector<Entry> &entries, std::size_t index, std::int32_t newId)
{
    const std::size_t target = moveTarget(entries, index, newId);
    const auto at = [&entries](std::size_t i) {
        return entries.begin() + static_cast<std::ptrdiff_t>(i);
    };
    // Rotating shifts only the entries in between, without copying any text.
    if (target < index)
        std::rotate(at(target), at(index), at(index + 1));
    else if (target > index)
        std::rotate(at(index), at(index + 1), at(target + 1));
    entries[target].id = newId;
    return target;
}

std::optional<std::size_t> deleteEntry(std::vector<Entry> &entries, std::size_t index)
{
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
    if (entries.empty())
        return std::nullopt;
    // The row that takes the deleted entry's place, or the new last row when the last entry was
    // deleted.
    return std::min(index, entries.size() - 1);
}

} // namespace tavro::editing

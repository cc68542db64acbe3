#include "rules/editing/Placement.h"

#include <algorithm>

namespace tavro::editing {

std::size_t placementRow(const formats::Document &entries, std::int32_t id)
{
    std::size_t i = 0;
    while (i < entries.size() && entries.id(i) <= id)
        ++i;
    return i;
}

std::optional<std::size_t> findDuplicate(const formats::Document &entries, std::int32_t id,
                                         std::optional<std::size_t> skipIndex)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries.id(i) == id && i != skipIndex)
            return i;
    }
    return std::nullopt;
}

AddScan scanForAdd(const formats::Document &entries, std::int32_t id)
{
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries.id(i) == id)
            return {true, i};
        if (entries.id(i) > id)
            return {false, i};
    }
    return {false, entries.size()};
}

std::size_t moveTarget(const formats::Document &entries, std::size_t index, std::int32_t newId)
{
    // The first greater ID among the other entries; an index past the moved entry shifts
    // down by one once the entry is taken out.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i != index && entries.id(i) > newId)
            return i < index ? i : i - 1;
    }
    return entries.size() - 1;
}

std::size_t moveEntry(formats::Document &entries, std::size_t index, std::int32_t newId)
{
    const std::size_t target = moveTarget(entries, index, newId);
    // Only the slots in between shift; no text is copied.
    entries.move(index, target);
    entries.setId(target, newId);
    return target;
}

std::optional<std::size_t> deleteEntry(formats::Document &entries, std::size_t index)
{
    entries.erase(index);
    if (entries.empty())
        return std::nullopt;
    return std::min(index, entries.size() - 1);
}

} // namespace tavro::editing

#pragma once

#include "formats/Document.h"

#include <cstddef>
#include <cstdint>
#include <optional>

// Every position here is a 0-based index into the entries; the table shows entry i in
// row i + 1 (row 0 is the header).
namespace tavro::editing {

/// Index of the first entry whose ID is greater than id; entries.size() when there is none
/// (an empty table included), so such an entry goes at the end.
std::size_t placementRow(const formats::Document &entries, std::int32_t id);

/// Index of the first entry other than skipIndex that holds id, or nothing.
std::optional<std::size_t> findDuplicate(const formats::Document &entries, std::int32_t id,
                                         std::optional<std::size_t> skipIndex = std::nullopt);

/// Where the add dialog's single scan stops.
struct AddScan
{
    bool exists = false; ///< An entry with the ID was met before any greater ID.
    std::size_t index = 0; ///< That entry when exists, else where the new entry goes.

    friend bool operator==(const AddScan &, const AddScan &) = default;
};

/// One pass in order: an equal ID stops as existing, a greater ID stops as the insertion
/// point, and without either the entry goes at the end.
AddScan scanForAdd(const formats::Document &entries, std::int32_t id);

/// The index that the entry at index ends at when its ID becomes newId: before the first
/// other entry with a greater ID, or last when there is none. index must be valid.
std::size_t moveTarget(const formats::Document &entries, std::size_t index, std::int32_t newId);

/// Gives the entry at index the ID newId and moves it to moveTarget; returns its new index.
/// The other entries keep their order. Does not check for duplicates.
std::size_t moveEntry(formats::Document &entries, std::size_t index, std::int32_t newId);

/// Removes the entry at index and returns the index to make current: the same position, or
/// the new last entry when the last was removed; nothing when no entry is left.
std::optional<std::size_t> deleteEntry(formats::Document &entries, std::size_t index);

} // namespace tavro::editing

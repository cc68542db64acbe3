#pragma once

#include "interchange/TranslationUnits.h"
#include "interchange/Unit.h"

#include "formats/Document.h"

#include <cstddef>
#include <vector>

namespace tavro::interchange {

/// What a merge did, counted in units of the translation.
struct MergeCounts
{
    std::size_t changed = 0;   ///< Targets that replaced an entry's different text.
    std::size_t added = 0;     ///< Targets whose ID the document lacked, added as entries.
    std::size_t unchanged = 0; ///< Empty targets, and targets equal to the entry's text.

    friend bool operator==(const MergeCounts &, const MergeCounts &) = default;
};

/// Writes the targets of a translation into a text database document: an empty target
/// changes nothing; an ID the document holds gets the target as the text of its first entry
/// with that ID; any other ID is added before the first entry with a greater ID (or last).
/// Every other entry stays as it is. Throws TranslationError naming the row, with the
/// document unchanged, when an ID comes twice or the document would hold more than
/// 9999 entries.
MergeCounts mergeTranslation(formats::Document &document, const std::vector<Unit> &units);
/// The same for units read from a file.
MergeCounts mergeTranslation(formats::Document &document, const TranslationUnits &units);

/// "N changed, N added, N unchanged".
std::string mergeSummary(const MergeCounts &counts);

} // namespace tavro::interchange

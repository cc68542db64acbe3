#pragma once

#include "formats/Document.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tavro::editing {

/// text with every occurrence of find replaced by replacement. Bytes match when their
/// Windows-1252 upper cases are equal (ä matches Ä; ß and µ only themselves). The scan runs
/// left to right and goes on behind each occurrence in the original text, so occurrences
/// never overlap and the replacement is never searched again. An empty find matches nothing.
std::string replaceAllInText(std::string_view text, std::string_view find,
                             std::string_view replacement);

/// Runs replaceAllInText over every entry's text in place; returns how many texts changed
/// (exact comparison, so replacing a by a or A counts only texts that differ afterwards).
std::size_t replaceAll(formats::Document &entries, std::string_view find,
                       std::string_view replacement);

/// What a Replace all within a length did.
struct ReplaceCounts
{
    std::size_t changed = 0; ///< Texts that changed.
    std::size_t tooLong = 0; ///< Texts left as they were because the result would not fit.
};

/// Called with an entry's index and its text just before the text changes.
using TextChanging = std::function<void(std::size_t index, std::string_view before)>;

/// replaceAll, except that a text whose result would be longer than maxLength bytes keeps
/// its text and counts in tooLong, not in changed. changing, when given, hears of every
/// text that changes before it does.
ReplaceCounts replaceAllWithin(formats::Document &entries, std::string_view find,
                               std::string_view replacement, std::size_t maxLength,
                               const TextChanging &changing = {});

} // namespace tavro::editing

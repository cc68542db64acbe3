#pragma once

#include "formats/Document.h"

#include <cstddef>
#include <optional>
#include <string_view>

// Positions are 0-based entry indexes; the table shows entry i in row i + 1, so the number
// column of entry i holds the decimal text of i + 1.
namespace tavro::editing {

/// Direction of a text search.
enum class FindDirection { Down, Up };

/// Column that Find searches.
enum class FindField { Number, Id, Text };

/// True when needle occurs in text with only the letters A to Z folded; an empty needle
/// occurs everywhere.
bool containsFoldingAsciiLetters(std::string_view text, std::string_view needle);

/// The first entry after (Down) or before (Up) currentIndex whose text contains needle,
/// folding only A to Z; the current entry is not searched and nothing wraps around. An
/// empty needle finds nothing. currentIndex may lie past the end (Up then starts at the
/// last entry).
std::optional<std::size_t> findText(const formats::Document &entries, std::string_view needle,
                                    std::size_t currentIndex, FindDirection direction);

/// The first entry whose number cell (its index + 1 in decimal) is exactly needle.
std::optional<std::size_t> findNumber(std::size_t entryCount, std::string_view needle);

/// The first entry whose ID in decimal is exactly needle ("007" does not find 7).
std::optional<std::size_t> findId(const formats::Document &entries, std::string_view needle);

/// Find as the find dialog runs it: text search from currentIndex in direction; number and
/// ID search from the first entry, ignoring both. An empty needle finds nothing, and ID
/// search finds nothing in a car document, whose ID column holds no IDs.
std::optional<std::size_t> findEntry(const formats::Document &document, FindField field,
                                     std::string_view needle, std::size_t currentIndex,
                                     FindDirection direction);

} // namespace tavro::editing

#pragma once

#include "formats/Document.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tavro::interchange {

/// One ID held by both files, with its text in each.
struct TextPair
{
    std::int32_t id = 0;
    std::string source;
    std::string file;

    friend bool operator==(const TextPair &, const TextPair &) = default;
};

/// What comparing a translation with its source finds, each list by ascending ID.
struct CompareReport
{
    std::vector<std::int32_t> missing; ///< IDs of the source that the file lacks.
    std::vector<std::int32_t> extra;   ///< IDs of the file that the source lacks.
    std::vector<TextPair> identical;   ///< The same text in both, holding a letter.
    std::vector<TextPair> placeholders; ///< Other printf-style conversions.
    std::vector<TextPair> lineBreaks;   ///< Another number of line breaks.

    /// The number of findings of every kind together.
    std::size_t findings() const
    {
        return missing.size() + extra.size() + identical.size() + placeholders.size()
               + lineBreaks.size();
    }

    friend bool operator==(const CompareReport &, const CompareReport &) = default;
};

/// Compares a translated text database with its source language, ID by ID (of an ID held by
/// several entries, the first counts).
CompareReport compareTexts(const formats::Document &source, const formats::Document &file);

} // namespace tavro::interchange

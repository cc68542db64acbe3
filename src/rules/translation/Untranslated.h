#pragma once

#include "formats/Document.h"
#include "rules/translation/ReferenceTexts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// Positions are 0-based entry indexes.
namespace tavro::translation {

/// True when a text still waits for its translation: the reference has its ID (reference
/// holds its text) and the text is identical to the reference text byte for byte, or empty.
/// The one rule of the tint, Next untranslated and Previous untranslated.
bool isUntranslated(std::string_view text, std::optional<std::string_view> reference);

/// isUntranslated for the entry at index, with the reference text of its ID.
bool isUntranslatedEntry(const formats::Document &document, const ReferenceTexts &reference, std::size_t index);

/// The first untranslated entry after afterIndex (from the first entry when there is none);
/// nothing wraps around.
std::optional<std::size_t> nextUntranslated(const formats::Document &document,
                                            const ReferenceTexts &reference,
                                            std::optional<std::size_t> afterIndex);

/// The last untranslated entry before beforeIndex (from the last entry when there is none);
/// nothing wraps around.
std::optional<std::size_t> previousUntranslated(const formats::Document &document,
                                                const ReferenceTexts &reference,
                                                std::optional<std::size_t> beforeIndex);

/// The reference entries whose ID the document lacks, in ascending ID order, each with its
/// reference text.
std::vector<formats::Entry> missingEntries(const formats::Document &document,
                                           const ReferenceTexts &reference);

} // namespace tavro::translation

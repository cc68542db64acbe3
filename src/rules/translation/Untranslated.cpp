/*
 * Applies the untranslated rule (text empty or equal to the reference text of its ID) to single
 * entries, to forward and backward scans, and to finding reference IDs the document lacks. Each
 * scan checks one entry at a time, calling ReferenceTexts::find for each.
 */
#include "rules/translation/Untranslated.h"

#include <algorithm>
#include <unordered_set>

namespace tavro::translation {

bool isUntranslated(std::string_view text, std::optional<std::string_view> reference)
{
    // An ID absent from the reference is never untranslated, even with an empty text.
    return reference && (text.empty() || text == *reference);
}

bool isUntranslatedEntry(const formats::Document &document, const ReferenceTexts &reference, std::size_t index)
{
    return isUntranslated(document.text(index), reference.find(document.id(index)));
}

std::optional<std::size_t> nextUntranslated(const formats::Document &document,
                                            const ReferenceTexts &reference,
                                            std::optional<std::size_t> afterIndex)
{
    // Starting one past afterIndex keeps the current entry out; with afterIndex 4 the scan begins
    // at 5.
    const std::size_t first = afterIndex ? *afterIndex + 1 : 0;
    for (std::size_t i = first; i < document.size(); ++i) {
        if (isUntranslatedEntry(document, reference, i))
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> previousUntranslated(const formats::Document &document,
                                                const ReferenceTexts &reference,
                                                std::optional<std::size_t> beforeIndex)
{
    // i runs one above the index checked, so it never goes below zero. A beforeIndex past the end
    // clamps to size, so the scan starts at the last entry.
    for (std::size_t i = beforeIndex ? std::min(*beforeIndex, document.size()) : document.size(); i > 0; --i) {
        if (isUntranslatedEntry(document, reference, i - 1))
            return i - 1;
    }
    return std::nullopt;
}

std::vector<formats::Entry> missingEntries(const formats::Document &document,
                                           const ReferenceTexts &reference)
{
    std::unordered_set<std::int32_t> present;
    present.reserve(document.size());
    for (std::size_t i = 0; i < document.size(); ++i)
        present.insert(document.id(i));
    // Walking the reference in its ascending ID order makes the result ascending too.
    std::vector<formats::Entry> missing;
    for (std::size_t k = 0; k < reference.size(); ++k) {
        if (!present.contains(reference.id(k)))
            missing.push_back({reference.id(k), std::string(reference.text(k))});
    }
    return missing;
}

} // namespace tavro::translation

/*
 * Decides which entries still read as their reference text or are empty, finds the next such entry
 * after a given position, and lists the reference entries that the document lacks.
 */
#include "translation/rules/Untranslated.h"

#include <unordered_set>

namespace tavro::translation {

bool isUntranslated(std::string_view text, const std::string *reference)
{
    // An entry whose ID the reference lacks never counts as untranslated, even when its text is
    // empty.
    return reference && (text.empty() || text == *reference);
}

bool equalsReference(std::int32_t id, std::string_view text, const ReferenceTexts &reference)
{
    const std::string *found = reference.find(id);
    return found && *found == text;
}

std::optional<std::size_t> nextUntranslated(const formats::Document &document,
                                            const ReferenceTexts &reference,
                                            std::optional<std::size_t> afterIndex)
{
    // With afterIndex 3 the search starts at index 4; without one it starts at the first entry.
    const std::size_t first = afterIndex ? *afterIndex + 1 : 0;
    for (std::size_t i = first; i < document.size(); ++i) {
        if (isUntranslated(document.text(i), reference.find(document.id(i))))
            return i;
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
    std::vector<formats::Entry> missing;
    // Missing entries come out in ascending ID order, as byId keeps them.
    for (const auto &[id, text] : reference.byId()) {
        if (!present.contains(id))
            missing.push_back({id, text});
    }
    return missing;
}

} // namespace tavro::translation

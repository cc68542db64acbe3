#include "rules/translation/Untranslated.h"

#include <unordered_set>

namespace tavro::translation {

bool isUntranslated(std::string_view text, std::optional<std::string_view> reference)
{
    return reference && (text.empty() || text == *reference);
}

bool equalsReference(std::int32_t id, std::string_view text, const ReferenceTexts &reference)
{
    const std::optional<std::string_view> found = reference.find(id);
    return found && *found == text;
}

std::optional<std::size_t> nextUntranslated(const formats::Document &document,
                                            const ReferenceTexts &reference,
                                            std::optional<std::size_t> afterIndex)
{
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
    for (std::size_t k = 0; k < reference.size(); ++k) {
        if (!present.contains(reference.id(k)))
            missing.push_back({reference.id(k), std::string(reference.text(k))});
    }
    return missing;
}

} // namespace tavro::translation

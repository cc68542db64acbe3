/*
 * Builds the reference file's ID and text pairs as a vector sorted by ID with one entry per ID, so
 * that find is a binary search.
 */
#include "translation/rules/ReferenceTexts.h"

#include <algorithm>

namespace tavro::translation {

ReferenceTexts::ReferenceTexts(const formats::Document &reference)
{
    m_byId.reserve(reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i)
        m_byId.emplace_back(reference.id(i), std::string(reference.text(i)));
    // Stable, so the first of two entries with one ID comes first and stays.
    std::stable_sort(m_byId.begin(), m_byId.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    // std::unique keeps the first of each run of equal IDs, and the stable sort left that as the
    // one met first in the file; IDs 5, 2, 5 sort to 2, 5, 5 and the later 5 is dropped.
    m_byId.erase(std::unique(m_byId.begin(), m_byId.end(),
                             [](const auto &a, const auto &b) { return a.first == b.first; }),
                 m_byId.end());
}

const std::string *ReferenceTexts::find(std::int32_t id) const
{
    const auto found = std::lower_bound(m_byId.begin(), m_byId.end(), id,
                                        [](const auto &item, std::int32_t key) { return item.first < key; });
    return found != m_byId.end() && found->first == id ? &found->second : nullptr;
}

} // namespace tavro::translation

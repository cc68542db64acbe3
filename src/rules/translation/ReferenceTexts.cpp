/*
 * Indexes a reference document by ID once, in the constructor, as sorted unique (ID, position)
 * pairs. find then looks an ID up by binary search and reads its text from the document.
 */
#include "rules/translation/ReferenceTexts.h"

#include <algorithm>

namespace tavro::translation {

ReferenceTexts::ReferenceTexts(formats::Document reference)
    : m_document(std::move(reference))
{
    m_byId.reserve(m_document.size());
    for (std::size_t i = 0; i < m_document.size(); ++i)
        m_byId.emplace_back(m_document.id(i), static_cast<std::uint32_t>(i));
    // Stable, so the first of two entries with one ID comes first and stays.
    std::stable_sort(m_byId.begin(), m_byId.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    m_byId.erase(std::unique(m_byId.begin(), m_byId.end(),
                             [](const auto &a, const auto &b) { return a.first == b.first; }),
                 m_byId.end());
}

std::optional<std::string_view> ReferenceTexts::find(std::int32_t id) const
{
    const auto found = std::lower_bound(m_byId.begin(), m_byId.end(), id,
                                        [](const auto &item, std::int32_t key) { return item.first < key; });
    // lower_bound gives the first pair not below id, so a greater ID there means id is absent;
    // looking up 5 among 3 and 7 lands on 7.
    if (found == m_byId.end() || found->first != id)
        return std::nullopt;
    return m_document.text(found->second);
}

} // namespace tavro::translation

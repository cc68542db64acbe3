/*
 * Stores old row texts back to back in one byte buffer, with a row and a length per text; forEach
 * slices them out again in the order they were added.
 */
#include "document/SavedTexts.h"

namespace tavro::document {

void SavedTexts::add(int row, std::string_view text)
{
    m_rows.push_back(row);
    m_lengths.push_back(static_cast<std::uint32_t>(text.size()));
    m_bytes.append(text);
}

void SavedTexts::shrinkToFit()
{
    m_rows.shrink_to_fit();
    m_lengths.shrink_to_fit();
    m_bytes.shrink_to_fit();
}

void SavedTexts::forEach(const std::function<void(int row, std::string_view text)> &visit) const
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        // Lengths 3 then 5 give bytes 0 to 2 and bytes 3 to 7.
        visit(m_rows[i], std::string_view(m_bytes).substr(start, m_lengths[i]));
        start += m_lengths[i];
    }
}

} // namespace tavro::document

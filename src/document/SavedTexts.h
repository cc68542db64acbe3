#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::document {

/// The texts of some rows as they were, one after another in one buffer: what it takes to
/// undo a change of many texts, and little more (a row number and a length per text).
class SavedTexts
{
public:
    /// Keeps row's text; rows are added in any order, each once.
    void add(int row, std::string_view text);
    /// Gives back the memory kept for more texts once all are added.
    void shrinkToFit();

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    /// The row of the first text kept; -1 when there is none.
    int firstRow() const { return m_rows.empty() ? -1 : m_rows.front(); }
    /// Calls visit with each row and its text, in the order they were added.
    void forEach(const std::function<void(int row, std::string_view text)> &visit) const;

private:
    std::vector<std::int32_t> m_rows;
    std::vector<std::uint32_t> m_lengths; ///< A text's length fits its file slot's 32 bits.
    std::string m_bytes;
};

} // namespace tavro::document

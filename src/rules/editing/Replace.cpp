#include "rules/editing/Replace.h"

#include "formats/Cp1252.h"

#include <array>
#include <cstdint>
#include <algorithm>

namespace tavro::editing {

namespace {

/// find in the code page's upper case, with the table that folds the text's bytes.
class FoldedPattern
{
public:
    explicit FoldedPattern(std::string_view find)
    {
        for (int byte = 0; byte < 256; ++byte)
            m_upper[static_cast<std::size_t>(byte)] =
                static_cast<char>(formats::cp1252Upper(static_cast<std::uint8_t>(byte)));
        m_find.reserve(find.size());
        for (const char c : find)
            m_find.push_back(upper(c));
        // The bytes that fold to the first byte of find: the letter in both cases, at most two
        // in this code page.
        char variants[2] = {0, 0};
        int count = 0;
        for (int byte = 0; byte < 256 && !m_find.empty(); ++byte) {
            if (m_upper[static_cast<std::size_t>(byte)] == m_find.front() && count < 2)
                variants[count++] = static_cast<char>(byte);
        }
        m_firstA = variants[0];
        m_firstB = count == 2 ? variants[1] : variants[0];
    }

    bool empty() const { return m_find.empty(); }
    std::size_t size() const { return m_find.size(); }

    /// Position of the first occurrence in text at or after from, or npos.
    std::size_t search(std::string_view text, std::size_t from) const
    {
        const std::size_t length = m_find.size();
        if (length == 0 || text.size() < length)
            return std::string_view::npos;
        const std::size_t last = text.size() - length;
        // Candidates are the next bytes that fold to find's first byte, each variant found
        // by the library's fast byte search.
        std::size_t nextA = text.find(m_firstA, from);
        std::size_t nextB = m_firstB == m_firstA ? std::string_view::npos : text.find(m_firstB, from);
        for (;;) {
            const std::size_t at = std::min(nextA, nextB);
            if (at == std::string_view::npos || at > last)
                return std::string_view::npos;
            std::size_t k = 1;
            while (k < length && upper(text[at + k]) == m_find[k])
                ++k;
            if (k == length)
                return at;
            if (at == nextA)
                nextA = text.find(m_firstA, at + 1);
            else
                nextB = text.find(m_firstB, at + 1);
        }
    }

    /// Appends text with every occurrence replaced to out (which is not cleared); first is
    /// the position of the first occurrence, as search found it. Returns whether the result
    /// differs from text, found without comparing the whole texts.
    bool replaceInto(std::string_view text, std::string_view replacement, std::size_t first,
                     std::string &out) const
    {
        bool differs = replacement.size() != m_find.size();
        std::size_t done = 0;
        for (std::size_t at = first; at != std::string_view::npos; at = search(text, done)) {
            out.append(text.substr(done, at - done));
            out.append(replacement);
            differs = differs || text.substr(at, m_find.size()) != replacement;
            done = at + m_find.size();
        }
        out.append(text.substr(done));
        return differs;
    }

private:
    char upper(char c) const { return m_upper[static_cast<unsigned char>(c)]; }

    std::array<char, 256> m_upper{};
    std::string m_find;
    char m_firstA = 0; ///< A byte that folds to find's first byte.
    char m_firstB = 0; ///< The other such byte, or the same again.
};

} // namespace

std::string replaceAllInText(std::string_view text, std::string_view find,
                             std::string_view replacement)
{
    const FoldedPattern pattern(find);
    std::string result;
    pattern.replaceInto(text, replacement, pattern.search(text, 0), result);
    return result;
}

std::size_t replaceAll(formats::Document &entries, std::string_view find,
                       std::string_view replacement)
{
    return replaceAllWithin(entries, find, replacement, std::string::npos).changed;
}

ReplaceCounts replaceAllWithin(formats::Document &entries, std::string_view find,
                               std::string_view replacement, std::size_t maxLength,
                               const TextChanging &changing)
{
    const FoldedPattern pattern(find);
    ReplaceCounts counts;
    if (pattern.empty())
        return counts;
    // Texts without an occurrence are left alone; the others are built in one buffer that
    // is reused and then copied into the document's edit buffer.
    std::string scratch;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string_view text = entries.text(i);
        const std::size_t first = pattern.search(text, 0);
        if (first == std::string_view::npos)
            continue;
        scratch.clear();
        if (!pattern.replaceInto(text, replacement, first, scratch))
            continue;
        if (scratch.size() > maxLength) {
            ++counts.tooLong;
            continue;
        }
        if (changing)
            changing(i, text);
        entries.setText(i, scratch);
        ++counts.changed;
    }
    return counts;
}

} // namespace tavro::editing

/*
 * Fills the per-byte table that write uses: first each byte's Windows-1252 character in UTF-8,
 * then the given escapes over their ASCII bytes; utf8() builds the table without escapes once and
 * shares it.
 */
#include "interchange/ByteForms.h"

#include "formats/Cp1252.h"

#include <stdexcept>
#include <string>

namespace tavro::interchange {

ByteForms::ByteForms(std::initializer_list<std::pair<char, std::string_view>> escapes)
{
    for (unsigned b = 0; b < 256; ++b) {
        std::string utf8;
        formats::appendUtf8(utf8, formats::cp1252ToUnicode(static_cast<std::uint8_t>(b)));
        m_forms[b].size = static_cast<unsigned char>(utf8.size());
        utf8.copy(m_forms[b].bytes, utf8.size());
    }
    for (const auto &[byte, form] : escapes) {
        const auto b = static_cast<unsigned char>(byte);
        // A longer form would overrun the room that write reserves for each byte.
        if (b >= 0x80 || form.empty() || form.size() > MaxForm)
            throw std::invalid_argument("an escape replaces an ASCII byte by one to three bytes");
        m_forms[b].size = static_cast<unsigned char>(form.size());
        form.copy(m_forms[b].bytes, form.size());
    }
}

const ByteForms &ByteForms::utf8()
{
    static const ByteForms forms({});
    return forms;
}

} // namespace tavro::interchange

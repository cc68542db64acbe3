/*
 * Converts between Windows-1252 bytes and Unicode text in UTF-8, and gives the code page's upper
 * case. Bytes 0x80 to 0x9F go through one 32-entry table in both directions, and every other byte
 * is its own code point. Decoding a byte string and encoding the result therefore gives back the
 * same bytes. The UTF-8 side checks each sequence in full, and the conversion back to bytes
 * reports the first character, counted by character index, that is malformed or outside the code
 * page.
 */
#include "formats/Cp1252.h"

#include <array>

namespace tavro::formats {

namespace {

// Characters of the bytes 0x80 to 0x9F; the code page leaves 0x81, 0x8D, 0x8F, 0x90 and
// 0x9D undefined, and they keep the C1 control of the same number.
constexpr std::array<char32_t, 32> HighControls{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

// The lead byte fixes the sequence length and its own payload bits: 0xC3 starts a 2-byte sequence
// with c = 0x03. A continuation byte (0x80 to 0xBF), or 0xF8 and above, as lead gives nothing.
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t &pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length;
    char32_t c;
    char32_t smallest;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, smallest = 0x10000;
    } else {
        return std::nullopt;
    }
    // Written as a subtraction so it cannot overflow; a sequence cut off by the end of the text
    // gives nothing and leaves pos unmoved.
    if (text.size() - pos < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        // Example: 0xC3 0xA9 gives (0x03 << 6) | 0x29 = 0xE9.
        c = (c << 6) | (next & 0x3F);
    }
    // smallest rejects overlong forms, such as 0xC0 0x80 for U+0000 (0 < 0x80). A 4-byte lead can
    // carry values up to 0x1FFFFF, hence the upper bound.
    if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return c;
}

void appendUtf8(std::string &out, char32_t c)
{
    // Example: U+00E9 is below 0x800 and becomes 0xC0 | 0x03 = 0xC3, then 0x80 | 0x29 = 0xA9.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t cp1252ToUnicode(std::uint8_t byte)
{
    // Only this range differs from the code point of the same number; bytes 0x00 to 0x7F and 0xA0
    // to 0xFF are returned as they are.
    if (byte >= 0x80 && byte <= 0x9F)
        return HighControls[byte - 0x80];
    return byte;
}

std::optional<std::uint8_t> unicodeToCp1252(char32_t character)
{
    // These are the ranges that map to themselves. U+0080 to U+009F fall through to the table
    // search, so only the C1 controls the table keeps are found there.
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<std::uint8_t>(character);
    // A linear search of the 32 entries; the index found is the byte's offset from 0x80.
    for (std::size_t i = 0; i < HighControls.size(); ++i) {
        if (HighControls[i] == character)
            return static_cast<std::uint8_t>(0x80 + i);
    }
    return std::nullopt;
}

std::uint8_t cp1252Upper(std::uint8_t byte)
{
    // ASCII and the Latin-1 lower-case block move down by 0x20; 0xF7 has no capital and stays as
    // it is.
    if (byte >= 'a' && byte <= 'z')
        return static_cast<std::uint8_t>(byte - 0x20);
    if (byte >= 0xE0 && byte <= 0xFE && byte != 0xF7)
        return static_cast<std::uint8_t>(byte - 0x20);
    switch (byte) {
    case 0x9A: // š
        return 0x8A;
    case 0x9C: // œ
        return 0x8C;
    case 0x9E: // ž
        return 0x8E;
    case 0xFF: // ÿ
        return 0x9F;
    default:
        return byte;
    }
}

std::string cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    // This is only a size hint: one byte yields one to three UTF-8 bytes, so the string may still
    // grow.
    out.reserve(bytes.size() * 2);
    for (char byte : bytes)
        appendUtf8(out, cp1252ToUnicode(static_cast<std::uint8_t>(byte)));
    return out;
}

bool utf8ToCp1252InPlace(std::string &text, std::size_t *badIndex, char32_t *badCharacter)
{
    // The bytes are never more than the UTF-8 they come from, so they can go over it.
    std::size_t pos = 0;
    std::size_t out = 0;
    // index counts characters, not bytes, so *badIndex is the position a user sees in the text.
    for (std::size_t index = 0; pos < text.size(); ++index) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        // ASCII, the common case, is copied without decoding.
        if (lead < 0x80) {
            text[out++] = static_cast<char>(lead);
            ++pos;
            continue;
        }
        const std::optional<char32_t> c = decodeUtf8(text, pos);
        // A malformed sequence and a character outside the code page fail alike; the reported
        // character is the decoded one, or U+FFFD when decoding failed.
        const std::optional<std::uint8_t> byte = c ? unicodeToCp1252(*c) : std::nullopt;
        if (!byte) {
            if (badIndex)
                *badIndex = index;
            if (badCharacter)
                *badCharacter = c.value_or(U'\uFFFD');
            return false;
        }
        text[out++] = static_cast<char>(*byte);
    }
    // Cuts off the UTF-8 tail that the shorter byte form left unused.
    text.resize(out);
    return true;
}

std::optional<std::string> utf8ToCp1252(std::string_view utf8, std::size_t *badIndex)
{
    // The conversion works on a copy, so the caller's text is untouched on failure.
    std::string out(utf8);
    if (!utf8ToCp1252InPlace(out, badIndex))
        return std::nullopt;
    return out;
}

} // namespace tavro::formats

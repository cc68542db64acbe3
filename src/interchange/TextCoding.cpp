#include "interchange/TextCoding.h"

#include "interchange/ByteForms.h"
#include "interchange/TranslationError.h"

#include "formats/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace tavro::interchange {

void appendUtf8Text(std::string &out, std::string_view bytes)
{
    // Room for the longest form of every byte, cut back to what was written.
    const std::size_t start = out.size();
    out.resize(start + ByteForms::room(bytes.size()));
    char *const end = ByteForms::utf8().write<HighBytes>(out.data() + start, bytes);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string codePointName(char32_t character)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(character));
    return buffer;
}

namespace {

// Copies the ASCII bytes of utf8 from pos on to to (which has 16 bytes of room beyond them),
// sixteen or eight at a time, up to the first other byte or the end; moves pos and to past them.
inline void copyAscii(char *&to, std::string_view utf8, std::size_t &pos)
{
    const char *from = utf8.data() + pos;
    const char *const end = utf8.data() + utf8.size();
#ifdef TAVRO_BYTE_BLOCKS_SSE2
    while (end - from >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(to), block);
        if (const unsigned mask = HighBytes::inBlock(block)) {
            const auto ascii = static_cast<std::size_t>(std::countr_zero(mask));
            to += ascii;
            pos = static_cast<std::size_t>(from + ascii - utf8.data());
            return;
        }
        from += 16;
        to += 16;
    }
#endif
    for (std::uint64_t word; end - from >= 8; from += 8, to += 8) {
        std::memcpy(&word, from, 8);
        if (HighBytes::inWord(word))
            break;
        std::memcpy(to, &word, 8);
    }
    while (from != end && static_cast<unsigned char>(*from) < 0x80)
        *to++ = *from++;
    pos = static_cast<std::size_t>(from - utf8.data());
}

// Converts UTF-8 to Windows-1252 bytes at to (room for utf8.size() bytes and 16 more),
// copying runs of ASCII at once, and returns the end. A character that is not valid UTF-8
// (nullopt) or that the code page cannot hold goes to bad, which returns the byte to write in
// its place or throws.
template <class Bad>
char *convertText(char *to, std::string_view utf8, Bad bad)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        copyAscii(to, utf8, pos);
        if (pos == utf8.size())
            break;
        // U+00A0 to U+00FF, the accented letters, are the same bytes in the code page.
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if ((lead == 0xC2 || lead == 0xC3) && pos + 1 < utf8.size()) {
            const auto next = static_cast<unsigned char>(utf8[pos + 1]);
            if (next >= (lead == 0xC2 ? 0xA0 : 0x80) && next <= 0xBF) {
                *to++ = static_cast<char>(lead == 0xC2 ? next : next + 0x40);
                pos += 2;
                continue;
            }
        }
        const auto c = formats::decodeUtf8(utf8, pos);
        if (!c) {
            *to++ = bad(std::optional<char32_t>());
            ++pos;
            continue;
        }
        const auto byte = formats::unicodeToCp1252(*c);
        *to++ = byte ? static_cast<char>(*byte) : bad(c);
    }
    return to;
}

template <class Bad>
std::string convertText(std::string_view utf8, Bad bad)
{
    std::string out(utf8.size() + TextBytesSlack, '\0');
    out.resize(static_cast<std::size_t>(convertText(out.data(), utf8, bad) - out.data()));
    return out;
}

auto refusal(std::size_t line, std::string_view field)
{
    return [line, field](std::optional<char32_t> c) -> char {
        if (!c)
            throw TranslationError(TranslationFault::InvalidUtf8, {std::string(field)}, line);
        std::string shown;
        formats::appendUtf8(shown, *c);
        throw TranslationError(TranslationFault::UnfitCharacter,
                               {std::string(field), codePointName(*c), shown}, line);
    };
}

char mark(std::optional<char32_t>) { return '?'; }

} // namespace

std::string textBytes(std::string_view utf8, std::size_t line, std::string_view field)
{
    return convertText(utf8, refusal(line, field));
}

char *writeTextBytes(char *to, std::string_view utf8, std::size_t line, std::string_view field)
{
    return convertText(to, utf8, refusal(line, field));
}

std::string textBytesOrMarks(std::string_view utf8)
{
    return convertText(utf8, mark);
}

char *writeTextBytesOrMarks(char *to, std::string_view utf8)
{
    return convertText(to, utf8, mark);
}

} // namespace tavro::interchange

#include "interchange/TextCoding.h"

#include "interchange/TranslationError.h"

#include "formats/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace tavro::interchange {

namespace {

struct Utf8OfByte
{
    char bytes[3];
    unsigned char size;
};

// The UTF-8 form of every byte, built once: at most three bytes (U+20AC and the like).
std::array<Utf8OfByte, 256> buildTable()
{
    std::array<Utf8OfByte, 256> table{};
    for (unsigned b = 0; b < 256; ++b) {
        std::string utf8;
        formats::appendUtf8(utf8, formats::cp1252ToUnicode(static_cast<std::uint8_t>(b)));
        table[b].size = static_cast<unsigned char>(utf8.size());
        for (std::size_t i = 0; i < utf8.size(); ++i)
            table[b].bytes[i] = utf8[i];
    }
    return table;
}

// The length of the run of ASCII bytes at the start of text, found eight bytes at a time.
std::size_t asciiRun(std::string_view text)
{
    std::size_t n = 0;
    for (std::uint64_t word; text.size() - n >= 8; n += 8) {
        std::memcpy(&word, text.data() + n, 8);
        if (word & 0x8080808080808080u)
            break;
    }
    while (n < text.size() && static_cast<unsigned char>(text[n]) < 0x80)
        ++n;
    return n;
}

} // namespace

void appendUtf8Text(std::string &out, std::string_view bytes)
{
    static const std::array<Utf8OfByte, 256> table = buildTable();
    // Room for the longest form of every byte, cut back to what was written.
    const std::size_t start = out.size();
    out.resize(start + bytes.size() * 3);
    char *to = out.data() + start;
    const char *from = bytes.data();
    const char *const end = from + bytes.size();
    while (from != end) {
        // Eight ASCII bytes at a time are copied as they are.
        std::uint64_t word;
        if (end - from >= 8 && (std::memcpy(&word, from, 8), (word & 0x8080808080808080u) == 0)) {
            std::memcpy(to, from, 8);
            from += 8;
            to += 8;
            continue;
        }
        const auto b = static_cast<unsigned char>(*from++);
        if (b < 0x80) {
            *to++ = static_cast<char>(b);
        } else {
            const Utf8OfByte &utf8 = table[b];
            to[0] = utf8.bytes[0];
            to[1] = utf8.bytes[1];
            to[2] = utf8.bytes[2];
            to += utf8.size;
        }
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
}

std::string codePointName(char32_t character)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(character));
    return buffer;
}

namespace {

// Converts UTF-8 to Windows-1252 bytes, copying runs of ASCII at once. A character that is not
// valid UTF-8 (nullopt) or that the code page cannot hold goes to bad, which returns the byte
// to write in its place or throws.
template <class Bad>
std::string convertText(std::string_view utf8, Bad bad)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t ascii = asciiRun(utf8.substr(pos));
        out.append(utf8.data() + pos, ascii);
        pos += ascii;
        if (pos == utf8.size())
            break;
        const auto c = formats::decodeUtf8(utf8, pos);
        if (!c) {
            out += bad(std::optional<char32_t>());
            ++pos;
            continue;
        }
        const auto byte = formats::unicodeToCp1252(*c);
        out += byte ? static_cast<char>(*byte) : bad(c);
    }
    return out;
}

} // namespace

std::string textBytes(std::string_view utf8, std::size_t line, std::string_view field)
{
    return convertText(utf8, [&](std::optional<char32_t> c) -> char {
        if (!c)
            throw TranslationError("the " + std::string(field) + " is not valid UTF-8", line);
        std::string shown;
        formats::appendUtf8(shown, *c);
        throw TranslationError("the " + std::string(field) + " holds " + codePointName(*c) + " ("
                                   + shown + "), which Windows-1252 cannot hold",
                               line);
    });
}

std::string textBytesOrMarks(std::string_view utf8)
{
    return convertText(utf8, [](std::optional<char32_t>) { return '?'; });
}

} // namespace tavro::interchange

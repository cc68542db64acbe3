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

// Converts UTF-8 to Windows-1252 bytes at to (room for utf8.size() bytes), copying runs of
// ASCII at once, and returns the end. A character that is not valid UTF-8 (nullopt) or that
// the code page cannot hold goes to bad, which returns the byte to write in its place or throws.
template <class Bad>
char *convertText(char *to, std::string_view utf8, Bad bad)
{
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t ascii = findFirst<HighBytes>(utf8.substr(pos));
        std::memcpy(to, utf8.data() + pos, ascii);
        to += ascii;
        pos += ascii;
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
    std::string out(utf8.size(), '\0');
    out.resize(static_cast<std::size_t>(convertText(out.data(), utf8, bad) - out.data()));
    return out;
}

auto refusal(std::size_t line, std::string_view field)
{
    return [line, field](std::optional<char32_t> c) -> char {
        if (!c)
            throw TranslationError("the " + std::string(field) + " is not valid UTF-8", line);
        std::string shown;
        formats::appendUtf8(shown, *c);
        throw TranslationError("the " + std::string(field) + " holds " + codePointName(*c) + " ("
                                   + shown + "), which Windows-1252 cannot hold",
                               line);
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

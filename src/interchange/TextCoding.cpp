#include "interchange/TextCoding.h"

#include "interchange/TranslationError.h"

#include "formats/Cp1252.h"

#include <array>
#include <cstdio>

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

} // namespace

void appendUtf8Text(std::string &out, std::string_view bytes)
{
    static const std::array<Utf8OfByte, 256> table = buildTable();
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80)
            continue;
        // Runs of ASCII are copied at once.
        out.append(bytes.data() + start, i - start);
        out.append(table[b].bytes, table[b].size);
        start = i + 1;
    }
    out.append(bytes.data() + start, bytes.size() - start);
}

std::string codePointName(char32_t character)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(character));
    return buffer;
}

std::string textBytes(std::string_view utf8, std::size_t line, std::string_view field)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++pos;
            continue;
        }
        const auto c = formats::decodeUtf8(utf8, pos);
        if (!c)
            throw TranslationError("the " + std::string(field) + " is not valid UTF-8", line);
        const auto byte = formats::unicodeToCp1252(*c);
        if (!byte) {
            std::string shown;
            formats::appendUtf8(shown, *c);
            throw TranslationError("the " + std::string(field) + " holds " + codePointName(*c)
                                       + " (" + shown + "), which Windows-1252 cannot hold",
                                   line);
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

std::string textBytesOrMarks(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto c = formats::decodeUtf8(utf8, pos);
        if (!c) {
            out += '?';
            ++pos;
            continue;
        }
        const auto byte = formats::unicodeToCp1252(*c);
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

} // namespace tavro::interchange

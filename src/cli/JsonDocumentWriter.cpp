#include "cli/JsonDocumentWriter.h"

#include "formats/Cp1252.h"
#include "formats/FileKind.h"

#include <array>
#include <cstdio>

namespace tavro::cli {

namespace {

// The JSON form of each byte, built once. Control characters (C0, DEL and C1) are
// escaped so that the output stays readable in a terminal; everything else is UTF-8.
std::array<std::string, 256> buildByteTable()
{
    std::array<std::string, 256> table;
    for (unsigned b = 0; b < 256; ++b) {
        const char32_t c = formats::cp1252ToUnicode(static_cast<std::uint8_t>(b));
        std::string &s = table[b];
        switch (c) {
        case U'"': s = "\\\""; break;
        case U'\\': s = "\\\\"; break;
        case U'\b': s = "\\b"; break;
        case U'\f': s = "\\f"; break;
        case U'\n': s = "\\n"; break;
        case U'\r': s = "\\r"; break;
        case U'\t': s = "\\t"; break;
        default:
            if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                s = buffer;
            } else {
                formats::appendUtf8(s, c);
            }
        }
    }
    return table;
}

const std::array<std::string, 256> &byteTable()
{
    static const std::array<std::string, 256> table = buildByteTable();
    return table;
}

void appendJsonString(std::string &out, std::string_view bytes)
{
    const auto &table = byteTable();
    out += '"';
    for (const char byte : bytes)
        out += table[static_cast<unsigned char>(byte)];
    out += '"';
}

} // namespace

std::string jsonStringOfBytes(std::string_view bytes)
{
    std::string out;
    appendJsonString(out, bytes);
    return out;
}

std::string documentToJson(const formats::Document &document)
{
    const bool isText = document.kind == formats::FileKind::Text;
    std::string out;
    std::size_t textBytes = 0;
    for (std::size_t i = 0; i < document.size(); ++i)
        textBytes += document.text(i).size();
    out.reserve(64 + document.size() * 32 + textBytes * 2);

    out += "{\"kind\":\"";
    out += formats::kindLiteral(document.kind);
    out += '"';
    if (!isText) {
        out += ",\"stride\":";
        out += std::to_string(document.stride);
    }
    out += ",\"entries\":[";
    bool first = true;
    for (std::size_t i = 0; i < document.size(); ++i) {
        out += first ? "\n" : ",\n";
        first = false;
        if (isText) {
            out += "{\"id\":";
            out += std::to_string(document.id(i));
            out += ",\"text\":";
        } else {
            out += "{\"text\":";
        }
        appendJsonString(out, document.text(i));
        out += '}';
    }
    out += "\n]}\n";
    return out;
}

} // namespace tavro::cli

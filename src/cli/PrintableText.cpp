/*
 * Decodes the bytes one UTF-8 character at a time. Printable characters are copied as they are,
 * and each byte of an invalid sequence or of a control character becomes \xHH.
 */
#include "cli/PrintableText.h"

#include "formats/Cp1252.h"

namespace tavro::cli {

namespace {

void appendEscaped(std::string &out, std::string_view bytes)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        out += "\\x";
        out += Hex[b >> 4];
        out += Hex[b & 0x0F];
    }
}

} // namespace

std::string printable(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        const std::size_t start = pos;
        // On success, pos moves past the character read, so start to pos spans its bytes.
        const auto c = formats::decodeUtf8(bytes, pos);
        if (!c) {
            appendEscaped(out, bytes.substr(start, 1));
            // Only the first byte of a bad sequence is escaped, and decoding resumes at the next
            // byte. For the bytes C3 41, the output is \xC3 then A.
            pos = start + 1;
        } else if (*c < 0x20 || (*c >= 0x7F && *c <= 0x9F)) {
            // C0, DEL and C1 controls would break the line or move the terminal's cursor.
            appendEscaped(out, bytes.substr(start, pos - start));
        } else {
            out.append(bytes.substr(start, pos - start));
        }
    }
    return out;
}

} // namespace tavro::cli

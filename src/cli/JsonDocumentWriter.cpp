#include "cli/JsonDocumentWriter.h"

#include "formats/Cp1252.h"
#include "formats/FileKind.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace tavro::cli {

namespace {

/// The JSON form of every byte, built once. Bytes that stand for themselves (printable ASCII
/// but the quote and the backslash) are plain and copied in runs. Control characters (C0, DEL
/// and C1) are escaped so that the output stays readable in a terminal; everything else is
/// UTF-8.
class ByteForms
{
public:
    static const ByteForms &get()
    {
        static const ByteForms forms;
        return forms;
    }

    /// The longest form of one byte ("\u0000").
    static constexpr std::size_t Longest = 6;

    bool plain(unsigned char byte) const { return m_plain[byte]; }
    std::string_view form(unsigned char byte) const { return {m_forms[byte].data(), m_lengths[byte]}; }

private:
    ByteForms()
    {
        for (unsigned b = 0; b < 256; ++b) {
            const char32_t c = formats::cp1252ToUnicode(static_cast<std::uint8_t>(b));
            std::string s;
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
            m_plain[b] = s.size() == 1 && static_cast<unsigned char>(s[0]) == b;
            m_lengths[b] = static_cast<std::uint8_t>(s.size());
            std::memcpy(m_forms[b].data(), s.data(), s.size());
        }
    }

    std::array<bool, 256> m_plain{};
    std::array<std::uint8_t, 256> m_lengths{};
    std::array<std::array<char, Longest>, 256> m_forms{};
};

/// Collects output in a fixed buffer and hands it to the stream whenever it is full.
class ChunkWriter
{
public:
    explicit ChunkWriter(std::ostream &out) : m_out(out) {}
    ~ChunkWriter() { flush(); }
    ChunkWriter(const ChunkWriter &) = delete;
    ChunkWriter &operator=(const ChunkWriter &) = delete;

    void put(std::string_view bytes)
    {
        while (!bytes.empty()) {
            if (m_used == m_buffer.size())
                flush();
            const std::size_t n = std::min(bytes.size(), m_buffer.size() - m_used);
            std::memcpy(m_buffer.data() + m_used, bytes.data(), n);
            m_used += n;
            bytes.remove_prefix(n);
        }
    }

    void putNumber(std::int64_t value)
    {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        put(std::string_view(digits, static_cast<std::size_t>(end - digits)));
    }

    /// A quoted JSON string of the bytes: runs of plain bytes are copied at once, every other
    /// byte is written in its form from the table.
    void putJsonString(std::string_view bytes)
    {
        const ByteForms &forms = ByteForms::get();
        put("\"");
        const auto *at = reinterpret_cast<const unsigned char *>(bytes.data());
        const auto *end = at + bytes.size();
        while (at != end) {
            const auto *run = at;
            while (at != end && forms.plain(*at))
                ++at;
            put(std::string_view(reinterpret_cast<const char *>(run), static_cast<std::size_t>(at - run)));
            for (; at != end && !forms.plain(*at); ++at) {
                if (m_buffer.size() - m_used < ByteForms::Longest)
                    flush();
                const std::string_view form = forms.form(*at);
                std::memcpy(m_buffer.data() + m_used, form.data(), form.size());
                m_used += form.size();
            }
        }
        put("\"");
    }

    void flush()
    {
        if (m_used > 0)
            m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_used));
        m_used = 0;
    }

private:
    std::ostream &m_out;
    std::array<char, 64 * 1024> m_buffer;
    std::size_t m_used = 0;
};

} // namespace

void writeDocumentJson(std::ostream &out, const formats::Document &document)
{
    const bool isText = document.kind == formats::FileKind::Text;
    ChunkWriter writer(out);
    writer.put("{\"kind\":\"");
    writer.put(formats::kindLiteral(document.kind));
    writer.put("\"");
    if (!isText) {
        writer.put(",\"stride\":");
        writer.putNumber(document.stride);
    }
    writer.put(",\"entries\":[");
    for (std::size_t i = 0; i < document.size(); ++i) {
        writer.put(i == 0 ? "\n" : ",\n");
        if (isText) {
            writer.put("{\"id\":");
            writer.putNumber(document.id(i));
            writer.put(",\"text\":");
        } else {
            writer.put("{\"text\":");
        }
        writer.putJsonString(document.text(i));
        writer.put("}");
    }
    writer.put("\n]}\n");
}

std::string documentToJson(const formats::Document &document)
{
    std::ostringstream out;
    writeDocumentJson(out, document);
    return std::move(out).str();
}

std::string jsonStringOfBytes(std::string_view bytes)
{
    std::ostringstream out;
    {
        ChunkWriter writer(out);
        writer.putJsonString(bytes);
    }
    return std::move(out).str();
}

} // namespace tavro::cli

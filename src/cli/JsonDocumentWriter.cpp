#include "cli/JsonDocumentWriter.h"

#include "cli/JsonBytes.h"
#include "formats/FileKind.h"
#include "formats/TextDatabase.h"
#include "formats/TextStream.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <memory>
#include <sstream>

namespace tavro::cli {

namespace {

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
            if (m_used == BufferBytes)
                flush();
            const std::size_t n = std::min(bytes.size(), BufferBytes - m_used);
            std::memcpy(m_buffer.get() + m_used, bytes.data(), n);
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

    /// A quoted JSON string of the bytes.
    void putJsonString(std::string_view bytes)
    {
        put("\"");
        putJsonBytes(bytes);
        put("\"");
    }

    /// The inside of a JSON string of the bytes, written straight into the buffer in pieces
    /// that fit.
    void putJsonBytes(std::string_view bytes)
    {
        while (!bytes.empty()) {
            if (BufferBytes - m_used < jsonBytesRoom(PieceBytes))
                flush();
            const std::size_t room = BufferBytes - m_used;
            const std::size_t piece = std::min(bytes.size(), (room - jsonBytesRoom(0)) / LongestJsonForm);
            m_used = static_cast<std::size_t>(writeJsonBytes(bytes.substr(0, piece), m_buffer.get() + m_used)
                                              - m_buffer.get());
            bytes.remove_prefix(piece);
        }
    }

    void flush()
    {
        if (m_used > 0)
            m_out.write(m_buffer.get(), static_cast<std::streamsize>(m_used));
        m_used = 0;
    }

private:
    // The fewest bytes of a string written at once before the buffer is flushed.
    static constexpr std::size_t PieceBytes = 1024;

    // Large writes let the system keep a file's new pages in large pieces, which costs it
    // much less than many small writes; the buffer is not touched before it is filled.
    static constexpr std::size_t BufferBytes = 512 * 1024;

    std::ostream &m_out;
    std::unique_ptr<char[]> m_buffer = std::make_unique_for_overwrite<char[]>(BufferBytes);
    std::size_t m_used = 0;
};

// The parts of a document's JSON: the head up to the entries' array, each entry on a line of
// its own, and the tail.
void putHead(ChunkWriter &writer, formats::FileKind kind, std::int32_t stride)
{
    writer.put("{\"kind\":\"");
    writer.put(formats::kindLiteral(kind));
    writer.put("\"");
    if (kind != formats::FileKind::Text) {
        writer.put(",\"stride\":");
        writer.putNumber(stride);
    }
    writer.put(",\"entries\":[");
}

// Up to the opening quote of entry index's text; a text database's entries have an ID.
void putEntryStart(ChunkWriter &writer, std::size_t index, const std::int32_t *id)
{
    writer.put(index == 0 ? "\n" : ",\n");
    if (id) {
        writer.put("{\"id\":");
        writer.putNumber(*id);
        writer.put(",\"text\":\"");
    } else {
        writer.put("{\"text\":\"");
    }
}

void putEntryEnd(ChunkWriter &writer)
{
    writer.put("\"}");
}

void putTail(ChunkWriter &writer)
{
    writer.put("\n]}\n");
}

// Writes a text database's JSON while the file is read; nothing before the first entry, so that
// a file refused by its table gives no output.
class TextDatabaseJson final : public formats::TextStream
{
public:
    explicit TextDatabaseJson(std::ostream &out) : m_writer(out) {}

    void startText(std::int32_t id) override
    {
        if (m_entries == 0)
            putHead(m_writer, formats::FileKind::Text, 0);
        putEntryStart(m_writer, m_entries++, &id);
    }
    void textPiece(std::string_view bytes) override { m_writer.putJsonBytes(bytes); }
    void endText() override { putEntryEnd(m_writer); }
    void finish()
    {
        if (m_entries == 0)
            putHead(m_writer, formats::FileKind::Text, 0);
        putTail(m_writer);
    }

private:
    ChunkWriter m_writer;
    std::size_t m_entries = 0;
};

} // namespace

void writeDocumentJson(std::ostream &out, const formats::Document &document)
{
    const bool isText = document.kind == formats::FileKind::Text;
    ChunkWriter writer(out);
    putHead(writer, document.kind, document.stride);
    for (std::size_t i = 0; i < document.size(); ++i) {
        const std::int32_t id = document.id(i);
        putEntryStart(writer, i, isText ? &id : nullptr);
        writer.putJsonBytes(document.text(i));
        putEntryEnd(writer);
    }
    putTail(writer);
}

void writeTextDatabaseJson(std::ostream &out, const std::filesystem::path &path)
{
    TextDatabaseJson json(out);
    formats::streamtext(path, json);
    json.finish();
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

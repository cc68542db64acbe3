#include "cli/JsonDocumentWriter.h"

#include "cli/JsonBytes.h"
#include "formats/ChunkWriter.h"
#include "formats/FileKind.h"
#include "formats/TextDatabase.h"
#include "formats/TextStream.h"

#include <algorithm>
#include <charconv>

namespace tavro::cli {

namespace {

using formats::ChunkWriter;

// The JSON goes out in pieces this large: large writes let the system keep a file's new pages
// in large pieces, which costs it much less than many small writes.
constexpr std::size_t OutputChunk = 512 * 1024;

// The most bytes of a text turned into JSON at once.
constexpr std::size_t JsonPiece = 16 * 1024;

// A sink writing to the stream.
formats::ByteSink streamSink(std::ostream &out)
{
    return [&out](std::string_view piece) { out.write(piece.data(), static_cast<std::streamsize>(piece.size())); };
}

void putNumber(ChunkWriter &writer, std::int64_t value)
{
    char *to = writer.room(24);
    writer.commit(std::to_chars(to, to + 24, value).ptr);
}

// The inside of a JSON string of the bytes, written straight into the writer's buffer.
void putJsonBytes(ChunkWriter &writer, std::string_view bytes)
{
    while (!bytes.empty()) {
        const std::size_t piece = std::min(bytes.size(), JsonPiece);
        writer.commit(writeJsonBytes(bytes.substr(0, piece), writer.room(jsonBytesRoom(piece))));
        bytes.remove_prefix(piece);
    }
}

// The parts of a document's JSON: the head up to the entries' array, each entry on a line of
// its own, and the tail.
void putHead(ChunkWriter &writer, formats::FileKind kind, std::int32_t stride)
{
    writer.append("{\"kind\":\"");
    writer.append(formats::kindLiteral(kind));
    writer.append("\"");
    if (kind != formats::FileKind::Text) {
        writer.append(",\"stride\":");
        putNumber(writer, stride);
    }
    writer.append(",\"entries\":[");
}

// Up to the opening quote of entry index's text; a text database's entries have an ID.
void putEntryStart(ChunkWriter &writer, std::size_t index, const std::int32_t *id)
{
    writer.append(index == 0 ? "\n" : ",\n");
    if (id) {
        writer.append("{\"id\":");
        putNumber(writer, *id);
        writer.append(",\"text\":\"");
    } else {
        writer.append("{\"text\":\"");
    }
}

void putEntryEnd(ChunkWriter &writer)
{
    writer.append("\"}");
}

void putTail(ChunkWriter &writer)
{
    writer.append("\n]}\n");
}

// Writes a text database's JSON while the file is read; nothing before the first entry, so that
// a file refused by its table gives no output.
class TextDatabaseJson final : public formats::TextStream
{
public:
    explicit TextDatabaseJson(std::ostream &out) : m_sink(streamSink(out)), m_writer(m_sink, OutputChunk) {}

    void startText(std::int32_t id) override
    {
        if (m_entries == 0)
            putHead(m_writer, formats::FileKind::Text, 0);
        putEntryStart(m_writer, m_entries++, &id);
    }
    void textPiece(std::string_view bytes) override { putJsonBytes(m_writer, bytes); }
    void endText() override { putEntryEnd(m_writer); }
    void finish()
    {
        if (m_entries == 0)
            putHead(m_writer, formats::FileKind::Text, 0);
        putTail(m_writer);
        m_writer.finish();
    }
    /// Hands over what was written so far, as when the file fails part way.
    void flushWritten() { m_writer.finish(); }

private:
    formats::ByteSink m_sink;
    ChunkWriter m_writer;
    std::size_t m_entries = 0;
};

// The document's JSON, handed to sink in pieces.
void writeJson(const formats::ByteSink &sink, const formats::Document &document)
{
    const bool isText = document.kind == formats::FileKind::Text;
    ChunkWriter writer(sink, OutputChunk);
    putHead(writer, document.kind, document.stride);
    for (std::size_t i = 0; i < document.size(); ++i) {
        const std::int32_t id = document.id(i);
        putEntryStart(writer, i, isText ? &id : nullptr);
        putJsonBytes(writer, document.text(i));
        putEntryEnd(writer);
    }
    putTail(writer);
    writer.finish();
}

} // namespace

void writeDocumentJson(std::ostream &out, const formats::Document &document)
{
    writeJson(streamSink(out), document);
}

void writeTextDatabaseJson(std::ostream &out, const std::filesystem::path &path)
{
    TextDatabaseJson json(out);
    try {
        formats::streamtext(path, json, formats::ReadOptions::readOnly());
    } catch (...) {
        json.flushWritten();
        throw;
    }
    json.finish();
}

std::string documentToJson(const formats::Document &document)
{
    std::string json;
    writeJson(formats::appendTo(json), document);
    return json;
}

std::string jsonStringOfBytes(std::string_view bytes)
{
    std::string json;
    const formats::ByteSink sink = formats::appendTo(json);
    ChunkWriter writer(sink);
    writer.append('"');
    putJsonBytes(writer, bytes);
    writer.append('"');
    writer.finish();
    return json;
}

} // namespace tavro::cli

#include "formats/TextDatabase.h"

#include "formats/ChunkWriter.h"
#include "formats/Errors.h"
#include "formats/FileHandle.h"
#include "formats/LittleEndian.h"
#include "formats/SafeSave.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace tavro::formats {

namespace {

constexpr std::int64_t SlotSize = 8;
// A one-entry file's text starts right after its table, whatever its slot says.
constexpr std::int64_t OneEntryTextStart = 16;
// The count and the table of the largest text database a reader accepts.
constexpr std::int64_t LargestTable = SlotSize * (MaxTextEntries + 1);

std::span<const std::uint8_t> asBytes(std::string_view text)
{
    return {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
}

// Checks the count and every slot of a text database against the file's size, before any
// text is read, and calls visit(id, start, length) for each entry in order. head holds the
// file's first bytes, at least its table; size is the whole file's size.
template <typename Visit>
std::int64_t walkTable(std::span<const std::uint8_t> head, std::int64_t size, const std::filesystem::path &path,
               Visit &&visit)
{
    if (size > INT32_MAX)
        throw IoError("File too large", path);
    auto field = [&](std::int64_t offset) {
        if (offset + 4 > std::int64_t(head.size()))
            throw IoError("Read past the end of the file", path);
        return std::int64_t(loadInt32(head.data() + offset));
    };

    const std::int64_t n = field(0);
    if (n < 1 || n > MaxTextEntries)
        throw PlausibilityError();
    // Every slot the reading touches must lie in the file.
    const std::int64_t tableEnd = n == 1 ? SlotSize + 4 : SlotSize * (n + 1);
    if (tableEnd > size)
        throw IoError("Read past the end of the file", path);

    for (std::int64_t i = 1; i <= n; ++i) {
        const std::int64_t slot = SlotSize * i;
        const auto id = static_cast<std::int32_t>(field(slot));
        std::int64_t start;
        std::int64_t length;
        if (i < n) {
            start = field(slot + 4);
            length = field(slot + SlotSize + 4) - start - 1;
        } else {
            start = n == 1 ? OneEntryTextStart : field(slot + 4);
            if (start == 0)
                start = OneEntryTextStart;
            length = size - start - 1;
        }
        if (start < 0)
            throw IoError("Negative text start", path);
        if (length < 0)
            throw IoError("Text starts out of order", path);
        if (start + length > size)
            throw IoError("Read past the end of the file", path);
        visit(id, start, length, n);
    }
    return n;
}

// Takes every entry of a document over a whole text database file as a slot into its bytes.
void addSlots(Document &document, const std::filesystem::path &path)
{
    const std::string_view content = document.fileBytes();
    walkTable(asBytes(content), std::int64_t(content.size()), path,
              [&document](std::int32_t id, std::int64_t start, std::int64_t length, std::int64_t n) {
                  if (document.empty())
                      document.reserve(static_cast<std::size_t>(n));
                  document.appendStored(id, static_cast<std::size_t>(start), static_cast<std::size_t>(length));
              });
}

// The size of the text database file holding the document; throws IoError when its count
// and text starts would not fit their signed 32-bit fields.
std::size_t fileSizeOf(const Document &document, const std::filesystem::path &path)
{
    const std::size_t n = document.size();
    std::uint64_t total = SlotSize * (std::uint64_t(n) + 1);
    for (std::size_t i = 0; i < n; ++i)
        total += document.text(i).size() + 1;
    if (n > std::size_t(INT32_MAX) || total > std::uint64_t(INT32_MAX))
        throw IoError("File too large", path);
    return static_cast<std::size_t>(total);
}

// Hands the file's bytes to put in order: the count and the table, then each text with its
// terminator. The size must have been checked.
template <typename Put>
void putTextFile(const Document &document, Put &&put)
{
    const std::size_t n = document.size();
    std::string table(SlotSize * (n + 1), '\0');
    storeInt32(table.data(), static_cast<std::int32_t>(n));
    std::size_t start = table.size();
    for (std::size_t i = 0; i < n; ++i) {
        char *slot = table.data() + SlotSize * (i + 1);
        storeInt32(slot, document.id(i));
        storeInt32(slot + 4, static_cast<std::int32_t>(start));
        start += document.text(i).size() + 1;
    }
    put(std::string_view(table));
    for (std::size_t i = 0; i < n; ++i) {
        put(document.text(i));
        put(std::string_view("\0", 1));
    }
}

std::string serialize(const Document &document, const std::filesystem::path &path)
{
    std::string bytes;
    bytes.reserve(fileSizeOf(document, path));
    putTextFile(document, [&bytes](std::string_view piece) { bytes.append(piece); });
    return bytes;
}

// The pieces of a file gathered into writes of at least this many bytes.
constexpr std::size_t WriteChunk = 1024 * 1024;

} // namespace

Document parseText(std::span<const std::uint8_t> content, const std::filesystem::path &path)
{
    if (content.size() > std::size_t(INT32_MAX))
        throw IoError("File too large", path);
    Document document(FileKind::Text, std::string_view(reinterpret_cast<const char *>(content.data()), content.size()));
    addSlots(document, path);
    return document;
}

void addTextSlots(Document &document, const std::filesystem::path &path)
{
    // The table's walk refuses a file too large for the format first.
    addSlots(document, path);
}

std::string serializeText(const Document &document)
{
    return serialize(document, {});
}

std::size_t textFileSize(const Document &document, const std::filesystem::path &path)
{
    return fileSizeOf(document, path);
}

void writeTextFile(const Document &document, FileHandle &file, const std::filesystem::path &path)
{
    fileSizeOf(document, path);
    // A text longer than a chunk goes out as it is.
    const ByteSink sink = file.writerFromStart();
    ChunkWriter chunks(sink, WriteChunk);
    putTextFile(document, [&chunks](std::string_view piece) { chunks.append(piece); });
    chunks.finish();
}

namespace {

// Checks the count and the table of an open file of the given size without reading its
// texts, so a damaged file is refused without reading or holding more than its table;
// calls visit(id, start, length, n) for each entry and returns the entry count.
template <typename Visit>
std::int64_t checkTable(const FileHandle &file, std::int64_t size, const std::filesystem::path &path, Visit &&visit)
{
    if (size > INT32_MAX)
        throw IoError("File too large", path);
    std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min(size, LargestTable)));
    head.resize(file.readAt(0, head));
    return walkTable(head, size, path, visit);
}

std::int64_t checkTable(const FileHandle &file, std::int64_t size, const std::filesystem::path &path)
{
    return checkTable(file, size, path, [](std::int32_t, std::int64_t, std::int64_t, std::int64_t) {});
}

// The piece of a text database's texts that streamtext holds at a time.
constexpr std::size_t StreamPiece = 256 * 1024;

} // namespace

std::size_t checktext(const std::filesystem::path &path, const ReadOptions &options)
{
    FileHandle file(path, options.mode());
    const FileIdentity before = file.identity();
    const std::int64_t count = checkTable(file, before.size, path);
    const FileIdentity read = file.unchangedSince(before);
    file.close();
    if (options.identity)
        *options.identity = read;
    return static_cast<std::size_t>(count);
}

Document readtext(const std::filesystem::path &path, const ReadOptions &options)
{
    FileHandle file(path, options.mode());
    const FileIdentity before = file.identity();
    const std::int64_t size = before.size;
    checkTable(file, size, path);
    Document document(FileKind::Text, static_cast<std::size_t>(size), [&file](std::span<char> out) {
        return file.readAt(0, std::span(reinterpret_cast<std::uint8_t *>(out.data()), out.size()));
    });
    // A file rewritten in place meanwhile may have given a cut copy whose table still fits.
    const FileIdentity read = file.unchangedSince(before);
    file.close();
    if (options.identity)
        *options.identity = read;
    addSlots(document, path); // a file changed meanwhile is checked again as it now is
    return document;
}

void streamtext(const std::filesystem::path &path, TextStream &to, const ReadOptions &options)
{
    struct Slot
    {
        std::int32_t id;
        std::int64_t start;
        std::int64_t length;
    };
    FileHandle file(path, options.mode());
    const FileIdentity before = file.identity();
    std::vector<Slot> slots;
    checkTable(file, before.size, path, [&slots](std::int32_t id, std::int64_t start, std::int64_t length, std::int64_t n) {
        if (slots.empty())
            slots.reserve(static_cast<std::size_t>(n));
        slots.push_back({id, start, length});
    });
    // The texts lie in ascending order, so the file is read through once.
    std::vector<std::uint8_t> piece(StreamPiece);
    std::int64_t pieceStart = 0;
    std::int64_t pieceEnd = 0;
    for (const Slot &slot : slots) {
        to.startText(slot.id);
        const std::int64_t end = slot.start + slot.length;
        for (std::int64_t at = slot.start; at < end;) {
            if (at < pieceStart || at >= pieceEnd) {
                pieceStart = at;
                pieceEnd = at + static_cast<std::int64_t>(file.readAt(at, piece));
                if (pieceEnd == at)
                    throw IoError("Read past the end of the file", path);
            }
            const std::int64_t taken = std::min(end, pieceEnd) - at;
            to.textPiece(std::string_view(reinterpret_cast<const char *>(piece.data()) + (at - pieceStart),
                                          static_cast<std::size_t>(taken)));
            at += taken;
        }
        to.endText();
    }
    const FileIdentity read = file.unchangedSince(before);
    file.close();
    if (options.identity)
        *options.identity = read;
}

void savetext(const std::filesystem::path &path, const Document &document)
{
    if (document.kind == FileKind::Text) {
        saveDocument(path, document);
        return;
    }
    Document text = document;
    text.kind = FileKind::Text;
    saveDocument(path, text);
}

} // namespace tavro::formats

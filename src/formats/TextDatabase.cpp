#include "formats/TextDatabase.h"

#include "formats/Errors.h"
#include "formats/FileHandle.h"
#include "formats/LittleEndian.h"

#include <climits>
#include <cstring>

namespace tavro::formats {

namespace {

constexpr std::int64_t SlotSize = 8;
// A one-entry file's text starts right after its table, whatever its slot says.
constexpr std::int64_t OneEntryTextStart = 16;

std::string serialize(const Document &document, const std::filesystem::path &path)
{
    const std::size_t n = document.entries.size();
    std::uint64_t total = SlotSize * (std::uint64_t(n) + 1);
    for (const Entry &entry : document.entries)
        total += entry.text.size() + 1;
    // Counts and text starts are signed 32-bit fields.
    if (n > std::size_t(INT32_MAX) || total > std::uint64_t(INT32_MAX))
        throw IoError("File too large", path);

    std::string bytes(static_cast<std::size_t>(total), '\0');
    char *out = bytes.data();
    storeInt32(out, static_cast<std::int32_t>(n));
    std::size_t start = SlotSize * (n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const Entry &entry = document.entries[i];
        char *slot = out + SlotSize * (i + 1);
        storeInt32(slot, entry.id);
        storeInt32(slot + 4, static_cast<std::int32_t>(start));
        if (!entry.text.empty())
            std::memcpy(out + start, entry.text.data(), entry.text.size());
        start += entry.text.size() + 1; // the terminator is already 0x00
    }
    return bytes;
}

} // namespace

Document parseText(std::span<const std::uint8_t> content, const std::filesystem::path &path)
{
    const auto size = static_cast<std::int64_t>(content.size());
    if (size > INT32_MAX)
        throw IoError("File too large", path);
    auto field = [&](std::int64_t offset) {
        if (offset + 4 > size)
            throw IoError("Read past the end of the file", path);
        return std::int64_t(loadInt32(content.data() + offset));
    };

    const std::int64_t n = field(0);
    if (n < 1 || n > MaxTextEntries)
        throw PlausibilityError();
    // Every slot the reading touches must lie in the file; checked before reserving for n.
    const std::int64_t tableEnd = n == 1 ? SlotSize + 4 : SlotSize * (n + 1);
    if (tableEnd > size)
        throw IoError("Read past the end of the file", path);

    Document document;
    document.kind = FileKind::Text;
    document.entries.reserve(static_cast<std::size_t>(n));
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
        const auto *text = reinterpret_cast<const char *>(content.data() + start);
        document.entries.push_back(Entry{id, std::string(text, static_cast<std::size_t>(length))});
    }
    return document;
}

std::string serializeText(const Document &document)
{
    return serialize(document, {});
}

Document readtext(const std::filesystem::path &path)
{
    FileHandle file(path, FileHandle::Mode::ReadWrite);
    const std::vector<std::uint8_t> content = file.readAll();
    file.close();
    return parseText(content, path);
}

void savetext(const std::filesystem::path &path, const Document &document)
{
    const std::string bytes = serialize(document, path);
    FileHandle file(path, FileHandle::Mode::CreateTruncate);
    file.writeAt(0, std::span(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
    file.close();
}

} // namespace tavro::formats

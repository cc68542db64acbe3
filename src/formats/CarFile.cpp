/*
 * Reads and checks the two car file kinds. A probe byte picks their fixed record size, and each
 * record holds a name field of CarNameSize bytes. Reading checks the size and the layout from the
 * probe byte alone, reads the file, checks it was not changed meanwhile, then turns each record's
 * name into a slot given by its offset and trimmed length. patchCarNames writes names back at the
 * same offsets. checkCarLayout confirms that a file's head and size still give the kind, record
 * size and record count the document was read with.
 */
#include "formats/CarFile.h"

#include "formats/Detect.h"
#include "formats/Errors.h"
#include "formats/FileHandle.h"
#include "formats/SafeSave.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstring>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace tavro::formats {

namespace {

std::int64_t probeOffset(FileKind kind)
{
    switch (kind) {
    case FileKind::CarIndex:
        return 164;
    case FileKind::CarCyclopedia:
        return 200;
    case FileKind::Text:
        break;
    }
    // Text files have no probe byte, so asking for one throws.
    throw std::invalid_argument("not a car file kind");
}

// The 32 bytes written for a name: the name padded with 0x00 or cut.
std::array<char, CarNameSize> nameField(std::string_view name)
{
    // A name longer than the field is cut. A shorter one is followed by zero bytes, so the whole
    // field is always overwritten.
    std::array<char, CarNameSize> field{};
    if (!name.empty())
        std::memcpy(field.data(), name.data(), std::min(name.size(), field.size()));
    return field;
}

// Offset of the name field of record i (1-based), checked against the file's size.
std::int64_t nameOffset(std::size_t record, std::int32_t stride, std::int64_t fileSize,
                        const std::filesystem::path &path)
{
    // The stride must leave room for the whole name field inside a record.
    if (stride < CarNameOffset + CarNameSize)
        throw IoError("Invalid record size", path);
    // Records are numbered from 1, so the first stride bytes of the file hold no name read here.
    const std::int64_t offset = std::int64_t(record) * stride + CarNameOffset;
    if (offset + CarNameSize > fileSize)
        throw IoError("Name field past the end of the file", path);
    return offset;
}

// The record size and the count of a car file of the given size, checked before any name
// is read.
std::pair<std::int32_t, std::int64_t> checkedLayout(FileKind kind, std::int64_t size, std::uint8_t probeByte)
{
    const std::int32_t stride = carStride(kind, probeByte);
    const std::int64_t count = carRecordCount(size, stride);
    // A count below 1 or above MaxCarRecords refuses the file as implausible.
    if (count < 1 || count > MaxCarRecords)
        throw PlausibilityError();
    return {stride, count};
}

// Takes every name of a document over a whole car file as a slot into its bytes.
void addSlots(Document &document, const std::filesystem::path &path)
{
    const std::string_view content = document.fileBytes();
    const std::int64_t probe = probeOffset(document.kind);
    const auto size = static_cast<std::int64_t>(content.size());
    if (size > INT32_MAX)
        throw IoError("File too large", path);
    if (probe >= size)
        throw IoError("Read past the end of the file", path);
    const auto [stride, count] =
        checkedLayout(document.kind, size, static_cast<std::uint8_t>(content[std::size_t(probe)]));
    document.stride = stride;
    document.reserve(static_cast<std::size_t>(count));
    for (std::int64_t i = 1; i <= count; ++i) {
        const std::int64_t offset = nameOffset(static_cast<std::size_t>(i), stride, size, path);
        std::size_t length = CarNameSize;
        // Trailing zero bytes are padding: 5 name bytes followed by 27 zeros give length 5. Zero
        // bytes inside a name are kept.
        while (length > 0 && content[static_cast<std::size_t>(offset) + length - 1] == '\0')
            --length;
        document.appendStored(0, static_cast<std::size_t>(offset), length);
    }
}

// The stride and count of an open car file, from its size and probe byte alone, checked
// before the file is read.
std::pair<std::int32_t, std::int64_t> checkSize(const FileHandle &file, FileKind kind, std::int64_t size,
                                                const std::filesystem::path &path)
{
    if (size > INT32_MAX)
        throw IoError("File too large", path);
    std::uint8_t probe = 0;
    // Only one byte is read here, so a malformed file is refused before its whole content is
    // loaded.
    if (file.readAt(probeOffset(kind), std::span(&probe, 1)) != 1)
        throw IoError("Read past the end of the file", path);
    return checkedLayout(kind, size, probe);
}

Document readCar(const std::filesystem::path &path, FileKind kind, const ReadOptions &options)
{
    FileHandle file(path, options.mode());
    const FileIdentity before = file.identity();
    const std::int64_t size = before.size;
    // The layout is checked on the open file before the Document reads all of it, and addSlots
    // checks it again on the bytes read.
    checkSize(file, kind, size, path);
    Document document(kind, static_cast<std::size_t>(size), [&file](std::span<char> out) {
        return file.readAt(0, std::span(reinterpret_cast<std::uint8_t *>(out.data()), out.size()));
    });
    // The file's identity is checked against the one taken before reading. The resulting identity
    // goes to options.identity when the caller asks for it.
    const FileIdentity read = file.unchangedSince(before);
    file.close();
    if (options.identity)
        *options.identity = read;
    addSlots(document, path);
    return document;
}

} // namespace

CarLayout checkcar(const std::filesystem::path &path, FileKind kind, const ReadOptions &options)
{
    FileHandle file(path, options.mode());
    const FileIdentity before = file.identity();
    const auto [stride, count] = checkSize(file, kind, before.size, path);
    const FileIdentity read = file.unchangedSince(before);
    file.close();
    if (options.identity)
        *options.identity = read;
    return {stride, static_cast<std::size_t>(count)};
}

std::int32_t carStride(FileKind kind, std::uint8_t probeByte)
{
    const auto offset = static_cast<std::int32_t>(probeOffset(kind));
    // A zero probe byte means four more bytes per record: a probe offset of 164 gives stride 164
    // for a non-zero byte and 168 for zero.
    return probeByte != 0 ? offset : offset + 4;
}

std::int64_t carRecordCount(std::int64_t fileSize, std::int32_t stride)
{
    if (stride <= 0)
        throw std::invalid_argument("record size must be positive");
    // Example with stride 164: 2050 bytes give blocks 1722, quotient 10 and remainder 82, which is
    // exactly half, and the even quotient stays at 10. 2051 bytes give remainder 83, so the result
    // is 11.
    const std::int64_t blocks = fileSize - 2 * std::int64_t(stride);
    // Floor division, then round the remainder half to even.
    std::int64_t quotient = blocks / stride;
    std::int64_t remainder = blocks % stride;
    // A file shorter than two strides makes blocks negative. Example: 200 bytes with stride 164
    // give blocks -128, quotient -1 and remainder 36, so the result is -1, which checkedLayout
    // refuses.
    if (remainder < 0) {
        --quotient;
        remainder += stride;
    }
    const std::int64_t twice = 2 * remainder;
    if (twice > stride || (twice == stride && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

Document parseCar(FileKind kind, std::span<const std::uint8_t> content,
                  const std::filesystem::path &path)
{
    if (content.size() > std::size_t(INT32_MAX))
        throw IoError("File too large", path);
    // The Document is built from bytes already in memory, so no identity is taken here.
    Document document(kind, std::string_view(reinterpret_cast<const char *>(content.data()), content.size()));
    addSlots(document, path);
    return document;
}

void patchCarNames(std::string &content, const Document &document)
{
    const auto size = static_cast<std::int64_t>(content.size());
    // The last record's field is checked first, so a document that does not fit throws before any
    // byte of content changes.
    if (!document.empty())
        nameOffset(document.size(), document.stride, size, {});
    for (std::size_t i = 0; i < document.size(); ++i) {
        const std::int64_t offset = nameOffset(i + 1, document.stride, size, {});
        const auto field = nameField(document.text(i));
        std::memcpy(content.data() + offset, field.data(), field.size());
    }
}

void checkCarLayout(std::span<const std::uint8_t> head, std::int64_t fileSize, const Document &document,
                    const std::filesystem::path &path)
{
    const std::string was(kindLiteral(document.kind));
    // With every probe byte inside the head, it decides as detection does on the whole file.
    if (static_cast<std::int64_t>(head.size()) < std::min<std::int64_t>(fileSize, ProbeOffsets.back() + 1))
        throw std::invalid_argument("the head holds too few bytes");
    const FileKind kind = decideKind(head);
    if (kind != document.kind)
        throw IoError("The file is now of kind " + std::string(kindLiteral(kind)) + ", no longer " + was,
                      path);
    const auto probe = static_cast<std::size_t>(probeOffset(kind));
    // A probe offset beyond the head, possible only for a file shorter than it, counts as a zero
    // byte.
    const std::int32_t stride = carStride(kind, probe < head.size() ? head[probe] : 0);
    if (stride != document.stride)
        throw IoError("The file's record size is now " + std::to_string(stride) + " bytes, no longer "
                          + std::to_string(document.stride),
                      path);
    const std::int64_t count = carRecordCount(fileSize, stride);
    // Names are written back by record offsets, so a different record count refuses the file.
    if (count != static_cast<std::int64_t>(document.size()))
        throw IoError("The file now holds " + std::to_string(count) + " car records, no longer "
                          + std::to_string(document.size()),
                      path);
}

Document readcarindex(const std::filesystem::path &path, const ReadOptions &options)
{
    // Both kinds share readCar and differ only in their probe offset.
    return readCar(path, FileKind::CarIndex, options);
}

void savecarindex(const std::filesystem::path &path, const Document &document)
{
    saveDocument(path, document);
}

Document readcarcyclopedia(const std::filesystem::path &path, const ReadOptions &options)
{
    return readCar(path, FileKind::CarCyclopedia, options);
}

void savecarcyclopedia(const std::filesystem::path &path, const Document &document)
{
    saveDocument(path, document);
}

} // namespace tavro::formats

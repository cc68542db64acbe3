#pragma once

#include "Document.h"
#include "ReadOptions.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace tavro::formats {

/// Most car records a car file may hold.
inline constexpr std::int32_t MaxCarRecords = 99;
/// Size of the name field of a car record, and its offset inside the record.
inline constexpr std::int32_t CarNameSize = 32;
inline constexpr std::int32_t CarNameOffset = 96;

/// The record size of a car file of this kind whose probe byte is the given value
/// (std::invalid_argument for FileKind::Text).
std::int32_t carStride(FileKind kind, std::uint8_t probeByte);

/// The record count for a file size and stride: (size - 2 stride) / stride, half to even
/// (std::invalid_argument for a stride of 0 or less).
std::int64_t carRecordCount(std::int64_t fileSize, std::int32_t stride);

/// The record size and the record count of a car file.
struct CarLayout
{
    std::int32_t stride = 0;
    std::size_t records = 0;
};

/// Runs the reader's checks on a car file of the given car kind from its size and probe byte
/// alone, without reading the names; throws as the reader does.
CarLayout checkcar(const std::filesystem::path &path, FileKind kind, const ReadOptions &options = {});

/// Parses a car file of the given car kind; throws PlausibilityError or IoError.
Document parseCar(FileKind kind, std::span<const std::uint8_t> content,
                  const std::filesystem::path &path = {});

/// Writes the document's names into the name fields of a car file's bytes, in place.
void patchCarNames(std::string &content, const Document &document);

/// Checks that a car file still has the document's kind, record size and record count, so its
/// names go back into the records they came from; head is the file's start (its first 205 bytes
/// or more, or all of it) and fileSize its size. Throws IoError saying what changed.
void checkCarLayout(std::span<const std::uint8_t> head, std::int64_t fileSize, const Document &document,
                    const std::filesystem::path &path = {});

/// Reads a car index file; the document's stride is the file's CarIndexStride.
Document readcarindex(const std::filesystem::path &path, const ReadOptions &options = {});
/// Writes the names into an existing car index file with the document's stride (see saveDocument).
void savecarindex(const std::filesystem::path &path, const Document &document);
/// Reads a car cyclopedia file; the document's stride is the file's CyclopediaStride.
Document readcarcyclopedia(const std::filesystem::path &path, const ReadOptions &options = {});
/// Writes the names into an existing car cyclopedia file with the document's stride (see saveDocument).
void savecarcyclopedia(const std::filesystem::path &path, const Document &document);

} // namespace tavro::formats

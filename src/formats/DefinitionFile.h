#pragma once

#include "Document.h"
#include "ReadOptions.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace tavro::formats {

/// Runs the reader of the given kind on the file.
Document readDocument(const std::filesystem::path &path, FileKind kind, const ReadOptions &options = {});

/// What the reader of a kind takes from a file: its entry count and, for car files, the stride.
struct DocumentOutline
{
    std::size_t entries = 0;
    std::int32_t stride = 0;
};

/// Runs every check of the reader of the given kind on the file without reading its texts;
/// throws as the reader does.
DocumentOutline checkDocument(const std::filesystem::path &path, FileKind kind, const ReadOptions &options = {});

} // namespace tavro::formats

#pragma once

#include "Document.h"

#include <filesystem>

namespace tavro::formats {

/// Runs the reader of the given kind on the file.
Document readDocument(const std::filesystem::path &path, FileKind kind);

} // namespace tavro::formats

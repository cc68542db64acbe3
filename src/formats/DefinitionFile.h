#pragma once

#include "Document.h"

#include <filesystem>

namespace tavro::formats {

/// Runs the reader of the given kind on the file.
Document readDocument(const std::filesystem::path &path, FileKind kind);

/// Runs the writer of the document's kind on the file.
void writeDocument(const std::filesystem::path &path, const Document &document);

} // namespace tavro::formats

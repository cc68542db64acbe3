#pragma once

#include "formats/Document.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace tavro::cli {

/// Writes the document as JSON to out, one entry per line, every text byte one Windows-1252
/// character. The JSON goes out in chunks as it is made, never whole in memory.
void writeDocumentJson(std::ostream &out, const formats::Document &document);

/// Writes the JSON of the text database at the path, the same as writeDocumentJson for the
/// document readtext gives, while the file is read, never whole in memory; throws as
/// streamtext does.
void writeTextDatabaseJson(std::ostream &out, const std::filesystem::path &path);

/// The same JSON as one string.
std::string documentToJson(const formats::Document &document);

/// A byte string as a quoted JSON string, every byte one Windows-1252 character.
std::string jsonStringOfBytes(std::string_view bytes);

} // namespace tavro::cli

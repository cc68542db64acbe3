#pragma once

#include "formats/Document.h"

#include <string>

namespace tavro::cli {

/// The document as JSON, one entry per line, every text byte one Windows-1252 character.
std::string documentToJson(const formats::Document &document);

/// A byte string as a quoted JSON string, every byte one Windows-1252 character.
std::string jsonStringOfBytes(std::string_view bytes);

} // namespace tavro::cli

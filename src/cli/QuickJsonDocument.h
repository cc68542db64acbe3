#pragma once

#include "formats/Document.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tavro::cli {

/// Reads a JSON document of exactly the shape dump writes, fast and whole in memory: a text
/// database of 1 to 9999 entries or a car document of at most 99, with nothing unusual about
/// it. Gives nothing for anything else (malformed JSON, a wrong shape, a character the code
/// page cannot hold, escapes it does not know, a file that cannot be read whole); then
/// documentFromJson decides and says why. What it takes, documentFromJson takes the same.
std::optional<formats::Document> quickDocumentFromJson(std::string_view json);

/// The same for the regular file at the path, of the given size.
std::optional<formats::Document> quickDocumentFromJsonFile(const std::filesystem::path &path,
                                                           std::uint64_t size);

} // namespace tavro::cli

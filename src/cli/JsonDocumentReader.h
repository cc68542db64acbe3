#pragma once

#include "formats/Document.h"

#include <cstdint>
#include <istream>
#include <string_view>

namespace tavro::cli {

/// Most bytes of JSON that import reads: 12 GiB (6 x 2^31). A file the editor opens is
/// smaller than 2^31 bytes, and dump writes each of its bytes as at most six characters
/// (\u0000), so no dump of such a file comes near it, entries and all.
inline constexpr std::uint64_t MaxJsonBytes = std::uint64_t(6) << 31;

/// Parses a JSON document of the shape dump prints, read from in (at most limit bytes), into
/// a document with the bytes of its texts; throws ImportError naming the fault: the line and
/// column of malformed JSON, the entry by its index for a wrong shape.
formats::Document documentFromJson(std::istream &in, std::uint64_t limit = MaxJsonBytes);

/// The same for JSON held in memory.
formats::Document documentFromJson(std::string_view json, std::uint64_t limit = MaxJsonBytes);

} // namespace tavro::cli

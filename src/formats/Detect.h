#pragma once

#include "FileIdentity.h"
#include "FileKind.h"
#include "ReadOptions.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <span>

namespace tavro::formats {

/// Offsets of the five probe bytes that decide a file's kind.
inline constexpr std::array<std::int64_t, 5> ProbeOffsets{0, 164, 168, 200, 204};

/// What detection found: the kind and the file's size in bytes.
struct Detection
{
    FileKind kind = FileKind::Text;
    std::int64_t FileSize = 0;
    /// The file's identity as its size and probe bytes were read.
    FileIdentity identity;
};

/// Decides the kind from the probe bytes of a file's content (bytes past its end count as 0x00).
FileKind decideKind(std::span<const std::uint8_t> content);

/// Opens the file (for reading and writing unless the options say otherwise), takes its size and
/// probe bytes; throws IoError.
Detection detectkind(const std::filesystem::path &path, const ReadOptions &options = {});

} // namespace tavro::formats

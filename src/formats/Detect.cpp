/*
 * Decides a file's kind from five probe bytes. The bytes come either from content already in
 * memory or from reading just those bytes from the file. Both paths leave a probe at zero when the
 * file is too small or the offset lies past its end, then apply the same rule.
 */
#include "formats/Detect.h"

#include "formats/FileHandle.h"

namespace tavro::formats {

namespace {

// Files this small are text databases whatever they hold; none of their bytes is read.
constexpr std::int64_t SmallestProbedSize = 165;

FileKind decideFromProbes(const std::array<std::uint8_t, ProbeOffsets.size()> &probe)
{
    // Offset 0 must hold 0x2D. Nonzero bytes at 164 or 168 then make a car index, which wins over
    // nonzero bytes at 200 or 204; any other pattern is a text database.
    const bool dash = probe[0] == 0x2D;
    if (dash && (probe[1] != 0 || probe[2] != 0))
        return FileKind::CarIndex;
    if (dash && (probe[3] != 0 || probe[4] != 0))
        return FileKind::CarCyclopedia;
    return FileKind::Text;
}

} // namespace

FileKind decideKind(std::span<const std::uint8_t> content)
{
    std::array<std::uint8_t, ProbeOffsets.size()> probe{};
    const auto size = static_cast<std::int64_t>(content.size());
    if (size >= SmallestProbedSize) {
        for (std::size_t i = 0; i < ProbeOffsets.size(); ++i) {
            // Example: a 180-byte file reads offsets 0, 164 and 168, while 200 and 204 stay zero,
            // so it can never be a cyclopedia.
            if (ProbeOffsets[i] < size)
                probe[i] = content[static_cast<std::size_t>(ProbeOffsets[i])];
        }
    }
    return decideFromProbes(probe);
}

Detection detectkind(const std::filesystem::path &path, const ReadOptions &options)
{
    FileHandle file(path, options.mode());
    Detection detection;
    detection.identity = file.identity();
    detection.FileSize = detection.identity.size;
    std::array<std::uint8_t, ProbeOffsets.size()> probe{};
    if (detection.FileSize >= SmallestProbedSize) {
        for (std::size_t i = 0; i < ProbeOffsets.size(); ++i) {
            if (ProbeOffsets[i] < detection.FileSize)
                file.readAt(ProbeOffsets[i], std::span(&probe[i], 1));
        }
    }
    // The identity is taken before the probes and compared after them, so the bytes come from one
    // version of the file; a change throws IoError.
    file.unchangedSince(detection.identity);
    // The file is closed explicitly, so a failing close throws instead of being lost in the
    // destructor.
    file.close();
    // The caller's identity is set only once reading has succeeded.
    if (options.identity)
        *options.identity = detection.identity;
    detection.kind = decideFromProbes(probe);
    return detection;
}

} // namespace tavro::formats

#pragma once

#include <cstdint>

namespace tavro::formats {

/// The signed 32-bit value of four little-endian two's-complement bytes.
inline std::int32_t loadInt32(const std::uint8_t *bytes)
{
    const std::uint32_t value = std::uint32_t(bytes[0]) | (std::uint32_t(bytes[1]) << 8)
                                | (std::uint32_t(bytes[2]) << 16) | (std::uint32_t(bytes[3]) << 24);
    return static_cast<std::int32_t>(value);
}

/// Stores a signed 32-bit value as four little-endian two's-complement bytes.
inline void storeInt32(char *bytes, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
}

} // namespace tavro::formats

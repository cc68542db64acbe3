#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace tavro::editing {

/// The add dialog's reading of its ID field, the platform's integer conversion: leading
/// spaces, an optional '+' or '-', then decimal digits, or hexadecimal digits after '$',
/// 'x', 'X', "0x" or "0X"; nothing else may follow. Decimal values must fit the signed
/// 32-bit range; hexadecimal values must fit 32 bits and are taken as two's complement,
/// so "$FFFFFFFF" is -1. A sign or prefix alone, a blank text or any trailing character
/// (a blank included) is no number.
std::optional<std::int32_t> convertAddId(std::string_view text);

} // namespace tavro::editing

#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavro::interchange {

/// The ID of a translation row: decimal digits with an optional sign, blanks around them
/// allowed; throws TranslationError naming the line when it is not a whole number in the
/// signed 32-bit range.
std::int32_t unitId(std::string_view text, std::size_t line);

} // namespace tavro::interchange

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::editing {

/// The ID held by an ID cell: an optional '-', then decimal digits and nothing else, within
/// the signed 32-bit range; no number otherwise ("", "-", "+5", " 7", "1-2").
std::optional<std::int32_t> parseIdText(std::string_view text);

/// The shortest decimal form of an ID cell's text ("007" to "7", "-0" to "0"), or nothing
/// when parseIdText finds no number in it.
std::optional<std::string> normalizeId(std::string_view text);

/// The decimal text of an ID, as the ID column shows it.
std::string idText(std::int32_t id);

} // namespace tavro::editing

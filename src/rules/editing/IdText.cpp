#include "rules/editing/IdText.h"

#include <charconv>

namespace tavro::editing {

std::optional<std::int32_t> parseIdText(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty())
        return std::nullopt;

    // The magnitude is kept in 64 bits and checked after every digit, so any number of
    // leading zeros is fine and nothing can overflow.
    const std::int64_t limit = negative ? std::int64_t{2147483648} : std::int64_t{2147483647};
    std::int64_t magnitude = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::optional<std::string> normalizeId(std::string_view text)
{
    const auto id = parseIdText(text);
    if (!id)
        return std::nullopt;
    return idText(*id);
}

std::string idText(std::int32_t id)
{
    char buffer[12]; // "-2147483648" is 11 characters
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, id);
    return std::string(buffer, result.ptr);
}

} // namespace tavro::editing

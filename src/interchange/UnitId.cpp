/*
 * Reads a row's ID as a signed 32-bit number. It tries bare digits first, then a general form with
 * blanks and a sign, and throws a TranslationError carrying the row's line when neither fits.
 */
#include "interchange/UnitId.h"

#include "interchange/TranslationError.h"

#include <cstdio>
#include <limits>
#include <string>

namespace tavro::interchange {

std::int32_t unitId(std::string_view text, std::size_t line)
{
    // The common form first: one to nine digits and nothing else.
    if (!text.empty() && text.size() <= 9) {
        std::uint32_t value = 0;
        bool digitsOnly = true;
        for (const char c : text) {
            // A byte below '0' wraps to a huge unsigned value, so the single test against 9
            // rejects bytes on both sides of the digits.
            const auto digit = static_cast<std::uint32_t>(static_cast<unsigned char>(c) - '0');
            digitsOnly = digitsOnly && digit <= 9;
            value = value * 10 + digit; // wraps harmlessly when not all digits
        }
        if (digitsOnly)
            return static_cast<std::int32_t>(value);
    }
    // Only spaces and tabs are stripped, and only at the ends: " -7\t" passes, while "1 2" fails
    // at its inner blank.
    std::string_view digits = text;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
        digits.remove_prefix(1);
    while (!digits.empty() && (digits.back() == ' ' || digits.back() == '\t'))
        digits.remove_suffix(1);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // The magnitude may reach 2^31 for the most negative ID.
    const std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + (negative ? 1 : 0);
    std::int64_t value = 0;
    bool valid = !digits.empty();
    for (const char c : digits) {
        // Stopping as soon as value exceeds limit keeps value * 10 within 64 bits, however many
        // digits follow.
        if (c < '0' || c > '9' || value > limit) {
            valid = false;
            break;
        }
        value = value * 10 + (c - '0');
    }
    if (!valid || value > limit) {
        // The empty test looks at the whole text, so a text of blanks alone is refused as
        // IdNotWholeNumber rather than EmptyId.
        if (text.empty())
            throw TranslationError(TranslationFault::EmptyId, {}, line);
        // Shown on one line, at most 40 bytes of it.
        std::string shown;
        for (const char c : text.substr(0, 40)) {
            if (static_cast<unsigned char>(c) < 0x20) {
                char buffer[8];
                // A control byte such as a tab is shown as "\x09", so the reason stays on one
                // line.
                std::snprintf(buffer, sizeof buffer, "\\x%02X", static_cast<unsigned>(c));
                shown += buffer;
            } else {
                shown += c;
            }
        }
        throw TranslationError(TranslationFault::IdNotWholeNumber, {shown}, line);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace tavro::interchange

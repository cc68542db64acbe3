/*
 * Reads texts for the checks on a translation: which printf conversions they hold, how many line
 * breaks they have and whether they contain a letter. conversionEnd parses one conversion after a
 * '%' and returns its end and argument number. printfConversions walks the text with it.
 */
#include "interchange/Placeholders.h"

#include <algorithm>
#include <optional>

namespace tavro::interchange {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t skipDigits(std::string_view text, std::size_t pos)
{
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

// The end of the conversion starting with the '%' at start, or nothing when none starts there.
// argument receives the argument number of a "%n$" conversion.
std::optional<std::size_t> conversionEnd(std::string_view text, std::size_t start,
                                         std::size_t &argument)
{
    std::size_t pos = start + 1;
    argument = 0;
    const std::size_t digitsEnd = skipDigits(text, pos);
    if (digitsEnd > pos && digitsEnd < text.size() && text[digitsEnd] == '$') {
        // At most nine digits are parsed, so the value stays below 10^9. In "%12$s", argument
        // becomes 12 and parsing resumes at 's'.
        argument = std::stoul(std::string(text.substr(pos, std::min<std::size_t>(digitsEnd - pos, 9))));
        pos = digitsEnd + 1;
    }
    while (pos < text.size() && std::string_view("-+#0'").find(text[pos]) != std::string_view::npos)
        ++pos;
    if (pos < text.size() && text[pos] == '*')
        ++pos;
    else
        pos = skipDigits(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        if (pos < text.size() && text[pos] == '*')
            ++pos;
        else
            pos = skipDigits(text, pos);
    }
    // The two-letter lengths are tried first. Otherwise "%hhd" would stop at its second 'h', which
    // is no conversion letter, and be dropped.
    for (const std::string_view length : {"hh", "ll", "h", "l", "L", "q", "j", "z", "t"}) {
        if (text.substr(pos).starts_with(length)) {
            pos += length.size();
            break;
        }
    }
    // For "%-5d" at position 0, the flag, the width and 'd' give an end of 4.
    if (pos < text.size() && std::string_view("diouxXeEfFgGaAcspn").find(text[pos]) != std::string_view::npos)
        return pos + 1;
    return std::nullopt;
}

} // namespace

std::vector<std::string> printfConversions(std::string_view text)
{
    std::vector<std::pair<std::size_t, std::string>> found;
    bool allNumbered = true;
    for (std::size_t pos = text.find('%'); pos != std::string_view::npos; pos = text.find('%', pos)) {
        // "%%" is passed over whole, so "%%d" yields no conversion.
        if (pos + 1 < text.size() && text[pos + 1] == '%') {
            pos += 2;
            continue;
        }
        std::size_t argument = 0;
        const auto end = conversionEnd(text, pos, argument);
        if (!end) {
            // Only the '%' is stepped over, so in "%y%s" the later "%s" is still found.
            ++pos;
            continue;
        }
        // An argument of 0, whether unnumbered or "%0$s", keeps the whole list in text order.
        allNumbered = allNumbered && argument != 0;
        found.emplace_back(argument, std::string(text.substr(pos, *end - pos)));
        pos = *end;
    }
    // The sort is stable, so repeats such as "%1$s %1$d" keep their text order.
    if (allNumbered)
        std::stable_sort(found.begin(), found.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<std::string> conversions;
    conversions.reserve(found.size());
    for (auto &entry : found)
        conversions.push_back(std::move(entry.second));
    return conversions;
}

std::size_t lineBreakCount(std::string_view text)
{
    // Every LF, and every CR that no LF follows; each found with the library's byte search.
    std::size_t count = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1))
        ++count;
    for (std::size_t at = text.find('\r'); at != std::string_view::npos; at = text.find('\r', at + 1)) {
        // A CRLF was counted by the LF pass, so its CR is skipped. "a\r\nb\rc\n" gives 2 + 1 = 3.
        if (at + 1 == text.size() || text[at + 1] != '\n')
            ++count;
    }
    return count;
}

bool hasLetter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'))
            return true;
        // The bytes 0xC0 to 0xFF are all letters except 0xD7 and 0xF7.
        if (b >= 0xC0)
            return b != 0xD7 && b != 0xF7; // × and ÷
        switch (b) {
        case 0x83: case 0x8A: case 0x8C: case 0x8E: case 0x9A: case 0x9C: case 0x9E: case 0x9F:
        case 0xAA: case 0xB5: case 0xBA:
            return true;
        default:
            return false;
        }
    });
}

} // namespace tavro::interchange

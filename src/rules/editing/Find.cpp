/*
 * Finds entries for the find dialog by text, by row number or by ID, and findEntry picks the
 * search by field. Text search starts next to the current entry and never wraps around. Row
 * numbers are 1-based as shown, and the index returned is 0-based. ID search runs only on
 * documents of the text kind.
 */
#include "rules/editing/Find.h"

#include <algorithm>
#include <charconv>

namespace tavro::editing {

namespace {

char lowerAsciiLetter(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

bool containsFoldingAsciiLetters(std::string_view text, std::string_view needle)
{
    // Only A to Z fold, so bytes above 127 must match exactly. The needle.empty() test is needed
    // because std::search returns text.begin() for an empty needle, which equals end() when the
    // text is empty too.
    const auto it = std::search(text.begin(), text.end(), needle.begin(), needle.end(),
                                [](char a, char b) { return lowerAsciiLetter(a) == lowerAsciiLetter(b); });
    return it != text.end() || needle.empty();
}

std::optional<std::size_t> findText(const formats::Document &entries, std::string_view needle,
                                    std::size_t currentIndex, FindDirection direction)
{
    if (needle.empty())
        return std::nullopt;
    const std::size_t count = entries.size();
    if (direction == FindDirection::Down) {
        if (currentIndex >= count)
            return std::nullopt;
        // Down starts after currentIndex; with 5 entries and currentIndex 4, nothing is searched.
        for (std::size_t i = currentIndex + 1; i < count; ++i) {
            if (containsFoldingAsciiLetters(entries.text(i), needle))
                return i;
        }
    } else {
        // Up starts just before currentIndex, and an index past the end is clamped, so the last
        // entry is searched first; testing i-- > 0 stops at 0 without unsigned wrap-around.
        for (std::size_t i = std::min(currentIndex, count); i-- > 0;) {
            if (containsFoldingAsciiLetters(entries.text(i), needle))
                return i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> findNumber(std::size_t entryCount, std::string_view needle)
{
    // Only the shortest decimal form of 1 to entryCount equals a number cell: no sign, no
    // leading zero, nothing else.
    if (needle.empty() || needle.front() == '0')
        return std::nullopt;
    std::size_t number = 0;
    // from_chars accepts no sign and fails on overflow; the ptr test refuses trailing characters.
    // With 10 entries, "3" gives index 2.
    const auto result = std::from_chars(needle.data(), needle.data() + needle.size(), number);
    if (result.ec != std::errc{} || result.ptr != needle.data() + needle.size())
        return std::nullopt;
    if (number < 1 || number > entryCount)
        return std::nullopt;
    return number - 1;
}

std::optional<std::size_t> findId(const formats::Document &entries, std::string_view needle)
{
    // "-2147483648" has 11 characters, the longest any ID prints, so longer needles cannot match.
    // The 12-byte buffer holds any 32-bit ID, and the match is exact text, so "042" never finds
    // 42.
    if (needle.empty() || needle.size() > 11)
        return std::nullopt;
    char buffer[12];
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, entries.id(i));
        if (std::string_view(buffer, static_cast<std::size_t>(result.ptr - buffer)) == needle)
            return i;
    }
    return std::nullopt;
}

std::optional<std::size_t> findEntry(const formats::Document &document, FindField field,
                                     std::string_view needle, std::size_t currentIndex,
                                     FindDirection direction)
{
    switch (field) {
    case FindField::Text:
        return findText(document, needle, currentIndex, direction);
    case FindField::Number:
        return findNumber(document.size(), needle);
    case FindField::Id:
        if (document.kind != formats::FileKind::Text)
            return std::nullopt;
        return findId(document, needle);
    }
    return std::nullopt;
}

} // namespace tavro::editing

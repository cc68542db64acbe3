#include "rules/editing/LineBreaks.h"

#include <algorithm>
#include <cstring>

namespace tavro::editing {

namespace {

// Length of the line break at pos (0 when there is none): 2 for CRLF, 1 for LF or CR.
std::size_t breakAt(std::string_view text, std::size_t pos)
{
    if (text[pos] == '\n')
        return 1;
    if (text[pos] != '\r')
        return 0;
    return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

// Calls piece(bytes) for each run without a line break and lineBreak(bytes) for each break.
template <typename Piece, typename Break>
void walkLines(std::string_view text, Piece &&piece, Break &&lineBreak)
{
    std::size_t start = 0;
    for (std::size_t pos = text.find_first_of("\r\n"); pos != std::string_view::npos;
         pos = text.find_first_of("\r\n", start)) {
        piece(text.substr(start, pos - start));
        const std::size_t length = breakAt(text, pos);
        lineBreak(text.substr(pos, length));
        start = pos + length;
    }
    piece(text.substr(start));
}

// The byte offset in text after the first count joined characters (a CRLF is one).
std::size_t offsetFromFront(std::string_view text, std::size_t count)
{
    std::size_t pos = 0;
    for (; count > 0 && pos < text.size(); --count)
        pos += std::max<std::size_t>(breakAt(text, pos), 1);
    return pos;
}

// The byte offset in text before the last count joined characters.
std::size_t offsetFromBack(std::string_view text, std::size_t count)
{
    std::size_t pos = text.size();
    for (; count > 0 && pos > 0; --count)
        pos -= pos >= 2 && text[pos - 2] == '\r' && text[pos - 1] == '\n' ? 2 : 1;
    return pos;
}

} // namespace

std::string_view firstLineBreak(std::string_view text)
{
    const std::size_t pos = text.find_first_of("\r\n");
    return pos == std::string_view::npos ? std::string_view() : text.substr(pos, breakAt(text, pos));
}

std::string_view documentLineBreak(const formats::Document &document)
{
    for (std::size_t i = 0; i < document.size(); ++i) {
        const std::string_view found = firstLineBreak(document.text(i));
        if (!found.empty())
            return found;
    }
    return DefaultLineBreak;
}

bool hasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

std::string markedLines(std::string_view text, std::string_view marker)
{
    std::string out;
    out.reserve(text.size());
    walkLines(text, [&](std::string_view piece) { out.append(piece); },
              [&](std::string_view) { out.append(marker); });
    return out;
}

std::string joinedLines(std::string_view text)
{
    return markedLines(text, "\n");
}

std::string withLineBreaks(std::string_view original, std::string_view edited, std::string_view lineBreak)
{
    const std::string joined = joinedLines(original);
    if (joined == edited)
        return std::string(original);
    // The edit is what lies between the longest common start and end of the joined texts.
    const std::size_t shorter = std::min(joined.size(), edited.size());
    std::size_t prefix = 0;
    while (prefix < shorter && joined[prefix] == edited[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < shorter - prefix
           && joined[joined.size() - 1 - suffix] == edited[edited.size() - 1 - suffix])
        ++suffix;

    const std::size_t keptFront = offsetFromFront(original, prefix);
    const std::size_t keptBack = offsetFromBack(original, suffix);
    std::string out(original.substr(0, keptFront));
    const std::string_view typed = edited.substr(prefix, edited.size() - prefix - suffix);
    walkLines(typed, [&](std::string_view piece) { out.append(piece); },
              [&](std::string_view) { out.append(lineBreak); });
    out.append(original.substr(keptBack));
    return out;
}

} // namespace tavro::editing

#pragma once

#include "formats/Document.h"

#include <string>
#include <string_view>

namespace tavro::editing {

/// The line break written where a document has none yet to follow.
inline constexpr std::string_view DefaultLineBreak = "\n";

/// The first line break of a text (CRLF, LF or a lone CR), empty when it has none.
std::string_view firstLineBreak(std::string_view text);

/// The line break new lines of a document take: the first one in its texts, else
/// DefaultLineBreak.
std::string_view documentLineBreak(const formats::Document &document);

/// True when the text holds a line break.
bool hasLineBreak(std::string_view text);

/// The text with each line break (CRLF, LF or a lone CR) as one LF, as an editor of lines
/// holds it.
std::string joinedLines(std::string_view text);

/// The text with each line break replaced by marker.
std::string markedLines(std::string_view text, std::string_view marker);

/// The bytes of original after its joined lines were edited into edited (line breaks as LF):
/// the part the edit left alone keeps its bytes, line breaks included; the lines typed in
/// between take lineBreak. An edit that changed nothing gives original back.
std::string withLineBreaks(std::string_view original, std::string_view edited, std::string_view lineBreak);

} // namespace tavro::editing

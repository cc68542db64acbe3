#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tavro::interchange {

/// Appends the UTF-8 form of text bytes, each byte one Windows-1252 character (the five
/// undefined bytes become U+0081, U+008D, U+008F, U+0090 and U+009D).
void appendUtf8Text(std::string &out, std::string_view bytes);

/// The text bytes of UTF-8 text read from a translation; throws TranslationError naming the
/// line and the field (for example "target") when it is not UTF-8 or holds a character that
/// Windows-1252 cannot hold.
std::string textBytes(std::string_view utf8, std::size_t line, std::string_view field);

/// The room beyond utf8.size() bytes that writeTextBytes and writeTextBytesOrMarks need.
inline constexpr std::size_t TextBytesSlack = 16;

/// The same written at to, which has room for utf8.size() + TextBytesSlack bytes; returns the end.
char *writeTextBytes(char *to, std::string_view utf8, std::size_t line, std::string_view field);

/// The text bytes of UTF-8 text, with '?' for each character Windows-1252 cannot hold and each
/// malformed byte; for texts that are only shown, such as a translation's source.
std::string textBytesOrMarks(std::string_view utf8);
/// The same written at to, which has room for utf8.size() + TextBytesSlack bytes; returns the end.
char *writeTextBytesOrMarks(char *to, std::string_view utf8);

/// "U+4E2D" for a character.
std::string codePointName(char32_t character);

} // namespace tavro::interchange

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::formats {

/// The character of a Windows-1252 byte; the five undefined bytes map to U+0081, U+008D,
/// U+008F, U+0090 and U+009D so that every byte string round-trips.
char32_t cp1252ToUnicode(std::uint8_t byte);

/// The Windows-1252 byte of a character, or nothing when the code page cannot hold it.
std::optional<std::uint8_t> unicodeToCp1252(char32_t character);

/// The byte's upper case by the code page's simple upper-case mapping (ä to Ä, ÿ to Ÿ;
/// ß and µ stay).
std::uint8_t cp1252Upper(std::uint8_t byte);

/// Appends the UTF-8 form of a character (at most U+10FFFF) to out.
void appendUtf8(std::string &out, char32_t character);

/// Decodes the UTF-8 character at pos (below text.size()) and moves pos past it; nothing,
/// with pos unmoved, for a malformed sequence (truncated, overlong, a surrogate or beyond U+10FFFF).
std::optional<char32_t> decodeUtf8(std::string_view text, std::size_t &pos);

/// Bytes to UTF-8 text.
std::string cp1252ToUtf8(std::string_view bytes);

/// UTF-8 text to bytes; nothing when the text is not valid UTF-8 or holds a character the
/// code page cannot hold (then *badIndex is the index of that character, counted in characters).
std::optional<std::string> utf8ToCp1252(std::string_view utf8, std::size_t *badIndex = nullptr);

/// The same conversion over the text itself; false (the text then undefined) where
/// utf8ToCp1252 gives nothing, with the character that failed (U+FFFD for malformed UTF-8).
bool utf8ToCp1252InPlace(std::string &text, std::size_t *badIndex = nullptr,
                         char32_t *badCharacter = nullptr);

} // namespace tavro::formats

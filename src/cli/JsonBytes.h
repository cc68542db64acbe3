#pragma once

#include <cstddef>
#include <string_view>

namespace tavro::cli {

/// The longest JSON form of one byte ("\u0000").
inline constexpr std::size_t LongestJsonForm = 6;

/// The room writeJsonBytes needs at out for a given number of bytes: the longest form for
/// each, and eight more.
constexpr std::size_t jsonBytesRoom(std::size_t bytes)
{
    return LongestJsonForm * bytes + 8;
}

/// Writes the bytes as the inside of a JSON string at out, every byte one Windows-1252
/// character: printable ASCII but the quote and the backslash as itself, the control
/// characters (C0, DEL and C1) escaped, everything else as UTF-8. out has
/// jsonBytesRoom(bytes.size()) bytes of room; returns the end of what was written. Uses vector
/// instructions where the processor has them.
char *writeJsonBytes(std::string_view bytes, char *out);

/// The same, one byte at a time.
char *writeJsonBytesBytewise(std::string_view bytes, char *out);

} // namespace tavro::cli

#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::interchange {

/// The printf-style conversions of a text as written, such as "%s", "%-5d", "%5.2f",
/// "%1$s" or "%lu"; "%%" is text, as is a '%' that starts no conversion (flags - + # 0 and
/// ', a width and a precision as digits or *, the lengths hh h l ll L q j z t, then one of
/// d i o u x X e E f F g G a A c s p n). When every conversion names its argument (%1$s),
/// they come in argument order, since a translation may reorder those.
std::vector<std::string> printfConversions(std::string_view text);

/// The line breaks of a text: CRLF, LF and a lone CR each count once.
std::size_t lineBreakCount(std::string_view text);

/// Whether a text holds a letter of Windows-1252 (A-Z, a-z, the accented letters, Š Œ Ž š œ
/// ž Ÿ ƒ ª µ º).
bool hasLetter(std::string_view text);

} // namespace tavro::interchange

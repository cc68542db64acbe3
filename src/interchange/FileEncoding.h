#pragma once

#include <string_view>

namespace tavro::interchange {

/// Refuses, with a TranslationError that names the encoding and asks for UTF-8, the first
/// bytes of a file that is UTF-16 or UTF-32 (by its byte order mark, or by the zero bytes
/// such text has around its first letters) or that begins with a zero byte, which no UTF-8
/// text does. Any other start, a UTF-8 byte order mark included, passes.
void checkUtf8Start(std::string_view start);

} // namespace tavro::interchange

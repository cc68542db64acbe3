#pragma once

#include <cstddef>
#include <string_view>

namespace tavro::interchange {

/// Goes through PO text once, as gettext's reader will, before that reader sees it, for what
/// the reader would take silently or not at all the same way everywhere. Throws
/// TranslationError with the line for a zero byte; a string holding a 0x04 byte, or an escape
/// of 0x00 or 0x04 (`\0`, `\000`, `\x0`, `\400`, ...), which the reader would cut the string at
/// or take for the msgctxt separator; a domain line naming a domain other than the default
/// "messages", whose entries the reader keeps apart; and a header entry whose charset is not
/// UTF-8 (see checkPoCharset).
void scanPoText(std::string_view text);

/// Throws TranslationError (with line) when the msgstr of a header entry names a charset in
/// its Content-Type field other than UTF-8 (in any letter case, with or without the hyphen),
/// ASCII, or the template's placeholder CHARSET; none named counts as UTF-8.
void checkPoCharset(std::string_view header, std::size_t line);

} // namespace tavro::interchange

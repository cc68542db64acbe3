#pragma once

#include <cstddef>
#include <string_view>

namespace tavro::editing {

/// The most characters the ID cell editor holds.
inline constexpr std::size_t idEditorMaxLength = 8;

/// True for the characters that may be typed into the ID cell editor: the digits 0 to 9.
bool isIdEditorCharacter(char32_t character);

/// Whether the ID cell editor takes a paste that would leave result in it (the pasted text is
/// part of result, so its own limit follows): at most idEditorMaxLength characters, not
/// empty, digits only but for one '-' in front. A lone "-" passes here; the ID check refuses
/// it when editing ends.
bool idPasteAllowed(std::u32string_view result);

} // namespace tavro::editing

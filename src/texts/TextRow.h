#pragma once

#include "texts/UiTexts.h"

#include <span>

namespace tavro::texts {

/// One text in the three languages; the source is UTF-8 and every non-ASCII letter is a
/// character of Windows-1252.
struct TextRow
{
    QString UiTexts::*field;
    const char16_t *de, *en, *fr;
};

/// Sets each row's field to the row's text in the language.
void setRows(UiTexts &texts, Language language, std::span<const TextRow> rows);

} // namespace tavro::texts

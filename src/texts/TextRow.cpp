/*
 * Copies one language column of a table of three-language texts into the UiTexts fields that each
 * row points to. Any language other than German or French reads the English column.
 */
#include "texts/TextRow.h"

namespace tavro::texts {

void setRows(UiTexts &texts, Language language, std::span<const TextRow> rows)
{
    for (const TextRow &row : rows) {
        const char16_t *text = language == Language::German   ? row.de
                               : language == Language::French ? row.fr
                                                              : row.en;
        texts.*row.field = QString::fromUtf16(text);
    }
}

} // namespace tavro::texts

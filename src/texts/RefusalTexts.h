#pragma once

#include "texts/UiTexts.h"

#include <QString>

namespace tavro::interchange {
class TranslationError;
}

namespace tavro::texts {

/// The detail line of a refused translation in a language: its reason, preceded by
/// "line N: " in that language when the refusal is about one row.
QString refusalDetail(const interchange::TranslationError &error, Language language);

} // namespace tavro::texts

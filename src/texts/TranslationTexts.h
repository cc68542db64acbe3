#pragma once

#include "texts/UiTexts.h"

namespace tavro::texts {

/// Fills the texts of the Translation menu and its commands for a language.
void setTranslationTexts(UiTexts &texts, Language language);

} // namespace tavro::texts

#pragma once

#include "texts/UiTexts.h"

namespace tavro::texts {

/// Fills the texts of reloading, the recent files and the file changed on disk for a language.
void setFileTexts(UiTexts &texts, Language language);

} // namespace tavro::texts

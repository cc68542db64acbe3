#pragma once

#include <QLocale>

namespace tavro::texts {

/// The system's default language identifier as Windows numbers it, for a locale:
/// German (Germany) 1031, English (United States) 1033, French (France) 1036,
/// and another identifier for every other locale.
int langIdForLocale(const QLocale &locale);

/// The identifier of the system's language: on Windows the user interface language, elsewhere
/// the locale Qt reports as the system's.
int systemDefaultLangId();

} // namespace tavro::texts

#pragma once

#include "UiTexts.h"

#include <QDateTime>
#include <QString>

namespace tavro::texts {

/// The status bar clock text: one blank, the short date and, unless the time is
/// 00:00:00, a blank and the long time, in the fixed formats of the language's locale.
QString clockText(const QDateTime &now, Language language);

} // namespace tavro::texts

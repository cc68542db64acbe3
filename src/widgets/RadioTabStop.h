#pragma once

#include <QList>

class QAbstractButton;

namespace tavro::widgets {

/// Makes Tab into a group of radio buttons land on the chosen one, as the system's dialogs
/// do, so that Tab then Space never changes the choice: only the chosen button (or, while
/// none is chosen, every one) takes the focus by Tab. Qt itself keeps the Tab stop on the
/// button that last had the focus, the first one before any had it; here the Tab stop comes
/// back to the chosen one whenever the focus leaves the group's buttons or the choice changes.
void tabStopOnChosen(const QList<QAbstractButton *> &group);

} // namespace tavro::widgets

#include "app/DialogPlacement.h"

#include <algorithm>

namespace tavro::app {

QPoint centredOn(const QRect &mainFrame, const QSize &dialogFrame, const QRect &desktop)
{
    // Integer division truncates toward zero, also for a dialog wider than the window.
    const int left = mainFrame.left() + (mainFrame.width() - dialogFrame.width()) / 2;
    const int top = mainFrame.top() + (mainFrame.height() - dialogFrame.height()) / 2;
    return {std::max(left, desktop.left()), std::max(top, desktop.top())};
}

} // namespace tavro::app

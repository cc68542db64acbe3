#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tavro::app {

/// Top-left corner that centres a dialog's outer frame on the main window's outer frame
/// (each half truncated toward zero), kept not left of and not above the desktop.
QPoint centredOn(const QRect &mainFrame, const QSize &dialogFrame, const QRect &desktop);

} // namespace tavro::app

#pragma once

class QWidget;

namespace tavro::widgets {

/// The width a control needs to show its caption whole at its font and style: the size hint
/// of a label or button, the minimum size hint of a group box (its title); 0 without a caption.
int captionWidth(const QWidget &control);

/// The layout's width for a control, grown where its caption needs more.
int fittedWidth(const QWidget &control, int layoutWidth);

} // namespace tavro::widgets

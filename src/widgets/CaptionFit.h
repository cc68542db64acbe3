#pragma once

class QLineEdit;
class QString;
class QWidget;

namespace tavro::widgets {

/// The width a control needs to show its caption whole at its font and style: the size hint
/// of a label or button, the minimum size hint of a group box (its title); 0 without a caption.
int captionWidth(const QWidget &control);

/// The layout's width for a control, grown where its caption needs more.
int fittedWidth(const QWidget &control, int layoutWidth);

/// The layout's width for a line edit, grown where the widest text it must show whole
/// (such as "99999999") needs more at its font and style.
int fittedFieldWidth(const QLineEdit &field, const QString &widest, int layoutWidth);

/// The layout's width for a dialog, grown where the title bar needs more to show its title
/// whole beside the close box, at the system's title font.
int fittedTitleWidth(const QString &title, int layoutWidth);

} // namespace tavro::widgets

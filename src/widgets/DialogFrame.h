#pragma once

#include <QDialog>
#include <QString>

namespace tavro::widgets {

/// Window flags of the dialogs: a fixed frame whose title bar has only the close
/// box, kept on top of the other windows.
Qt::WindowFlags dialogFrameFlags();

/// Names a dialog and gives it the shared frame: non-modal, a fixed client size and the
/// system's UI font at the 8 points the layouts were drawn for.
void setUpDialogFrame(QDialog &dialog, const char *name, int width, int height);

/// Creates a named child widget at a fixed place and size.
template <typename Widget>
Widget *place(QWidget *parent, const char *name, int x, int y, int width, int height)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

} // namespace tavro::widgets

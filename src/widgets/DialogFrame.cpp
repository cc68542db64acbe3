/*
 * Window flags and a setup shared by the dialogs: a fixed, non-modal frame with the application
 * font at a set size.
 */
#include "widgets/DialogFrame.h"

#include <QApplication>
#include <QFont>

namespace tavro::widgets {

Qt::WindowFlags dialogFrameFlags()
{
    return Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
           | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;
}

void setUpDialogFrame(QDialog &dialog, const char *name, int width, int height)
{
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setModal(false);
    dialog.setFixedSize(width, height);
    QFont font = QApplication::font();
    // Only the point size changes; the family and other attributes stay the application's.
    font.setPointSize(8);
    dialog.setFont(font);
}

} // namespace tavro::widgets

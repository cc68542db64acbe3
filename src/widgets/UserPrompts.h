#pragma once

#include <QMessageBox>
#include <QString>

class QFileDialog;
class QWidget;

namespace tavro::widgets {

/// Every message box and file dialog of the editor goes through this interface, so that
/// tests can answer them while they drive the real windows.
class UserPrompts
{
public:
    virtual ~UserPrompts() = default;

    /// Shows a message box with one icon and the given buttons; returns the button chosen.
    virtual QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                                const QString &caption, const QString &text,
                                                QMessageBox::StandardButtons buttons) = 0;

    /// Runs a configured open or save dialog; returns the chosen path, empty when cancelled.
    virtual QString chooseFile(QFileDialog &dialog) = 0;
};

} // namespace tavro::widgets

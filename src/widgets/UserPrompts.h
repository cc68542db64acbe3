#pragma once

#include <QList>
#include <QMessageBox>
#include <QString>

#include <utility>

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

    /// Captions for a box's buttons in place of their standard ones.
    using ButtonTexts = QList<std::pair<QMessageBox::StandardButton, QString>>;

    /// As message(), with the buttons given captions of their own that say what each does
    /// here. Without its own implementation, the buttons keep their standard captions.
    virtual QMessageBox::StandardButton choice(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                               const QString &text, const ButtonTexts &buttons)
    {
        QMessageBox::StandardButtons standard;
        for (const auto &button : buttons)
            standard |= button.first;
        return message(parent, icon, caption, text, standard);
    }

    /// Runs a configured open or save dialog; returns the chosen path, empty when cancelled.
    virtual QString chooseFile(QFileDialog &dialog) = 0;
};

} // namespace tavro::widgets

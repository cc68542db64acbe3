#pragma once

#include "widgets/UserPrompts.h"

namespace tavro::app {

/// The prompts a user sees: real QMessageBox and QFileDialog windows, kept on top while a
/// dialog that stays on top is shown, so that they always come in front of it.
class DialogPrompts : public widgets::UserPrompts
{
public:
    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                        const QString &caption, const QString &text,
                                        QMessageBox::StandardButtons buttons) override;
    QMessageBox::StandardButton choice(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                       const QString &text, const ButtonTexts &buttons) override;
    QString chooseFile(QFileDialog &dialog) override;

private:
    /// Runs the box; the button chosen, closing it counting as its escape button.
    static QMessageBox::StandardButton answer(QMessageBox &box, QMessageBox::StandardButtons buttons);
};

} // namespace tavro::app

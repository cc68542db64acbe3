#pragma once

#include "widgets/UserPrompts.h"

namespace tavro::app {

/// The prompts a user sees: real QMessageBox and QFileDialog windows.
class DialogPrompts : public widgets::UserPrompts
{
public:
    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                        const QString &caption, const QString &text,
                                        QMessageBox::StandardButtons buttons) override;
    QString chooseFile(QFileDialog &dialog) override;
};

} // namespace tavro::app

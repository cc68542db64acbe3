#pragma once

#include "widgets/UserPrompts.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace tavro::test {

/// A message box as the window asked for it.
struct AskedMessage
{
    QMessageBox::Icon icon;
    QString caption;
    QString text;
    QMessageBox::StandardButtons buttons;
    /// The captions the buttons got in place of their standard ones, in order.
    QStringList buttonTexts;
};

/// Answers message boxes and file dialogs from scripts and records what was asked.
/// Boxes with a single OK button are answered OK without a script.
class ScriptedPrompts : public widgets::UserPrompts
{
public:
    QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                        const QString &caption, const QString &text,
                                        QMessageBox::StandardButtons buttons) override;
    QMessageBox::StandardButton choice(QWidget *parent, QMessageBox::Icon icon, const QString &caption,
                                       const QString &text, const ButtonTexts &buttons) override;
    QString chooseFile(QFileDialog &dialog) override;

    /// Answers for the next boxes that have more than an OK button.
    QList<QMessageBox::StandardButton> answers;
    /// Paths for the next file dialogs; an empty path cancels the dialog.
    QStringList files;

    QList<AskedMessage> messages;
    /// Every prompt in order: "message:<caption>" or "file:<dialog objectName>".
    QStringList log;
    /// Prompts that came without a scripted answer.
    int unexpected = 0;
    /// Runs while a message box would be open.
    std::function<void(const AskedMessage &)> whileShown;

private:
    QMessageBox::StandardButton ask(const AskedMessage &asked);
};

} // namespace tavro::test

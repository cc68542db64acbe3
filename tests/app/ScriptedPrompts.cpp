/*
 * Implements UserPrompts for tests: message boxes and file dialogs are answered from queues filled
 * in advance, and every prompt is recorded. message and choice both build an AskedMessage and pass
 * it to ask. ask stores it, logs the caption and runs the whileShown hook. It answers a box whose
 * only button is OK with Ok and takes every other answer from the front of answers. chooseFile
 * logs the dialog and takes the next path. A prompt with no answer left increments unexpected and
 * gets Cancel or an empty path.
 */
#include "ScriptedPrompts.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QSettings>
#include <QTemporaryDir>

namespace tavro::test {

namespace {

// Every test program that answers the windows' prompts keeps the editor's settings (the
// recent files) in a folder of its own, removed at its end, never in the user's.
void useTemporarySettings()
{
    // Static, so the folder is created on the first call, lives until the program exits, and is
    // removed then.
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
}
// Runs once the QCoreApplication is constructed, before any test touches QSettings.
Q_COREAPP_STARTUP_FUNCTION(useTemporarySettings)

} // namespace

QMessageBox::StandardButton ScriptedPrompts::message(QWidget *, QMessageBox::Icon icon,
                                                     const QString &caption, const QString &text,
                                                     QMessageBox::StandardButtons buttons)
{
    return ask({icon, caption, text, buttons, {}});
}

QMessageBox::StandardButton ScriptedPrompts::choice(QWidget *, QMessageBox::Icon icon, const QString &caption,
                                                    const QString &text, const ButtonTexts &buttons)
{
    AskedMessage asked{icon, caption, text, {}, {}};
    // For example, {Yes, "Save"} and {No, "Discard"} give the buttons Yes|No and the texts
    // ["Save", "Discard"], in the order they were given.
    for (const auto &[button, label] : buttons) {
        asked.buttons |= button;
        asked.buttonTexts << label;
    }
    return ask(asked);
}

QMessageBox::StandardButton ScriptedPrompts::ask(const AskedMessage &asked)
{
    messages.append(asked);
    log.append(QStringLiteral("message:") + asked.caption);
    // The hook sees the stored copy before an answer is chosen, like code that runs while a real
    // box is open.
    if (whileShown)
        whileShown(messages.back());
    const QMessageBox::StandardButtons buttons = asked.buttons;
    // Only a box whose only button is OK is answered without a script; Ok|Cancel still takes a
    // scripted answer.
    if (buttons == QMessageBox::Ok)
        return QMessageBox::Ok;
    if (answers.isEmpty()) {
        ++unexpected;
        return QMessageBox::Cancel;
    }
    // Answers are used first in, first out, one per box.
    return answers.takeFirst();
}

QString ScriptedPrompts::chooseFile(QFileDialog &dialog)
{
    log.append(QStringLiteral("file:") + dialog.objectName());
    // Running out of paths also returns an empty path, which cancels like a scripted empty path
    // but counts as unexpected.
    if (files.isEmpty()) {
        ++unexpected;
        return {};
    }
    return files.takeFirst();
}

} // namespace tavro::test

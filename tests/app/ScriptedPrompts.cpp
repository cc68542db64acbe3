#include "ScriptedPrompts.h"

#include <QFileDialog>

namespace tavro::test {

QMessageBox::StandardButton ScriptedPrompts::message(QWidget *, QMessageBox::Icon icon,
                                                     const QString &caption, const QString &text,
                                                     QMessageBox::StandardButtons buttons)
{
    messages.append({icon, caption, text, buttons});
    log.append(QStringLiteral("message:") + caption);
    if (whileShown)
        whileShown(messages.back());
    if (buttons == QMessageBox::Ok)
        return QMessageBox::Ok;
    if (answers.isEmpty()) {
        ++unexpected;
        return QMessageBox::Cancel;
    }
    return answers.takeFirst();
}

QString ScriptedPrompts::chooseFile(QFileDialog &dialog)
{
    log.append(QStringLiteral("file:") + dialog.objectName());
    if (files.isEmpty()) {
        ++unexpected;
        return {};
    }
    return files.takeFirst();
}

} // namespace tavro::test

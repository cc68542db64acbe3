#include "app/DialogPrompts.h"

#include <QFileDialog>

namespace tavro::app {

QMessageBox::StandardButton DialogPrompts::message(QWidget *parent, QMessageBox::Icon icon,
                                                   const QString &caption, const QString &text,
                                                   QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    box.exec();
    const QMessageBox::StandardButton chosen = box.standardButton(box.clickedButton());
    // Closing a box by its close box or Escape counts as its escape button.
    if (chosen == QMessageBox::NoButton)
        return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok;
    return chosen;
}

QString DialogPrompts::chooseFile(QFileDialog &dialog)
{
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty())
        return {};
    // The dialog offers the last chosen name again next time.
    dialog.selectFile(files.first());
    return files.first();
}

} // namespace tavro::app

#include "app/DialogPrompts.h"

#include <QFileDialog>
#include <QPushButton>

namespace tavro::app {

QMessageBox::StandardButton DialogPrompts::message(QWidget *parent, QMessageBox::Icon icon,
                                                   const QString &caption, const QString &text,
                                                   QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, caption, text, buttons, parent);
    return answer(box, buttons);
}

QMessageBox::StandardButton DialogPrompts::choice(QWidget *parent, QMessageBox::Icon icon,
                                                  const QString &caption, const QString &text,
                                                  const ButtonTexts &buttons)
{
    QMessageBox::StandardButtons standard;
    for (const auto &button : buttons)
        standard |= button.first;
    QMessageBox box(icon, caption, text, standard, parent);
    for (const auto &[button, label] : buttons)
        box.button(button)->setText(label);
    return answer(box, standard);
}

QMessageBox::StandardButton DialogPrompts::answer(QMessageBox &box, QMessageBox::StandardButtons buttons)
{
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

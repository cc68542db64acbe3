#include "app/DialogPrompts.h"

#include <QApplication>
#include <QFileDialog>
#include <QPushButton>

#include <algorithm>

namespace tavro::app {

namespace {

// True while a window that stays on top of the others is shown (the find and replace or the
// add dialog): a box or file dialog opened now must stay on top too, or it opens behind it
// and the program looks frozen.
bool windowOnTopShown()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [](const QWidget *window) {
        return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

} // namespace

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
    box.setWindowFlag(Qt::WindowStaysOnTopHint, windowOnTopShown());
    box.exec();
    const QMessageBox::StandardButton chosen = box.standardButton(box.clickedButton());
    // Closing a box by its close box or Escape counts as its escape button.
    if (chosen == QMessageBox::NoButton)
        return buttons.testFlag(QMessageBox::Cancel) ? QMessageBox::Cancel : QMessageBox::Ok;
    return chosen;
}

QString DialogPrompts::chooseFile(QFileDialog &dialog)
{
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint, windowOnTopShown());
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

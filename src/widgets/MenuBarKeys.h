#pragma once

#include <QObject>

class QMenuBar;

namespace tavro::widgets {

/// Makes a menu bar reachable from the keyboard on every platform and style, as on Windows:
/// Alt pressed and released alone, or F10, selects the menu bar with its first menu
/// highlighted; the arrow keys move, Enter opens a menu or chooses, Escape leaves and gives
/// the focus back. Alt with a letter still reaches the mnemonics. Lives as the menu bar's child.
class MenuBarKeys : public QObject
{
public:
    explicit MenuBarKeys(QMenuBar &menuBar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void toggleMenuBar();

    QMenuBar &m_menuBar;
};

} // namespace tavro::widgets

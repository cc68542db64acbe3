#include "widgets/MenuBarKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

namespace tavro::widgets {

namespace {

// The application's style with the menu bar's keyboard navigation switched on, which some
// styles leave off, and its selected menu shown while the keyboard is on the menu bar: styles
// such as Fusion draw a menu title highlighted only while its menu is open.
class KeyboardMenuBarStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuBarItem && item && widget && widget->hasFocus()
            && item->state.testFlag(State_Selected)) {
            QStyleOptionMenuItem selected(*item);
            selected.state |= State_Sunken;
            QProxyStyle::drawControl(element, &selected, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

MenuBarKeys::MenuBarKeys(QMenuBar &menuBar)
    : QObject(&menuBar)
    , m_menuBar(menuBar)
{
    setObjectName(QStringLiteral("MenuBarKeys"));
    // With the hint on, the menu bar itself answers a lone Alt and the keys of its keyboard mode.
    auto *style = new KeyboardMenuBarStyle(QApplication::style()->name());
    style->setParent(&menuBar);
    menuBar.setStyle(style);
    // F10 comes to whichever widget has the focus: watched for the whole application.
    qApp->installEventFilter(this);
}

bool MenuBarKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F10 || (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Only for the menu bar's own window, and not while a menu is open.
    auto *widget = qobject_cast<QWidget *>(watched);
    if (!widget || widget->window() != m_menuBar.window() || QApplication::activePopupWidget()
        || !m_menuBar.isVisible())
        return false;
    toggleMenuBar();
    return true;
}

void MenuBarKeys::toggleMenuBar()
{
    // The menu bar enters and leaves its keyboard mode on a lone Alt: hand it one, as the
    // platform delivers it (the press reports Alt among the modifiers, the release no more).
    QWidget *window = m_menuBar.window();
    QKeyEvent press(QEvent::ShortcutOverride, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(window, &release);
}

} // namespace tavro::widgets

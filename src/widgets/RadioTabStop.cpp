#include "widgets/RadioTabStop.h"

#include <QAbstractButton>
#include <QEvent>

#include <algorithm>

namespace tavro::widgets {

namespace {

void moveTabStop(const QList<QAbstractButton *> &group)
{
    const bool anyChosen =
        std::any_of(group.begin(), group.end(), [](const QAbstractButton *b) { return b->isChecked(); });
    for (QAbstractButton *button : group) {
        const bool stop = button->isChecked() || !anyChosen;
        button->setFocusPolicy(stop ? Qt::FocusPolicy(button->focusPolicy() | Qt::TabFocus)
                                    : Qt::FocusPolicy(button->focusPolicy() & ~Qt::TabFocus));
    }
}

// Puts the Tab stop back on the chosen button whenever the focus leaves one of the group:
// Qt gives it to each button that gets the focus, chosen or not.
class TabStopKeeper : public QObject
{
public:
    TabStopKeeper(const QList<QAbstractButton *> &group, QObject *parent) : QObject(parent), m_group(group) {}

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusOut)
            moveTabStop(m_group);
        return QObject::eventFilter(watched, event);
    }

private:
    QList<QAbstractButton *> m_group;
};

} // namespace

void tabStopOnChosen(const QList<QAbstractButton *> &group)
{
    if (group.isEmpty())
        return;
    auto *keeper = new TabStopKeeper(group, group.first());
    for (QAbstractButton *button : group) {
        button->installEventFilter(keeper);
        // A choice made by the program moves the Tab stop too.
        QObject::connect(button, &QAbstractButton::toggled, keeper, [group] { moveTabStop(group); });
    }
    moveTabStop(group);
}

} // namespace tavro::widgets

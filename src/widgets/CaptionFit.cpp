#include "widgets/CaptionFit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <algorithm>

namespace tavro::widgets {

int captionWidth(const QWidget &control)
{
    if (const auto *label = qobject_cast<const QLabel *>(&control))
        return label->text().isEmpty() ? 0 : label->sizeHint().width();
    if (const auto *button = qobject_cast<const QAbstractButton *>(&control))
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    if (const auto *box = qobject_cast<const QGroupBox *>(&control))
        return box->title().isEmpty() ? 0 : box->minimumSizeHint().width();
    return 0;
}

int fittedWidth(const QWidget &control, int layoutWidth)
{
    return std::max(layoutWidth, captionWidth(control));
}

} // namespace tavro::widgets

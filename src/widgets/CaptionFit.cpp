#include "widgets/CaptionFit.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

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

int fittedFieldWidth(const QLineEdit &field, const QString &widest, int layoutWidth)
{
    // As the line edit sizes itself: the text, its margins, the line edit's own two pixels on
    // each side and the cursor, inside the frame the style draws.
    constexpr int LineEditMargin = 2;
    constexpr int Cursor = 1;
    const QMargins margins = field.textMargins();
    const int text = field.fontMetrics().horizontalAdvance(widest) + margins.left() + margins.right()
                     + 2 * LineEditMargin + Cursor;
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.lineWidth = field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    const QSize size =
        field.style()->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(text, field.height()), &field);
    return std::max(layoutWidth, size.width());
}

int fittedTitleWidth(const QString &title, int layoutWidth)
{
    // Room beside the title in a dialog's title bar: its left margin, the gap before the
    // caption buttons and the close box (46 pixels wide in the current Windows title bars).
    constexpr int TitleBarRoom = 12 + 12 + 46;
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    return std::max(layoutWidth, metrics.horizontalAdvance(title) + TitleBarRoom);
}

} // namespace tavro::widgets

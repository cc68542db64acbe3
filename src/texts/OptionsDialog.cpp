/*
 * Builds a small fixed-size dialog with one button and three radio items, one per interface
 * language, and reports the checked item as a Language by its index. Every way of choosing an item
 * ends in RadioGroup1Click, which runs the callback passed in. This applies to a user's click, to
 * setLanguage and to the constructor. select checks an item from code and sets m_selecting, so the
 * toggled handler does not call the callback a second time. applyTexts writes captions and
 * recomputes sizes but never changes which item is checked.
 */
#include "texts/OptionsDialog.h"

#include "widgets/CaptionFit.h"
#include "widgets/DialogFrame.h"
#include "widgets/RadioTabStop.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <utility>

namespace tavro::texts {

TForm4::TForm4(int systemLangId, std::function<void()> applyLanguage, QWidget *parent)
    : QDialog(parent, widgets::dialogFrameFlags())
    , m_applyLanguage(std::move(applyLanguage))
{
    widgets::setUpDialogFrame(*this, "TForm4", 122, 160);

    // Created first so that it comes first in the tab order, before the language items.
    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(16, 120, 89, 21);
    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);

    RadioGroup1 = new QGroupBox(this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(16, 16, 89, 89);

    // The item captions are the languages' own names and never change.
    const std::array<QString, 3> itemNames{QStringLiteral("Deutsch"), QStringLiteral("English"),
                                           QString::fromUtf16(u"Fran\u00e7ais")};
    // The item order must match the Language values, because language() and select() use the index
    // as the enum value.
    for (int i = 0; i < 3; ++i) {
        auto *item = new QRadioButton(itemNames[static_cast<size_t>(i)], RadioGroup1);
        item->setObjectName(QStringLiteral("RadioGroup1Item%1").arg(i));
        item->setAccessibleName(item->text());
        item->setGeometry(8, 18 + 22 * i, 79, 20);
        // Radio buttons with one parent exclude each other, so one change toggles two items.
        // Acting only on the checked one gives one apply per change, and m_selecting skips the
        // change that select makes.
        connect(item, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked && !m_selecting)
                RadioGroup1Click();
        });
        RadioGroup1Items[static_cast<size_t>(i)] = item;
    }
    widgets::tabStopOnChosen({RadioGroup1Items.begin(), RadioGroup1Items.end()});

    // select keeps the callback silent, so the start language is applied by the explicit call
    // below, exactly once.
    select(languageForLangId(systemLangId));
    RadioGroup1Click();
}

Language TForm4::language() const
{
    for (size_t i = 0; i < RadioGroup1Items.size(); ++i) {
        if (RadioGroup1Items[i]->isChecked())
            return static_cast<Language>(i);
    }
    return Language::English;
}

void TForm4::setLanguage(Language language)
{
    select(language);
    RadioGroup1Click();
}

void TForm4::applyTexts(const UiTexts &texts)
{
    setWindowTitle(texts.Form4Caption);
    setAccessibleName(texts.Form4Caption);
    RadioGroup1->setTitle(texts.Form4RadioGroup1);
    RadioGroup1->setAccessibleName(texts.Form4RadioGroup1);
    Button1->setText(texts.Form4Button1);
    Button1->setAccessibleName(texts.Form4Button1);

    // The layout's sizes, widened only where a caption needs more.
    int itemWidth = 79;
    for (const QRadioButton *item : RadioGroup1Items)
        itemWidth = widgets::fittedWidth(*item, itemWidth);
    for (QRadioButton *item : RadioGroup1Items)
        item->resize(itemWidth, 20);
    // The group keeps 8 pixels left of the items and 2 to their right. With the default item width
    // of 79 this gives 89, the layout's own width.
    RadioGroup1->resize(std::max(8 + itemWidth + 2, widgets::fittedWidth(*RadioGroup1, 89)), 89);
    Button1->resize(widgets::fittedWidth(*Button1, 89), 21);
    // The narrow dialog widens for its title too; the group and the button stay centred.
    const int width = widgets::fittedTitleWidth(
        texts.Form4Caption, std::max(122, 16 + std::max(RadioGroup1->width(), Button1->width()) + 17));
    // With group and button at 89, the width is 16 + 89 + 17 = 122, the base width. A 120-pixel
    // group would give 153.
    setFixedSize(width, 160);
    // Centres the wider of the two. With the base sizes, (122 - 89) / 2 = 16, the layout's left
    // margin.
    const int left = std::max(16, (width - std::max(RadioGroup1->width(), Button1->width())) / 2);
    RadioGroup1->move(left, 16);
    Button1->move(left, 120);
}

void TForm4::RadioGroup1Click()
{
    if (m_applyLanguage)
        m_applyLanguage();
}

void TForm4::Button1Click()
{
    close();
}

void TForm4::select(Language language)
{
    m_selecting = true;
    RadioGroup1Items[static_cast<size_t>(language)]->setChecked(true);
    m_selecting = false;
}

} // namespace tavro::texts

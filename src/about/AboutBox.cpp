/*
 * Builds the About dialog: a fixed frame with a markup label and a close button. applyTexts, which
 * may run again on each language change, sets the captions and the label's first line.
 */
#include "about/AboutBox.h"

#include "about/HtmlLabel.h"
#include "widgets/CaptionFit.h"
#include "widgets/DialogFrame.h"

#include <QPushButton>

namespace tavro::about {

TForm5::TForm5(QWidget *parent)
    : QDialog(parent, widgets::dialogFrameFlags())
{
    widgets::setUpDialogFrame(*this, "TForm5", 425, 295);

    HTMLabel1 = new HtmlLabel(this);
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));
    HTMLabel1->setGeometry(16, 16, 401, 225);
    // The text is one line, which every apply of the language replaces.
    HTMLabel1->setHtmlText(QStringList{QString()});

    Button1 = new QPushButton(this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(168, 256, 89, 21);
    connect(Button1, &QPushButton::clicked, this, &TForm5::Button1Click);
    Button1->setFocus();
}

void TForm5::applyTexts(const texts::UiTexts &texts)
{
    setWindowTitle(texts.Form5Caption);
    setAccessibleName(texts.Form5Caption);
    Button1->setText(texts.Form5Button1);
    Button1->setAccessibleName(texts.Form5Button1);
    // Wider only where its caption needs it, and centred as before.
    const int closeWidth = widgets::fittedWidth(*Button1, 89);
    // Growing by the extra width and shifting left by half of it keeps the button's centre: a
    // width of 101 gives x 162 and centre 212.5, the same as at 89.
    Button1->setGeometry(168 - (closeWidth - 89) / 2, 256, closeWidth, 21);
    QStringList lines = HTMLabel1->htmlText();
    lines[0] = texts.TextAbout;
    HTMLabel1->setHtmlText(lines);
}

void TForm5::Button1Click()
{
    close();
}

} // namespace tavro::about

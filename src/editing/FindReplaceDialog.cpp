#include "editing/FindReplaceDialog.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tavro::editing {

namespace {

template <typename Widget>
Widget *place(QWidget *parent, const char *name, int x, int y, int width, int height)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, width, height);
    return widget;
}

QFrame *verticalLine(QWidget *parent, const char *name, int x, int y, int length)
{
    QFrame *line = place<QFrame>(parent, name, x, y, 2, length);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

void setCaption(QWidget *widget, const QString &caption)
{
    widget->setAccessibleName(caption);
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        box->setTitle(caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(caption);
    else if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(caption);
        label->adjustSize();
    }
}

} // namespace

TForm2::TForm2(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TForm2"));
    setModal(false);
    setFixedSize(286, 261);

    GroupBox2 = place<QGroupBox>(this, "GroupBox2", 16, 16, 253, 93);
    Edit2 = place<QLineEdit>(GroupBox2, "Edit2", 8, 16, 97, 21);
    Button3 = place<QPushButton>(GroupBox2, "Button3", 8, 64, 97, 21);
    Bevel2 = verticalLine(GroupBox2, "Bevel2", 119, 12, 74);
    Panel1 = place<QWidget>(GroupBox2, "Panel1", 126, 12, 51, 73);
    RadioButton3 = place<QRadioButton>(Panel1, "RadioButton3", 4, 4, 37, 17);
    RadioButton4 = place<QRadioButton>(Panel1, "RadioButton4", 4, 28, 33, 17);
    RadioButton5 = place<QRadioButton>(Panel1, "RadioButton5", 4, 52, 45, 17);
    Bevel1 = verticalLine(GroupBox2, "Bevel1", 181, 12, 74);
    RadioButton2 = place<QRadioButton>(GroupBox2, "RadioButton2", 190, 24, 45, 17);
    RadioButton1 = place<QRadioButton>(GroupBox2, "RadioButton1", 190, 60, 54, 17);

    GroupBox1 = place<QGroupBox>(this, "GroupBox1", 16, 116, 253, 93);
    Label1 = new QLabel(GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 20);
    Label2 = new QLabel(GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(8, 44);
    Edit1 = place<QLineEdit>(GroupBox1, "Edit1", 88, 16, 156, 21);
    Edit3 = place<QLineEdit>(GroupBox1, "Edit3", 88, 40, 156, 21);
    Button2 = place<QPushButton>(GroupBox1, "Button2", 88, 64, 156, 21);
    Button1 = place<QPushButton>(this, "Button1", 98, 223, 89, 21);
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit3);
    for (QPushButton *button : {Button3, Button2, Button1})
        button->setAutoDefault(false);

    // The field buttons share Panel1 and the direction buttons GroupBox2, so each pair
    // of siblings forms its own exclusive choice.
    RadioButton5->setChecked(true);
    RadioButton1->setChecked(true);

    setTabOrder(Edit2, Button3);
    setTabOrder(Button3, RadioButton3);
    setTabOrder(RadioButton3, RadioButton4);
    setTabOrder(RadioButton4, RadioButton5);
    setTabOrder(RadioButton5, RadioButton2);
    setTabOrder(RadioButton2, RadioButton1);
    setTabOrder(RadioButton1, Edit1);
    setTabOrder(Edit1, Edit3);
    setTabOrder(Edit3, Button2);
    setTabOrder(Button2, Button1);

    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
}

void TForm2::applyTexts(const texts::UiTexts &texts)
{
    setWindowTitle(texts.Form2Caption);
    setAccessibleName(texts.Form2Caption);
    setCaption(GroupBox2, texts.Form2GroupBox2);
    setCaption(Button3, texts.Form2Button3);
    setCaption(RadioButton1, texts.Form2RadioButton1);
    setCaption(RadioButton2, texts.Form2RadioButton2);
    setCaption(RadioButton3, texts.TextNumberHeader);
    setCaption(RadioButton4, texts.TextIdHeader);
    setCaption(RadioButton5, texts.TextTextHeader);
    setCaption(GroupBox1, texts.Form2GroupBox1);
    setCaption(Label1, texts.Form2Label1);
    setCaption(Label2, texts.Form2Label2);
    setCaption(Button2, texts.Form2Button2);
    setCaption(Button1, texts.Form2Button1);
    // The fields are named by their labels; the search field by its group.
    Edit2->setAccessibleName(texts.Form2GroupBox2);
    Edit1->setAccessibleName(texts.Form2Label1);
    Edit3->setAccessibleName(texts.Form2Label2);
}

} // namespace tavro::editing

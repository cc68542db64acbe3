#include "editing/AddDialog.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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

} // namespace

TForm3::TForm3(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint
                          | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TForm3"));
    setModal(false);
    setFixedSize(244, 164);

    GroupBox1 = place<QGroupBox>(this, "GroupBox1", 16, 22, 212, 87);
    Label1 = new QLabel(GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 14);
    Label2 = new QLabel(GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(8, 38);
    Edit1 = place<QLineEdit>(GroupBox1, "Edit1", 48, 10, 57, 21);
    Edit1->setMaxLength(8);
    Edit2 = place<QLineEdit>(GroupBox1, "Edit2", 48, 34, 156, 21);
    Button2 = place<QPushButton>(GroupBox1, "Button2", 48, 58, 156, 21);
    Button2->setAutoDefault(false);
    Button1 = place<QPushButton>(this, "Button1", 78, 124, 89, 21);
    Button1->setAutoDefault(false);
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button2);
    setTabOrder(Button2, Button1);

    connect(Button1, &QPushButton::clicked, this, &QDialog::close);
}

void TForm3::applyTexts(const texts::UiTexts &texts)
{
    setWindowTitle(texts.Form3Caption);
    setAccessibleName(texts.Form3Caption);
    Button2->setText(texts.Form3Button2);
    Button2->setAccessibleName(texts.Form3Button2);
    Button1->setText(texts.Form3Button1);
    Button1->setAccessibleName(texts.Form3Button1);
    const QString idLabel = texts.TextIdHeader + texts.labelSeparator;
    const QString textLabel = texts.TextTextHeader + texts.labelSeparator;
    Label1->setText(idLabel);
    Label1->setAccessibleName(idLabel);
    Label1->adjustSize();
    Label2->setText(textLabel);
    Label2->setAccessibleName(textLabel);
    Label2->adjustSize();
    // The fields are named by their labels.
    Edit1->setAccessibleName(idLabel);
    Edit2->setAccessibleName(textLabel);
}

} // namespace tavro::editing

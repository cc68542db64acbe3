#include "editing/AddDialog.h"

#include "document/EntryTableModel.h"
#include "editing/Cp1252Validator.h"
#include "editing/EditingController.h"
#include "rules/editing/AddCheck.h"
#include "rules/editing/IdEditorInput.h"
#include "formats/Cp1252.h"
#include "widgets/CaptionFit.h"
#include "widgets/DialogFrame.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace tavro::editing {

using widgets::dialogFrameFlags;
using widgets::place;
using widgets::setUpDialogFrame;

namespace {

// The ID field takes at most this many typed characters.
constexpr int IdFieldLength = static_cast<int>(idEditorMaxLength);

} // namespace

TForm3::TForm3(QWidget *parent)
    : QDialog(parent, dialogFrameFlags())
{
    setUpDialogFrame(*this, "TForm3", 244, 164);

    GroupBox1 = place<QGroupBox>(this, "GroupBox1", 16, 22, 212, 87);
    Label1 = new QLabel(GroupBox1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(8, 14);
    Label2 = new QLabel(GroupBox1);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->move(8, 38);
    Edit1 = place<QLineEdit>(GroupBox1, "Edit1", 48, 10, 57, 21);
    Edit1->setMaxLength(IdFieldLength);
    Edit2 = place<QLineEdit>(GroupBox1, "Edit2", 48, 34, 156, 21);
    Cp1252Validator::install(Edit2);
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
    connect(Button2, &QPushButton::clicked, this, &TForm3::Button2Click);
    // Enter in either field adds as the button does.
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm3::Button2Click);
    connect(Edit2, &QLineEdit::returnPressed, this, &TForm3::Button2Click);
    // A number written back may be longer than the typing limit (the hexadecimal $FFFFFFF
    // is 268435455); the limit comes back once the user has brought the text within it.
    connect(Edit1, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (Edit1->maxLength() > IdFieldLength && text.size() <= IdFieldLength)
            Edit1->setMaxLength(IdFieldLength);
    });
}

void TForm3::showIdField(const QString &text)
{
    if (text.size() > Edit1->maxLength())
        Edit1->setMaxLength(static_cast<int>(text.size()));
    Edit1->setText(text);
}

void TForm3::refuse(const QString &message, QLineEdit *field)
{
    m_editing->warn(this, message);
    field->setFocus();
}

void TForm3::Button2Click()
{
    // An add never changes a car document, a table without a document, or a full one.
    if (!m_editing || !m_editing->canAdd())
        return;
    m_editing->finishEditing();
    // Characters outside ASCII never form a number, so UTF-8 serves for the ID field.
    const std::string idField = Edit1->text().toStdString();
    const auto text = formats::utf8ToCp1252(Edit2->text().toStdString());
    if (!text)
        return; // the field takes no such character
    const AddCheck check = checkAdd(m_editing->model().document(), idField, *text);
    if (check.idField)
        showIdField(QString::fromStdString(*check.idField));

    const texts::UiTexts &t = m_editing->uiTexts();
    switch (check.outcome) {
    case AddOutcome::IdEmpty:
        refuse(t.TextEnterId, Edit1);
        return;
    case AddOutcome::TextEmpty:
        refuse(t.TextEnterText, Edit2);
        return;
    case AddOutcome::IdNotNumber:
        refuse(t.TextIdNotNumber, Edit1);
        return;
    case AddOutcome::IdNegative:
        refuse(t.TextIdNegative, Edit1);
        return;
    case AddOutcome::IdExists:
        refuse(t.TextIdExists, Edit1);
        return;
    case AddOutcome::Accepted:
        m_editing->insertNewEntry(check.index, {check.id, *text});
        Edit1->clear();
        Edit1->setMaxLength(IdFieldLength);
        Edit2->clear();
        Edit1->setFocus();
        return;
    }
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
    fitCaptions();
}

void TForm3::fitCaptions()
{
    using widgets::fittedWidth;
    // The layout's places and sizes; the fields move right where a caption needs more room.
    const int fieldsX = std::max(48, 8 + std::max(Label1->width(), Label2->width()) + 4);
    const int fieldsWidth = fittedWidth(*Button2, 156);
    // The ID field shows the longest ID it takes, eight digits, whole.
    const int idWidth = widgets::fittedFieldWidth(*Edit1, QStringLiteral("99999999"), 57);
    Edit1->setGeometry(fieldsX, 10, std::min(fieldsWidth, idWidth), 21);
    Edit2->setGeometry(fieldsX, 34, fieldsWidth, 21);
    Button2->setGeometry(fieldsX, 58, fieldsWidth, 21);
    const int groupWidth = std::max(212, fieldsX + fieldsWidth + 8);
    GroupBox1->resize(groupWidth, 87);
    const int width = widgets::fittedTitleWidth(windowTitle(), groupWidth + 32);
    setFixedSize(width, 164);
    const int closeWidth = fittedWidth(*Button1, 89);
    Button1->setGeometry(78 + (width - 244) / 2 - (closeWidth - 89) / 2, 124, closeWidth, 21);
}

} // namespace tavro::editing

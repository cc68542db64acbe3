/*
 * Builds the find and replace dialog at fixed pixel places, wires its buttons, fields and radio
 * choices, and runs Find and Replace all through the EditingController given by attach. Both
 * actions call finishEditing first, so the user's last cell edit is checked before the document is
 * read or changed. The field choice drives the direction choice: choosing number or ID stores the
 * direction in SavedDirection and switches both direction buttons off, and choosing text restores
 * them. applyTexts sets every caption for a language, then fitCaptions places the controls again
 * so that each caption shows whole.
 */
#include "editing/FindReplaceDialog.h"

#include "document/DocumentSession.h"
#include "document/DocumentState.h"
#include "document/EntryTableModel.h"
#include "editing/Cp1252Validator.h"
#include "editing/EditingController.h"
#include "rules/editing/Find.h"
#include "formats/Cp1252.h"
#include "widgets/CaptionFit.h"
#include "widgets/DialogFrame.h"
#include "widgets/RadioTabStop.h"
#include "widgets/UserPrompts.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <optional>
#include <string>

namespace tavro::editing {

using widgets::dialogFrameFlags;
using widgets::fittedWidth;
using widgets::place;
using widgets::setUpDialogFrame;

namespace {

// A sunken line two pixels wide that separates the columns of the find group; length is its
// height.
QFrame *verticalLine(QWidget *parent, const char *name, int x, int y, int length)
{
    QFrame *line = place<QFrame>(parent, name, x, y, 2, length);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// Every widget gets the caption as its accessible name; group boxes, buttons and labels also show
// it.
void setCaption(QWidget *widget, const QString &caption)
{
    widget->setAccessibleName(caption);
    if (auto *box = qobject_cast<QGroupBox *>(widget))
        box->setTitle(caption);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(caption);
    else if (auto *label = qobject_cast<QLabel *>(widget)) {
        label->setText(caption);
        // Labels are only moved, never sized, in the constructor, so this width is what
        // fitCaptions reads to place the replace fields.
        label->adjustSize();
    }
}

/// The field's text in the code page's bytes; the fields take no other characters.
std::string fieldBytes(const QLineEdit *field)
{
    // A text that does not convert gives an empty string rather than no value.
    return formats::utf8ToCp1252(field->text().toStdString()).value_or(std::string());
}

/// Runs handler whenever button becomes chosen, by the user or by the program.
template <typename Handler>
void onChosen(QRadioButton *button, TForm2 *form, Handler handler)
{
    // toggled fires on both checking and unchecking; acting only on the check means a switch
    // between two choices runs just the newly chosen button's handler.
    QObject::connect(button, &QRadioButton::toggled, form, [form, handler](bool chosen) {
        if (chosen)
            (form->*handler)();
    });
}

} // namespace

TForm2::TForm2(QWidget *parent)
    : QDialog(parent, dialogFrameFlags())
{
    // The places below are the layout at its smallest; fitCaptions moves and widens them once
    // captions are set.
    setUpDialogFrame(*this, "TForm2", 286, 261);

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
    // A mnemonic in a label's caption moves the focus to its field.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit3);
    // With auto-default off, Enter in a field reaches only that field's returnPressed connection
    // below, not a push button.
    for (QPushButton *button : {Button3, Button2, Button1})
        button->setAutoDefault(false);

    // Two choices: Panel1 lies inside GroupBox2, so the buttons' own sibling exclusivity
    // would join all five; explicit groups keep the choices apart.
    m_directionGroup = new QButtonGroup(this);
    m_directionGroup->addButton(RadioButton2);
    m_directionGroup->addButton(RadioButton1);
    auto *fieldGroup = new QButtonGroup(this);
    for (QRadioButton *button : {RadioButton3, RadioButton4, RadioButton5})
        fieldGroup->addButton(button);
    // These defaults are set before the onChosen connections exist, so no focus or direction
    // handler runs during construction.
    RadioButton5->setChecked(true);
    RadioButton1->setChecked(true);
    widgets::tabStopOnChosen({RadioButton3, RadioButton4, RadioButton5});
    widgets::tabStopOnChosen({RadioButton2, RadioButton1});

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

    // Each field gets the code page validator, so fieldBytes later converts only characters the
    // code page holds.
    for (QLineEdit *field : {Edit2, Edit1, Edit3})
        Cp1252Validator::install(field);
    connect(Button3, &QPushButton::clicked, this, &TForm2::Button3Click);
    connect(Button2, &QPushButton::clicked, this, &TForm2::Button2Click);
    // Enter in the search field finds; Enter in either replace field replaces all.
    connect(Edit2, &QLineEdit::returnPressed, this, &TForm2::Button3Click);
    connect(Edit1, &QLineEdit::returnPressed, this, &TForm2::Button2Click);
    connect(Edit3, &QLineEdit::returnPressed, this, &TForm2::Button2Click);
    onChosen(RadioButton1, this, &TForm2::focusSearchField);
    onChosen(RadioButton2, this, &TForm2::focusSearchField);
    onChosen(RadioButton3, this, &TForm2::directionSwitchOff);
    onChosen(RadioButton4, this, &TForm2::directionSwitchOff);
    onChosen(RadioButton5, this, &TForm2::directionSwitchOn);
}

void TForm2::showEvent(QShowEvent *event)
{
    FormShow();
    QDialog::showEvent(event);
}

void TForm2::FormShow()
{
    // Without an attached controller ID search stays off as well.
    RadioButton4->setEnabled(m_editing && m_editing->document().FileKind == formats::FileKind::Text);
}

void TForm2::focusSearchField()
{
    Edit2->setFocus();
    Edit2->end(false);
}

void TForm2::directionSwitchOff()
{
    // Only a switch away from text search has both buttons on, so a switch from number to ID keeps
    // the direction saved earlier. Example: Up chosen, then Number sets SavedDirection to 2; ID
    // leaves it at 2; Text checks RadioButton2 again.
    if (RadioButton1->isEnabled() && RadioButton2->isEnabled()) {
        if (RadioButton1->isChecked())
            SavedDirection = 1;
        else if (RadioButton2->isChecked())
            SavedDirection = 2;
    }
    // An exclusive choice cannot be emptied button by button.
    m_directionGroup->setExclusive(false);
    for (QRadioButton *button : {RadioButton1, RadioButton2}) {
        button->setChecked(false);
        button->setEnabled(false);
    }
    m_directionGroup->setExclusive(true);
    focusSearchField();
}

void TForm2::directionSwitchOn()
{
    RadioButton1->setEnabled(true);
    RadioButton2->setEnabled(true);
    // With SavedDirection still 0 neither button is checked again, and Button3Click then searches
    // downward.
    if (SavedDirection == 1)
        RadioButton1->setChecked(true);
    else if (SavedDirection == 2)
        RadioButton2->setChecked(true);
    focusSearchField();
}

void TForm2::Button3Click()
{
    // The open cell edit is committed and checked first, so the search reads the current document.
    if (m_editing)
        m_editing->finishEditing();
    // No field is chosen only when no field button is checked; the search is then skipped and the
    // focus returns to the search field.
    std::optional<FindField> field;
    if (RadioButton5->isChecked())
        field = FindField::Text;
    else if (RadioButton4->isChecked())
        field = FindField::Id;
    else if (RadioButton3->isChecked())
        field = FindField::Number;
    if (m_editing && field) {
        // With no current row (-1) the search starts from row 0.
        const int current = std::max(m_editing->currentRow(), 0);
        const auto direction = RadioButton2->isChecked() ? FindDirection::Up : FindDirection::Down;
        const auto found = findEntry(m_editing->model().document(), *field, fieldBytes(Edit2),
                                     static_cast<std::size_t>(current), direction);
        if (found) {
            // The focus stays in the dialog.
            m_editing->setCurrentRow(static_cast<int>(*found));
            return;
        }
    }
    // Reached when nothing was found or no table is attached.
    Edit2->setFocus();
}

void TForm2::Button2Click()
{
    if (!m_editing)
        return;
    m_editing->finishEditing();
    // replaceAll counts here the entries it left unchanged because their text grew too long.
    int tooLong = 0;
    ReplaceCount = m_editing->session().replaceAll(fieldBytes(Edit1), fieldBytes(Edit3), &tooLong);
    const texts::UiTexts &t = m_editing->uiTexts();
    // The count box comes before any warning about entries that were left unchanged.
    m_editing->prompts().message(this, QMessageBox::Information, t.TextReplaceCaption,
                                 t.replaceResult(ReplaceCount), QMessageBox::Ok);
    // Car names that would have outgrown their field were left as they are.
    if (tooLong > 0)
        m_editing->warn(this, t.tooLongResult(tooLong));
    Edit1->setFocus();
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
    fitCaptions();
}

void TForm2::fitCaptions()
{
    // The layout's places and sizes, moved and widened only where a caption needs more.
    // Find group: the search column, a line, the field choice, a line, the direction choice.
    const int searchWidth = fittedWidth(*Button3, 97);
    // With fitted widths at their smallest this gives the constructor's places: searchWidth 97
    // puts Bevel2 at 8 + 97 + 14 = 119 and Panel1 at 126.
    Edit2->setGeometry(8, 16, searchWidth, 21);
    Button3->setGeometry(8, 64, searchWidth, 21);
    const int bevel2 = 8 + searchWidth + 14;
    Bevel2->move(bevel2, 12);
    RadioButton3->resize(fittedWidth(*RadioButton3, 37), 17);
    RadioButton4->resize(fittedWidth(*RadioButton4, 33), 17);
    RadioButton5->resize(fittedWidth(*RadioButton5, 45), 17);
    const int fieldWidth = std::max({RadioButton3->width(), RadioButton4->width(), RadioButton5->width()});
    // Panel1 is never narrower than 51; with the widest field button at 45 it is 4 + 45 + 2 = 51
    // wide.
    Panel1->setGeometry(bevel2 + 7, 12, std::max(51, 4 + fieldWidth + 2), 73);
    // geometry().right() is the last pixel column, so with Panel1 at 126 and 51 wide: 176 + 1 + 4
    // = 181, Bevel1's constructor place.
    const int bevel1 = Panel1->geometry().right() + 1 + 4;
    Bevel1->move(bevel1, 12);
    RadioButton2->setGeometry(bevel1 + 9, 24, fittedWidth(*RadioButton2, 45), 17);
    RadioButton1->setGeometry(bevel1 + 9, 60, fittedWidth(*RadioButton1, 54), 17);
    // With the direction buttons at 190 and 54 wide: 190 + 54 + 9 = 253, the group's smallest
    // width.
    const int findWidth = std::max(bevel1 + 9 + std::max(RadioButton1->width(), RadioButton2->width()) + 9,
                                   fittedWidth(*GroupBox2, 253));

    // Replace group: the two captions, then the fields and the button in one column.
    const int captions = std::max(Label1->width(), Label2->width());
    // The fields stay at 88 unless the wider caption needs more than 76 pixels; a label 80 wide
    // moves them to 92.
    const int fieldsX = std::max(88, 8 + captions + 4);
    const int fieldsWidth = fittedWidth(*Button2, 156);
    Edit1->setGeometry(fieldsX, 16, fieldsWidth, 21);
    Edit3->setGeometry(fieldsX, 40, fieldsWidth, 21);
    Button2->setGeometry(fieldsX, 64, fieldsWidth, 21);
    // At fieldsX 88 and width 156: 88 + 156 + 9 = 253, the same smallest width as the find group.
    const int replaceWidth = std::max(fieldsX + fieldsWidth + 9, fittedWidth(*GroupBox1, 253));

    // Both groups take the wider of the two widths, so their right edges line up.
    const int groupWidth = std::max(findWidth, replaceWidth);
    GroupBox2->resize(groupWidth, 93);
    GroupBox1->resize(groupWidth, 93);
    // 33 pixels around the groups: at group width 253 the dialog is 286 wide, the constructor's
    // width, unless the window title needs more.
    const int width = widgets::fittedTitleWidth(windowTitle(), groupWidth + 33);
    setFixedSize(width, 261);
    const int closeWidth = fittedWidth(*Button1, 89);
    // Keeps the close button centred: it moves right by half the dialog's growth and left by half
    // its own. At width 306 and close width 99: 98 + 10 - 5 = 103.
    Button1->setGeometry(98 + (width - 286) / 2 - (closeWidth - 89) / 2, 223, closeWidth, 21);
}

} // namespace tavro::editing

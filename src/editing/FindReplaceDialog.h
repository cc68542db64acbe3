#pragma once

#include "texts/UiTexts.h"

#include <QDialog>

#include <cstdint>

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tavro::editing {

class EditingController;

/// The find and replace dialog: a find group (search text, field and direction choice)
/// and a replace group (find text, replacement, replace all).
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    /// Sets every caption of the dialog from the texts of a language.
    void applyTexts(const texts::UiTexts &texts);
    /// Gives the dialog the table it searches.
    void attach(EditingController *editing) { m_editing = editing; }

    /// Direction kept while number or ID search has the direction buttons off:
    /// 0 none yet, 1 downward, 2 upward.
    std::int32_t SavedDirection = 0;
    /// Entries whose text the last Replace all changed.
    std::int32_t ReplaceCount = 0;

    QGroupBox *GroupBox2;
    QLineEdit *Edit2;
    QPushButton *Button3;
    QFrame *Bevel2;
    QWidget *Panel1;
    QRadioButton *RadioButton3;
    QRadioButton *RadioButton4;
    QRadioButton *RadioButton5;
    QFrame *Bevel1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton1;
    QGroupBox *GroupBox1;
    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *Edit1;
    QLineEdit *Edit3;
    QPushButton *Button2;
    QPushButton *Button1;

public slots:
    /// Every showing: ID search is offered for text database documents only.
    void FormShow();
    /// Find: by text from the row after or before the current one, by number or ID from row 1.
    void Button3Click();
    /// Replace all in the text column of every entry and report how many changed.
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    /// Number or ID search: remembers the direction and switches both direction buttons off.
    void directionSwitchOff();
    /// Text search: switches the direction buttons on with the remembered direction.
    void directionSwitchOn();
    /// Focus to the search field with the caret after its last character.
    void focusSearchField();
    /// Places the controls so that every caption shows whole.
    void fitCaptions();

    EditingController *m_editing = nullptr;
    QButtonGroup *m_directionGroup = nullptr;
};

} // namespace tavro::editing

#pragma once

#include "texts/UiTexts.h"

#include <QDialog>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tavro::editing {

/// The find and replace dialog: a find group (search text, field and direction choice)
/// and a replace group (find text, replacement, replace all).
class TForm2 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm2(QWidget *parent = nullptr);

    /// Sets every caption of the dialog from the texts of a language.
    void applyTexts(const texts::UiTexts &texts);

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
};

} // namespace tavro::editing

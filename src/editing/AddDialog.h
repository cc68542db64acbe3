#pragma once

#include "texts/UiTexts.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavro::editing {

/// The add dialog: an ID field, a text field and the add and close buttons.
class TForm3 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);

    /// Sets every caption of the dialog from the texts of a language.
    void applyTexts(const texts::UiTexts &texts);

    QGroupBox *GroupBox1;
    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPushButton *Button2;
    QPushButton *Button1;
};

} // namespace tavro::editing

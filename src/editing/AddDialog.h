#pragma once

#include "texts/UiTexts.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tavro::editing {

class EditingController;

/// The add dialog: an ID field, a text field and the add and close buttons.
class TForm3 : public QDialog
{
    Q_OBJECT

public:
    explicit TForm3(QWidget *parent = nullptr);

    /// Sets every caption of the dialog from the texts of a language.
    void applyTexts(const texts::UiTexts &texts);
    /// Gives the dialog the table it adds to.
    void attach(EditingController *editing) { m_editing = editing; }

    QGroupBox *GroupBox1;
    QLabel *Label1;
    QLabel *Label2;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPushButton *Button2;
    QPushButton *Button1;

public slots:
    /// Add: checks the fields in order and puts the new entry before the first greater ID.
    void Button2Click();

private:
    /// Shows a refusal and gives the named field the focus.
    void refuse(const QString &message, QLineEdit *field);
    /// Writes the accepted number back into the ID field in its shortest form.
    void showIdField(const QString &text);
    /// Places the controls so that every caption shows whole.
    void fitCaptions();

    EditingController *m_editing = nullptr;
};

} // namespace tavro::editing

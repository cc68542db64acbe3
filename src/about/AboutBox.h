#pragma once

#include "texts/UiTexts.h"

#include <QDialog>

class QPushButton;

namespace tavro::about {

class HtmlLabel;

/// The About box: program name, version, release date, supported files, credits and links.
class TForm5 : public QDialog
{
    Q_OBJECT

public:
    /// Creates the box hidden, its label holding one empty line.
    explicit TForm5(QWidget *parent = nullptr);

    /// Writes the caption, the button caption and line 0 of the label's text.
    void applyTexts(const texts::UiTexts &texts);

    HtmlLabel *HTMLabel1;
    QPushButton *Button1;

public slots:
    /// Closes (hides) the box.
    void Button1Click();
};

} // namespace tavro::about

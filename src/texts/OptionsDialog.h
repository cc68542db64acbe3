#pragma once

#include "texts/UiTexts.h"

#include <QDialog>

#include <array>
#include <functional>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace tavro::texts {

/// The Options dialog: picks the interface language and applies it at once.
class TForm4 : public QDialog
{
    Q_OBJECT

public:
    /// Selects the start language for systemLangId and applies it (the dialog's creation step).
    TForm4(int systemLangId, std::function<void()> applyLanguage, QWidget *parent = nullptr);

    /// The selected language.
    Language language() const;
    /// Selects the language's item and applies it, as a user's choice does.
    void setLanguage(Language language);
    /// Writes the dialog's caption, group caption and button caption.
    void applyTexts(const UiTexts &texts);

    QGroupBox *RadioGroup1;
    std::array<QRadioButton *, 3> RadioGroup1Items;
    QPushButton *Button1;

public slots:
    /// Applies the selected language to every window.
    void RadioGroup1Click();
    /// Closes (hides) the dialog.
    void Button1Click();

private:
    void select(Language language);

    std::function<void()> m_applyLanguage;
    bool m_selecting = false;
};

} // namespace tavro::texts

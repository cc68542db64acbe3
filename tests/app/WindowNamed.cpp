/*
 * Maps the class names TForm1 to TForm5 to the main window or the dialog its accessor returns.
 */
#include "WindowNamed.h"

#include "about/AboutBox.h"
#include "editing/AddDialog.h"
#include "editing/FindReplaceDialog.h"
#include "texts/OptionsDialog.h"

namespace tavro::test {

QWidget *windowNamed(app::TForm1 &window, const QString &name)
{
    if (name == QLatin1String("TForm2"))
        return window.Form2();
    if (name == QLatin1String("TForm3"))
        return window.Form3();
    if (name == QLatin1String("TForm4"))
        return window.Form4();
    if (name == QLatin1String("TForm5"))
        return window.Form5();
    // Any other name gives nullptr, which callers must check.
    return name == QLatin1String("TForm1") ? &window : nullptr;
}

} // namespace tavro::test

/*
 * Exercises the options dialog TForm4, a language radio group above a close button. The
 * constructor takes a numeric language identifier, picks the start language and calls the apply
 * callback once; each later change by mouse, keyboard or setLanguage calls it again, while
 * clicking the checked item does not. ApplyRecorder counts those calls and notes which item is
 * checked at each, so the tests see the selection is already made when the callback runs. Other
 * tests pin the texts per language, hiding on close, fixed geometry and window flags, tab order
 * and a width that fits the title.
 */
#include "texts/OptionsDialog.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using tavro::texts::Language;
using tavro::texts::TForm4;
using tavro::texts::uiTexts;

// Registers Language with Qt's meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(tavro::texts::Language)

namespace {

// Counts the applies and records the checked item at each, as the main window would read it.
struct ApplyRecorder
{
    // Parent of the dialog under test, so findChildren reaches its radio buttons; a heap dialog
    // with this parent is deleted along with the recorder.
    QWidget owner;
    int count = 0;
    // One entry per apply, in call order; an empty string when no item was checked at that moment.
    QStringList checkedAtApply;

    std::function<void()> callback()
    {
        // Captures this, so the recorder must outlive the dialog holding the callback; each test
        // declares the recorder first, and locals are destroyed in reverse order.
        return [this] {
            ++count;
            QString checked;
            // Keeps the text of the last checked button found, or an empty string when none is
            // checked.
            for (QRadioButton *item : owner.findChildren<QRadioButton *>()) {
                if (item->isChecked())
                    checked = item->text();
            }
            checkedAtApply << checked;
        };
    }
};

// Expected item captions, which read the same in every interface language; a value outside the
// three gives an empty string.
QString itemText(Language language)
{
    switch (language) {
    case Language::German:
        return QStringLiteral("Deutsch");
    case Language::English:
        return QStringLiteral("English");
    case Language::French:
        // Built from UTF-16 so the non-ASCII letter does not depend on how narrow literals are
        // encoded.
        return QString::fromUtf16(u"Français");
    }
    return {};
}

} // namespace

class tst_OptionsDialog : public QObject
{
    Q_OBJECT

private slots:
    void startLanguage_data();
    void startLanguage();
    void userChoiceApplies_data();
    void userChoiceApplies();
    void clickingSelectedItemAppliesNothing();
    void keyboardChoiceApplies();
    void setLanguageApplies();
    void texts_data();
    void texts();
    void closeHides_data();
    void closeHides();
    void layout();
    void tabOrder();
    void tabLandsOnTheChosenLanguage_data();
    void tabLandsOnTheChosenLanguage();
    void wideEnoughForItsTitle_data();
    void wideEnoughForItsTitle();
};

void tst_OptionsDialog::startLanguage_data()
{
    QTest::addColumn<int>("langId");
    QTest::addColumn<Language>("expected");

    // Only these three exact identifiers choose German, French or English; every other one,
    // including 3079 and 2055 that the system-language test pairs with other German territories,
    // gives English.
    QTest::newRow("1031") << 1031 << Language::German;
    QTest::newRow("1036") << 1036 << Language::French;
    QTest::newRow("1033") << 1033 << Language::English;
    QTest::newRow("3079") << 3079 << Language::English;
    QTest::newRow("2055") << 2055 << Language::English;
    QTest::newRow("3084") << 3084 << Language::English;
    QTest::newRow("2060") << 2060 << Language::English;
    QTest::newRow("1049") << 1049 << Language::English;
}

void tst_OptionsDialog::startLanguage()
{
    QFETCH(int, langId);
    QFETCH(Language, expected);

    ApplyRecorder recorder;
    TForm4 dialog(langId, recorder.callback(), &recorder.owner);

    // The start language is settled within the constructor itself, before any event loop runs.
    QCOMPARE(dialog.language(), expected);
    // Applied exactly once, with the item already selected.
    QCOMPARE(recorder.count, 1);
    QCOMPARE(recorder.checkedAtApply, QStringList{itemText(expected)});
    // Construction alone never shows the dialog.
    QVERIFY(!dialog.isVisible());
}

void tst_OptionsDialog::userChoiceApplies_data()
{
    QTest::addColumn<int>("startLangId");
    QTest::addColumn<Language>("choice");

    QTest::newRow("English to German") << 1033 << Language::German;
    QTest::newRow("English to French") << 1033 << Language::French;
    QTest::newRow("German to English") << 1031 << Language::English;
    QTest::newRow("French to German") << 1036 << Language::German;
}

void tst_OptionsDialog::userChoiceApplies()
{
    QFETCH(int, startLangId);
    QFETCH(Language, choice);

    ApplyRecorder recorder;
    TForm4 dialog(startLangId, recorder.callback(), &recorder.owner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Items are indexed by the Language value: German 0, English 1, French 2.
    QTest::mouseClick(dialog.RadioGroup1Items[static_cast<size_t>(choice)], Qt::LeftButton);

    QCOMPARE(dialog.language(), choice);
    // One apply from construction plus one from the click.
    QCOMPARE(recorder.count, 2);
    QCOMPARE(recorder.checkedAtApply.last(), itemText(choice));
    // Choosing a language applies it but leaves the dialog open.
    QVERIFY(dialog.isVisible());
}

void tst_OptionsDialog::clickingSelectedItemAppliesNothing()
{
    ApplyRecorder recorder;
    TForm4 dialog(1031, recorder.callback(), &recorder.owner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));

    // Index 0 is German, already checked from 1031, so nothing toggles and the count stays at the
    // constructor's one.
    QTest::mouseClick(dialog.RadioGroup1Items[0], Qt::LeftButton);

    QCOMPARE(dialog.language(), Language::German);
    QCOMPARE(recorder.count, 1);
}

void tst_OptionsDialog::keyboardChoiceApplies()
{
    ApplyRecorder recorder;
    TForm4 dialog(1033, recorder.callback(), &recorder.owner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    // Focus sits on the checked English item; Down moves to the next item, French, and checks it,
    // which must apply like a click.
    dialog.RadioGroup1Items[1]->setFocus();

    QTest::keyClick(dialog.RadioGroup1Items[1], Qt::Key_Down);

    QCOMPARE(dialog.language(), Language::French);
    QCOMPARE(recorder.count, 2);
}

void tst_OptionsDialog::setLanguageApplies()
{
    ApplyRecorder recorder;
    TForm4 dialog(1033, recorder.callback(), &recorder.owner);

    // A programmatic change counts as an apply like a user's: one from construction plus one here
    // makes two.
    dialog.setLanguage(Language::French);
    QCOMPARE(dialog.language(), Language::French);
    QCOMPARE(recorder.count, 2);

    // Setting the language that is already selected still applies it, once.
    dialog.setLanguage(Language::French);
    QCOMPARE(recorder.count, 3);
    QCOMPARE(recorder.checkedAtApply.last(), itemText(Language::French));
}

void tst_OptionsDialog::texts_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("button");

    QTest::newRow("de") << Language::German << "Optionen" << "Sprache" << QString::fromUtf16(u"Schließen");
    QTest::newRow("en") << Language::English << "Options" << "Language" << "Close";
    QTest::newRow("fr") << Language::French << "Options" << "Langue" << "Fermer";
}

void tst_OptionsDialog::texts()
{
    QFETCH(Language, language);
    QFETCH(QString, caption);
    QFETCH(QString, group);
    QFETCH(QString, button);

    // The callback reads the dialog through a pointer that is still null while the constructor
    // runs, so the constructor's own apply changes nothing; every later apply retranslates the
    // dialog to its current language.
    TForm4 *dialog = nullptr;
    std::unique_ptr<TForm4> owned(new TForm4(1033, [&dialog] {
        if (dialog)
            dialog->applyTexts(uiTexts(dialog->language()));
    }));
    // From here on each apply reaches the dialog.
    dialog = owned.get();
    // Start from another language so that every text has to change.
    dialog->applyTexts(uiTexts(language == Language::German ? Language::French : Language::German));

    // setLanguage fires the callback, which puts the new language's texts in place.
    dialog->setLanguage(language);

    QCOMPARE(dialog->windowTitle(), caption);
    QCOMPARE(dialog->RadioGroup1->title(), group);
    // Accessible names must follow the visible titles, or screen readers would announce the old
    // language.
    QCOMPARE(dialog->RadioGroup1->accessibleName(), group);
    QCOMPARE(dialog->Button1->text(), button);
    QCOMPARE(dialog->Button1->accessibleName(), button);
    // The items read the same in every language.
    for (const Language item : {Language::German, Language::English, Language::French}) {
        QRadioButton *radio = dialog->RadioGroup1Items[static_cast<size_t>(item)];
        QCOMPARE(radio->text(), itemText(item));
        QCOMPARE(radio->accessibleName(), itemText(item));
    }
}

void tst_OptionsDialog::closeHides_data()
{
    QTest::addColumn<bool>("byButton");

    QTest::newRow("close button") << true;
    QTest::newRow("title bar close box") << false;
}

void tst_OptionsDialog::closeHides()
{
    QFETCH(bool, byButton);

    ApplyRecorder recorder;
    // QPointer turns null if the dialog is deleted, so a delete on close would fail the check
    // below.
    QPointer<TForm4> dialog = new TForm4(1036, recorder.callback(), &recorder.owner);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));

    if (byButton)
        QTest::mouseClick(dialog->Button1, Qt::LeftButton);
    else
        QVERIFY(dialog->close()); // what the window manager's close box does
    // Runs any deferred deletion the close queued; without this a delete-on-close would not have
    // happened yet and QVERIFY(dialog) would still pass.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->language(), Language::French);
    // Closing applies nothing: only the construction's apply is counted.
    QCOMPARE(recorder.count, 1);

    // A closed dialog can be shown again with its choice kept.
    dialog->show();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->language(), Language::French);
}

void tst_OptionsDialog::layout()
{
    ApplyRecorder recorder;
    TForm4 dialog(1033, recorder.callback(), &recorder.owner);

    QCOMPARE(dialog.objectName(), QStringLiteral("TForm4"));
    // Equal minimum and maximum sizes fix the window at 122 by 160 pixels.
    QCOMPARE(dialog.minimumSize(), QSize(122, 160));
    QCOMPARE(dialog.maximumSize(), QSize(122, 160));
    QCOMPARE(dialog.RadioGroup1->objectName(), QStringLiteral("RadioGroup1"));
    // The group and the button share the left edge 16 and the width 89, the button starting 15
    // pixels below the group's bottom.
    QCOMPARE(dialog.RadioGroup1->geometry(), QRect(16, 16, 89, 89));
    QCOMPARE(dialog.Button1->objectName(), QStringLiteral("Button1"));
    QCOMPARE(dialog.Button1->geometry(), QRect(16, 120, 89, 21));
    // The system's UI font at 8 points.
    QCOMPARE(dialog.font().family(), QApplication::font().family());
    QCOMPARE(dialog.font().pointSize(), 8);

    const Qt::WindowFlags flags = dialog.windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    // A fixed dialog frame, not a resizable border.
    QVERIFY(flags.testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    // Without WA_DeleteOnClose, closing only hides the dialog, which closeHides relies on.
    QVERIFY(!dialog.testAttribute(Qt::WA_DeleteOnClose));

}

void tst_OptionsDialog::tabOrder()
{
    ApplyRecorder recorder;
    TForm4 dialog(1033, recorder.callback(), &recorder.owner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    // Waits for activation so focusWidget reports this dialog's focus.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));

    // Button1 has the focus first; Tab goes on to the language items.
    QCOMPARE(QApplication::focusWidget(), dialog.Button1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Focus lands on a radio button, a child of the group box.
    QCOMPARE(QApplication::focusWidget()->parentWidget(), dialog.RadioGroup1);
}

void tst_OptionsDialog::tabLandsOnTheChosenLanguage_data()
{
    QTest::addColumn<int>("startLangId");
    QTest::addColumn<Language>("chosen"); // chosen by the program after the start
    QTest::newRow("German") << 1031 << Language::German;
    QTest::newRow("English") << 1033 << Language::English;
    QTest::newRow("French") << 1036 << Language::French;
    QTest::newRow("French, then German") << 1036 << Language::German;
    QTest::newRow("German, then French") << 1031 << Language::French;
}

void tst_OptionsDialog::tabLandsOnTheChosenLanguage()
{
    QFETCH(int, startLangId);
    QFETCH(Language, chosen);
    ApplyRecorder recorder;
    TForm4 dialog(startLangId, recorder.callback(), &recorder.owner);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    // Tab and Space once before, so that Qt's own Tab stop is a button of its choice.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Focus goes back to Button1 so the next Tab starts from a known place.
    dialog.Button1->setFocus();
    // Changes the language only when the row asks for another one, so the first three rows keep
    // the constructor's choice.
    if (dialog.language() != chosen)
        dialog.setLanguage(chosen);
    // Apply count after setup; the keys below must not add to it.
    const int applies = recorder.count;

    QCOMPARE(QApplication::focusWidget(), dialog.Button1);
    QTest::keyClick(dialog.Button1, Qt::Key_Tab);
    // Tab into the group must land on the checked item, following the chosen language rather than
    // the first item.
    QCOMPARE(QApplication::focusWidget(), dialog.RadioGroup1Items[static_cast<size_t>(chosen)]);
    // Space on the chosen language changes nothing.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCOMPARE(dialog.language(), chosen);
    // Space on an already checked item toggles nothing, so no apply is made.
    QCOMPARE(recorder.count, applies);
    // Shift+Tab from the group goes back to the button; Tab comes to the chosen one again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), dialog.Button1);
    QTest::keyClick(dialog.Button1, Qt::Key_Tab);
    // The second round trip shows the landing place does not drift after a Backtab.
    QCOMPARE(QApplication::focusWidget(), dialog.RadioGroup1Items[static_cast<size_t>(chosen)]);
}

void tst_OptionsDialog::wideEnoughForItsTitle_data()
{
    QTest::addColumn<Language>("language");
    QTest::newRow("German") << Language::German;
    QTest::newRow("English") << Language::English;
    QTest::newRow("French") << Language::French;
}

// Retranslates on each apply through the same null-guarded pointer as texts(), so the width
// follows the chosen language's title.
void tst_OptionsDialog::wideEnoughForItsTitle()
{
    QFETCH(Language, language);
    TForm4 *dialog = nullptr;
    std::unique_ptr<TForm4> owned(new TForm4(1033, [&dialog] {
        if (dialog)
            dialog->applyTexts(uiTexts(dialog->language()));
    }));
    dialog = owned.get();
    dialog->setLanguage(language);
    // The title bar holds the title in the system's title font, beside the close box (46
    // pixels in the current Windows title bars) with a margin on either side.
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // Example: a title measured at 70 pixels needs a width of at least 70 + 46 + 2 × 12 = 140
    // pixels.
    QVERIFY2(dialog->width() >= title.horizontalAdvance(dialog->windowTitle()) + 46 + 2 * 12,
             qPrintable(QStringLiteral("%1 wide").arg(dialog->width())));
    // The width may grow for a long title but the size stays fixed.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    // Its controls stay inside, the group and the button one above the other.
    QVERIFY(dialog->rect().contains(dialog->RadioGroup1->geometry()));
    QVERIFY(dialog->rect().contains(dialog->Button1->geometry()));
    // The same left edge keeps the two controls stacked vertically.
    QCOMPARE(dialog->RadioGroup1->x(), dialog->Button1->x());
}

QTEST_MAIN(tst_OptionsDialog)
#include "tst_OptionsDialog.moc"

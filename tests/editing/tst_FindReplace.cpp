/*
 * Qt Test cases for the find-and-replace dialog TForm2, driven through an EditorFixture that owns
 * the main form. Each test opens a document through the fixture: text entries, text IDs or a car
 * index. It then opens the dialog with ToolButton5Click, fills its line edits and radio buttons,
 * and triggers Button3 (find) or Button2 (replace all). Afterwards it checks the grid's current
 * row, the focus, the texts, ReplaceCount, the modified state and the message boxes the fixture
 * recorded. QtTest calls init and cleanup around every test function and every data row, so each
 * run starts from a new fixture and a new form.
 */
#include "EditorFixture.h"

#include "document/EntryTableModel.h"
#include "editing/FindReplaceDialog.h"
#include "formats/Cp1252.h"
#include "texts/OptionsDialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

using tavro::document::EntryTableModel;
using tavro::editing::TForm2;
using tavro::editing::test::EditorFixture;

namespace {

/// Windows-1252 bytes as the text a user would type.
QString fromCp1252(const QByteArray &bytes)
{
    // QString::fromStdString reads its argument as UTF-8, so the cp1252ToUtf8 result becomes the
    // characters the bytes stand for. Plain ASCII bytes pass through unchanged.
    return QString::fromStdString(tavro::formats::cp1252ToUtf8(bytes.toStdString()));
}

/// Texts of the find table, one per row; IDs are 10, 20, ... 80.
const char *const FindTexts[] = {"Alpha", "beta", "Gamma", "alphabet", "delta", "ALPHA team",
                                 "\xC4pfel", "\xE4pfel"};

// Entries are built in FindTexts order with IDs 10, 20, ... 80, so row r has ID (r + 1) * 10. For
// example, findNumberOrId expects ID 30 on row 2 and ID 70 on row 6.
std::vector<tavro::formats::Entry> findEntries()
{
    std::vector<tavro::formats::Entry> entries;
    std::int32_t id = 10;
    for (const char *text : FindTexts) {
        entries.push_back({id, text});
        id += 10;
    }
    return entries;
}

} // namespace

// Test functions ending in _data only declare columns and rows; QtTest runs the function of the
// same name once per row.
class tst_FindReplace : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void findText_data();
    void findText();
    void findNumberOrId_data();
    void findNumberOrId();
    void idSearchInCarDocumentFindsNothing();
    void foundRowScrolledIntoView();
    void directionRemembered_data();
    void directionRemembered();
    void choiceFocusesTheSearchField_data();
    void choiceFocusesTheSearchField();
    void formShowOffersIdSearchForTextDatabases();
    void tabLandsOnTheChosenButtons_data();
    void tabLandsOnTheChosenButtons();
    void enterInTheFields_data();
    void enterInTheFields();
    void replaceAllLeavesCarNamesThatWouldNotFit_data();
    void replaceAllLeavesCarNamesThatWouldNotFit();
    void replaceAll_data();
    void replaceAll();
    void replaceAllLeavesModifiedStateWithoutChange_data();
    void replaceAllLeavesModifiedStateWithoutChange();

private:
    // Goes through the current fixture's form each time, so after init replaces the fixture it
    // reaches the new form's dialog.
    TForm2 &dialog() { return *f->form().Form2(); }
    void setCurrentRow(int row);
    // An invalid current index gives row -1, so a grid without a current cell never matches a real
    // row number.
    int currentRow() const { return f->form().StringGrid1->currentIndex().row(); }

    // Owned here and recreated in init, so no document, dialog state or recorded message leaks
    // from one row into the next.
    std::unique_ptr<EditorFixture> f;
};

void tst_FindReplace::init()
{
    f = std::make_unique<EditorFixture>();
}

void tst_FindReplace::cleanup()
{
    f.reset();
}

void tst_FindReplace::setCurrentRow(int row)
{
    // Always selects the text column; findText also checks that the column is still the text
    // column after a search.
    f->form().StringGrid1->setCurrentIndex(f->form().model()->index(row, EntryTableModel::TextColumn));
}

// Rows of the table: 0 Alpha, 1 beta, 2 Gamma, 3 alphabet, 4 delta, 5 ALPHA team, 6 and 7 the two
// umlaut words. A search never tests the row it starts on.
void tst_FindReplace::findText_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<bool>("upward");
    QTest::addColumn<QByteArray>("needle"); ///< Windows-1252 bytes
    QTest::addColumn<int>("found");          ///< -1: nothing found

    // From row 0 going down, rows 1 and 2 lack "alpha" and row 3 "alphabet" has it, so 3 is found
    // even though row 0 also matches.
    QTest::newRow("down skips the current row") << 0 << false << QByteArray("alpha") << 3;
    QTest::newRow("down folds A to Z") << 3 << false << QByteArray("ALPHA") << 5;
    // From row 5 nothing below matches, and the search does not wrap to rows 0 or 3, so the row
    // stays 5.
    QTest::newRow("down does not wrap") << 5 << false << QByteArray("alpha") << -1;
    QTest::newRow("down from the last row") << 7 << false << QByteArray("a") << -1;
    QTest::newRow("up") << 5 << true << QByteArray("alpha") << 3;
    QTest::newRow("up to the first row") << 3 << true << QByteArray("ALPHA") << 0;
    QTest::newRow("up from the first row") << 0 << true << QByteArray("a") << -1;
    // The upper-case umlaut finds row 6 but not the lower-case row 7, which the next row confirms
    // from row 6. Only A to Z are folded.
    QTest::newRow("upper-case umlaut finds only itself") << 0 << false << QByteArray("\xC4") << 6;
    QTest::newRow("lower-case umlaut is not folded") << 6 << false << QByteArray("\xC4") << -1;
    // The umlaut must match exactly, while the "P" folds to the lower-case letter of row 7.
    QTest::newRow("lower-case umlaut") << 0 << false << QByteArray("\xE4P") << 7;
    QTest::newRow("inside a word") << 0 << false << QByteArray("ET") << 1;
    // An empty needle finds nothing and is treated like a failed search: the row stays and the
    // focus moves to Edit2.
    QTest::newRow("empty") << 0 << false << QByteArray() << -1;
}

void tst_FindReplace::findText()
{
    QFETCH(int, current);
    QFETCH(bool, upward);
    QFETCH(QByteArray, needle);
    QFETCH(int, found);

    f->openText(findEntries());
    f->form().ToolButton5Click();
    setCurrentRow(current);
    (upward ? dialog().RadioButton2 : dialog().RadioButton1)->setChecked(true);
    dialog().Edit2->setText(fromCp1252(needle));
    // Focusing the find button first lets the focus check below tell "stayed on Button3" apart
    // from "moved to Edit2".
    dialog().Button3->setFocus();
    QTest::mouseClick(dialog().Button3, Qt::LeftButton);

    // A failed search leaves the current row where it was.
    QCOMPARE(currentRow(), found < 0 ? current : found);
    QCOMPARE(f->form().StringGrid1->currentIndex().column(), int(EntryTableModel::TextColumn));
    // Found: the focus stays where it was; nothing found: the search field gets it.
    QCOMPARE(dialog().focusWidget(), found < 0 ? static_cast<QWidget *>(dialog().Edit2)
                                               : static_cast<QWidget *>(dialog().Button3));
    // Neither a hit nor a miss shows a message box.
    QCOMPARE(f->takeMessages(), QStringList{});
    // Searching never marks the document as modified.
    QVERIFY(!f->form().isModified());
}

void tst_FindReplace::findNumberOrId_data()
{
    QTest::addColumn<bool>("idSearch");
    QTest::addColumn<QString>("needle");
    QTest::addColumn<int>("found");

    // Number search takes a 1-based row number: "5" selects row 4, and "9" is past the eight rows,
    // so nothing is found.
    QTest::newRow("number") << false << "5" << 4;
    QTest::newRow("number above the current row") << false << "2" << 1;
    // The needle must be written exactly as the number, without a leading zero: "05" is not taken
    // as 5.
    QTest::newRow("number with a leading zero") << false << "05" << -1;
    QTest::newRow("number past the end") << false << "9" << -1;
    QTest::newRow("ID") << true << "30" << 2;
    QTest::newRow("ID above the current row") << true << "10" << 0;
    QTest::newRow("ID with a leading zero") << true << "030" << -1;
    // Unlike text search, ID search can land on the row it starts from: ID 70 is row 6, the
    // current row.
    QTest::newRow("ID of the current row") << true << "70" << 6;
    // Only whole IDs match: "3" matches neither 30 nor any other ID.
    QTest::newRow("part of an ID") << true << "3" << -1;
}

void tst_FindReplace::findNumberOrId()
{
    QFETCH(bool, idSearch);
    QFETCH(QString, needle);
    QFETCH(int, found);

    f->openText(findEntries());
    f->form().ToolButton5Click();
    // Upward from row 6 would miss the rows below; number and ID search ignore both.
    dialog().RadioButton2->setChecked(true);
    setCurrentRow(6);
    (idSearch ? dialog().RadioButton4 : dialog().RadioButton3)->setChecked(true);
    dialog().Edit2->setText(needle);
    // Calls the handler directly; findText covers the mouse click path.
    dialog().Button3Click();
    QCOMPARE(currentRow(), found < 0 ? 6 : found);
}

void tst_FindReplace::idSearchInCarDocumentFindsNothing()
{
    // The ID choice is made while a text database with IDs is open, then carried over when a car
    // index is opened.
    f->openTextIds({0, 5});
    f->form().ToolButton5Click();
    dialog().RadioButton4->setChecked(true);
    dialog().hide();
    f->openCarIndex({"Alpha", "Beta", "Gamma"});
    f->form().ToolButton5Click();
    // Shown for a car document, ID search is switched off but stays chosen.
    QVERIFY(!dialog().RadioButton4->isEnabled());
    QVERIFY(dialog().RadioButton4->isChecked());
    setCurrentRow(2);
    // "0" was an ID in the previous document, and "" and "1" are other cases; none may move the
    // row, because ID search finds nothing in a car document.
    for (const QString needle : {"0", "", "1"}) {
        dialog().Edit2->setText(needle);
        dialog().Button3Click();
        QCOMPARE(currentRow(), 2);
    }
}

void tst_FindReplace::foundRowScrolledIntoView()
{
    std::vector<tavro::formats::Entry> entries;
    // Only entry 250, at row 249, holds "needle", so the search has one possible hit far below the
    // first screen.
    for (std::int32_t i = 1; i <= 300; ++i)
        entries.push_back({i, i == 250 ? "needle" : "hay"});
    f->openText(entries);
    QTableView *grid = f->form().StringGrid1;
    const QModelIndex target = f->form().model()->index(249, EntryTableModel::TextColumn);
    // Precondition: the target starts outside the viewport, so the check after the search proves
    // the grid scrolled.
    QVERIFY(!grid->viewport()->rect().intersects(grid->visualRect(target)));

    f->form().ToolButton5Click();
    // Upper-case needle against the lower-case text also exercises case folding on the way.
    dialog().Edit2->setText("NEEDLE");
    dialog().Button3Click();
    QCOMPARE(currentRow(), 249);
    QVERIFY(grid->viewport()->rect().contains(grid->visualRect(target)));
}

void tst_FindReplace::directionRemembered_data()
{
    QTest::addColumn<bool>("upward");
    QTest::newRow("downward") << false;
    QTest::newRow("upward") << true;
}

// No document is opened, so this checks the dialog's start state: text search (RadioButton5) and
// downward (RadioButton1) are chosen, and SavedDirection is 0.
void tst_FindReplace::directionRemembered()
{
    QFETCH(bool, upward);
    TForm2 &d = dialog();
    QVERIFY(d.RadioButton5->isChecked());
    QVERIFY(d.RadioButton1->isChecked());
    QCOMPARE(d.SavedDirection, 0);
    (upward ? d.RadioButton2 : d.RadioButton1)->setChecked(true);
    QCOMPARE(d.RadioButton1->isChecked(), !upward);
    QVERIFY(d.RadioButton5->isChecked());

    // Choosing number search saves the direction (1 for down, 2 for up) and disables and unchecks
    // both direction buttons.
    d.RadioButton3->setChecked(true);
    QCOMPARE(d.SavedDirection, upward ? 2 : 1);
    for (QRadioButton *direction : {d.RadioButton1, d.RadioButton2}) {
        QVERIFY(!direction->isEnabled());
        QVERIFY(!direction->isChecked());
    }
    // Between number and ID search the saved direction stays.
    d.RadioButton4->setChecked(true);
    QCOMPARE(d.SavedDirection, upward ? 2 : 1);
    QVERIFY(!d.RadioButton1->isChecked() && !d.RadioButton2->isChecked());

    // Back to text search, the saved direction is checked again, both directions are enabled, and
    // the search field takes the focus.
    d.RadioButton5->setChecked(true);
    QVERIFY(d.RadioButton1->isEnabled() && d.RadioButton2->isEnabled());
    QCOMPARE(d.RadioButton2->isChecked(), upward);
    QCOMPARE(d.RadioButton1->isChecked(), !upward);
    QCOMPARE(d.focusWidget(), static_cast<QWidget *>(d.Edit2));
}

void tst_FindReplace::choiceFocusesTheSearchField_data()
{
    QTest::addColumn<QString>("before"); ///< chosen first; empty: the start choice
    QTest::addColumn<QString>("chosen");
    QTest::newRow("up") << "" << "RadioButton2";
    QTest::newRow("down again") << "RadioButton2" << "RadioButton1";
    QTest::newRow("number") << "" << "RadioButton3";
    QTest::newRow("ID") << "" << "RadioButton4";
    QTest::newRow("text again") << "RadioButton3" << "RadioButton5";
}

void tst_FindReplace::choiceFocusesTheSearchField()
{
    QFETCH(QString, before);
    QFETCH(QString, chosen);
    // A text document with IDs keeps the ID button enabled, so every row's choice can be clicked.
    f->openTextIds({1, 2});
    f->form().ToolButton5Click();
    if (!before.isEmpty())
        dialog().findChild<QRadioButton *>(before)->setChecked(true);
    dialog().Edit2->setText("abc");
    // With the cursor at 0 and the focus on Button3, the checks below show that the choice moved
    // both the focus and the cursor, which ends at 3, the end of "abc".
    dialog().Edit2->setCursorPosition(0);
    dialog().Button3->setFocus();
    auto *button = dialog().findChild<QRadioButton *>(chosen);
    // The button must be enabled and not yet checked, so the click really changes the choice.
    QVERIFY(button && button->isEnabled() && !button->isChecked());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isChecked());
    QCOMPARE(dialog().focusWidget(), static_cast<QWidget *>(dialog().Edit2));
    QCOMPARE(dialog().Edit2->cursorPosition(), 3);
}

void tst_FindReplace::tabLandsOnTheChosenButtons_data()
{
    QTest::addColumn<QStringList>("chosen"); ///< chosen in this order before the Tabs
    QTest::addColumn<QStringList>("stops");  ///< where Tab goes from the find button on
    // From the find button, Tab stops on the checked search-kind button, then the checked
    // direction button, then Edit1. With ID search the disabled directions are skipped.
    QTest::newRow("start: text, down") << QStringList{} << QStringList{"RadioButton5", "RadioButton1", "Edit1"};
    QTest::newRow("up") << QStringList{"RadioButton2"} << QStringList{"RadioButton5", "RadioButton2", "Edit1"};
    QTest::newRow("ID, directions off") << QStringList{"RadioButton4"} << QStringList{"RadioButton4", "Edit1"};
    QTest::newRow("up, number, text again") << QStringList{"RadioButton2", "RadioButton3", "RadioButton5"}
                                            << QStringList{"RadioButton5", "RadioButton2", "Edit1"};
}

void tst_FindReplace::tabLandsOnTheChosenButtons()
{
    QFETCH(QStringList, chosen);
    QFETCH(QStringList, stops);
    f->openTextIds({1, 2});
    f->form().ToolButton5Click();
    // Qt keeps the Tab stop on the button that last had the focus: give it to others first.
    for (QRadioButton *button : {dialog().RadioButton3, dialog().RadioButton2})
        button->setFocus(Qt::TabFocusReason);
    for (const QString &name : chosen)
        dialog().findChild<QRadioButton *>(name)->setChecked(true);
    // Records whether text search was chosen, so the end of the test can show that the Tab and
    // Space presses changed nothing.
    const QString before = dialog().RadioButton5->isChecked() ? "text" : "other";

    dialog().Button3->setFocus();
    for (const QString &stop : stops) {
        QTest::keyClick(dialog().focusWidget(), Qt::Key_Tab);
        QCOMPARE(dialog().focusWidget()->objectName(), stop);
        // Space on a chosen button keeps the choice.
        if (auto *button = qobject_cast<QRadioButton *>(dialog().focusWidget())) {
            QTest::keyClick(button, Qt::Key_Space);
            QVERIFY(button->isChecked());
            // Puts the focus back on this stop by name, so the next Tab starts from it even if the
            // key press moved the focus.
            dialog().findChild<QWidget *>(stop)->setFocus(Qt::OtherFocusReason);
        }
    }
    QCOMPARE(dialog().RadioButton5->isChecked() ? "text" : "other", before);
}

void tst_FindReplace::formShowOffersIdSearchForTextDatabases()
{
    // With no document open, ID search is disabled.
    f->form().ToolButton5Click();
    QVERIFY(!dialog().RadioButton4->isEnabled());
    // Hiding the dialog lets the next ToolButton5Click show it again and re-evaluate which choices
    // are enabled.
    dialog().hide();

    f->openTextIds({1, 2});
    f->form().ToolButton5Click();
    QVERIFY(dialog().RadioButton4->isEnabled());
    dialog().hide();

    f->openCarIndex({"Alpha"});
    f->form().ToolButton5Click();
    QVERIFY(!dialog().RadioButton4->isEnabled());
}

void tst_FindReplace::enterInTheFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("replaces");
    QTest::newRow("search field finds") << "Edit2" << false;
    QTest::newRow("find text replaces") << "Edit1" << true;
    QTest::newRow("replacement replaces") << "Edit3" << true;
}

void tst_FindReplace::enterInTheFields()
{
    QFETCH(QString, field);
    QFETCH(bool, replaces);
    // Return in Edit2 runs a find: from row 0, "T" folds to "t" and finds "two" on row 1. Return
    // in Edit1 or Edit3 runs replace all: "o" becomes "0" in "one" and "two", "three" has no "o",
    // and the row stays 0.
    f->openText({{1, "one"}, {2, "two"}, {3, "three"}});
    f->form().ToolButton5Click();
    setCurrentRow(0);
    dialog().Edit2->setText("T");
    dialog().Edit1->setText("o");
    dialog().Edit3->setText("0");
    QTest::keyClick(dialog().findChild<QLineEdit *>(field), Qt::Key_Return);
    if (replaces) {
        QCOMPARE(f->texts(), (QStringList{"0ne", "tw0", "three"}));
        QCOMPARE(currentRow(), 0);
    } else {
        QCOMPARE(f->texts(), (QStringList{"one", "two", "three"}));
        QCOMPARE(currentRow(), 1);
    }
}

void tst_FindReplace::replaceAllLeavesCarNamesThatWouldNotFit_data()
{
    using tavro::texts::Language;
    QTest::addColumn<Language>("language");
    QTest::addColumn<QByteArray>("find");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<QList<QByteArray>>("after");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("tooLong");

    // "Alpha", and names of 31 and 32 bytes that end in an "a".
    using Bytes = QList<QByteArray>;
    // The three car names are "Alpha", 30 'b' plus "a" (31 bytes) and 31 'b' plus "a" (32 bytes).
    const QByteArray b30(30, 'b');
    const QByteArray b31(31, 'b');
    for (const auto &[name, language] : {std::pair{"de", Language::German}, std::pair{"en", Language::English},
                                         std::pair{"fr", Language::French}}) {
        // "a" to "xy" adds one byte per occurrence: 31 becomes 32 and is replaced, 32 becomes 33
        // and is left. So 2 names change, counting Alpha through A folding, and 1 is too long.
        QTest::addRow("%s: 32 bytes fit, 33 do not", name)
            << language << QByteArray("a") << QByteArray("xy")
            << Bytes{"xylphxy", b30 + "xy", b31 + "a"} << 2 << 1;
        // "xyz" adds two bytes: 31 becomes 33 and 32 becomes 34, so both long names are left and
        // only Alpha changes.
        QTest::addRow("%s: two left", name) << language << QByteArray("a") << QByteArray("xyz")
                                           << Bytes{"xyzlphxyz", b30 + "a", b31 + "a"} << 1 << 2;
    }
    // An empty replacement only shortens names, so all three change and none is reported as too
    // long.
    QTest::newRow("shrinking fits") << Language::English << QByteArray("a") << QByteArray() << Bytes{"lph", b30, b31}
                                    << 3 << 0;
}

void tst_FindReplace::replaceAllLeavesCarNamesThatWouldNotFit()
{
    QFETCH(tavro::texts::Language, language);
    QFETCH(QByteArray, find);
    QFETCH(QByteArray, replacement);
    QFETCH(QList<QByteArray>, after);
    QFETCH(int, count);
    QFETCH(int, tooLong);

    f->openCarIndex({"Alpha", QByteArray(30, 'b') + "a", QByteArray(31, 'b') + "a"});
    // Each language row reads its expected captions and texts from uiTexts() of the same form
    // below, so the messages are checked in every listed language.
    f->form().Form4()->setLanguage(language);
    f->form().ToolButton5Click();
    dialog().Edit1->setText(fromCp1252(find));
    dialog().Edit3->setText(fromCp1252(replacement));
    dialog().Button2Click();

    QStringList expected;
    for (const QByteArray &text : after)
        expected << fromCp1252(text);
    QCOMPARE(f->texts(), expected);
    QCOMPARE(dialog().ReplaceCount, count);
    // The document counts as modified exactly when at least one name changed.
    QCOMPARE(f->form().isModified(), count > 0);

    // The result first, then how many names were left.
    const auto &t = f->form().uiTexts();
    QStringList captions;
    QStringList texts;
    // The fixture records every message box shown; their order is compared, not just their
    // presence.
    for (const auto &box : std::as_const(f->prompts.messages)) {
        captions << box.caption;
        texts << box.text;
    }
    QStringList expectedCaptions{t.TextReplaceCaption};
    QStringList expectedTexts{t.replaceResult(count)};
    if (tooLong > 0) {
        expectedCaptions << t.TextError;
        expectedTexts << t.tooLongResult(tooLong);
        // Only the too-long report is a warning, and it comes last.
        QCOMPARE(f->prompts.messages.back().icon, QMessageBox::Warning);
    }
    QCOMPARE(captions, expectedCaptions);
    QCOMPARE(texts, expectedTexts);
    // After replace all the focus is on Edit1.
    QCOMPARE(dialog().focusWidget(), static_cast<QWidget *>(dialog().Edit1));
}

void tst_FindReplace::replaceAll_data()
{
    QTest::addColumn<bool>("car");
    QTest::addColumn<QList<QByteArray>>("before");
    QTest::addColumn<QByteArray>("find");
    QTest::addColumn<QByteArray>("replacement");
    QTest::addColumn<QList<QByteArray>>("after");
    QTest::addColumn<int>("count");

    using Bytes = QList<QByteArray>;
    // "aab" becomes "ab": the "b" produced by the replacement is not searched again, or the text
    // would shrink to "b".
    QTest::newRow("not searched again") << false << Bytes{"aab"} << QByteArray("ab") << QByteArray("b")
                                        << Bytes{"ab"} << 1;
    // Three occurrences in one row count as 1, so ReplaceCount counts changed rows, not
    // occurrences. The "three rows" case gives 3.
    QTest::newRow("growing replacement") << false << Bytes{"aaa", "b"} << QByteArray("a")
                                         << QByteArray("aa") << Bytes{"aaaaaa", "b"} << 1;
    // A replacement that leaves a row's text unchanged is not counted, so the count is 0.
    QTest::newRow("same text counts nothing") << false << Bytes{"a", "banana"} << QByteArray("a")
                                              << QByteArray("a") << Bytes{"a", "banana"} << 0;
    // Changing only the letter case still changes the text and counts.
    QTest::newRow("other case counts") << false << Bytes{"a", "b"} << QByteArray("a")
                                       << QByteArray("A") << Bytes{"A", "b"} << 1;
    QTest::newRow("letter case ignored")
        << false << Bytes{"Hello", "HELLO world", "xyz"} << QByteArray("hello") << QByteArray("bye")
        << Bytes{"bye", "bye world", "xyz"} << 2;
    // Unlike find, replace all matches the umlaut in both cases, so both umlaut rows change and
    // "Apfel" does not.
    QTest::newRow("umlauts of both cases")
        << false << Bytes{"\xC4pfel", "\xE4pfel", "Apfel"} << QByteArray("\xC4")
        << QByteArray("Ae") << Bytes{"Aepfel", "Aepfel", "Apfel"} << 2;
    QTest::newRow("y diaeresis") << false << Bytes{"\xFF" "a", "\x9F" "a"} << QByteArray("\xFF")
                                 << QByteArray("y") << Bytes{"ya", "ya"} << 2;
    // "STRASSE" is left: the single-byte letter matches only itself, never "SS".
    QTest::newRow("sharp s only itself") << false << Bytes{"Stra\xDF" "e", "STRASSE"}
                                         << QByteArray("\xDF") << QByteArray("ss")
                                         << Bytes{"Strasse", "STRASSE"} << 1;
    QTest::newRow("micro only itself") << false << Bytes{"\xB5m", "Mm"} << QByteArray("\xB5")
                                       << QByteArray("u") << Bytes{"um", "Mm"} << 1;
    QTest::newRow("three rows") << false << Bytes{"a1", "a2", "b", "a3"} << QByteArray("A")
                                << QByteArray("c") << Bytes{"c1", "c2", "b", "c3"} << 3;
    QTest::newRow("no occurrence") << false << Bytes{"abc"} << QByteArray("x") << QByteArray("y")
                                   << Bytes{"abc"} << 0;
    QTest::newRow("empty find") << false << Bytes{"abc"} << QByteArray() << QByteArray("x")
                                << Bytes{"abc"} << 0;
    QTest::newRow("car names") << true << Bytes{"Alpha", "Beta"} << QByteArray("A")
                               << QByteArray("o") << Bytes{"olpho", "Beto"} << 2;
}

void tst_FindReplace::replaceAll()
{
    QFETCH(bool, car);
    QFETCH(QList<QByteArray>, before);
    QFETCH(QByteArray, find);
    QFETCH(QByteArray, replacement);
    QFETCH(QList<QByteArray>, after);
    QFETCH(int, count);

    QStringList ids;
    if (car) {
        f->openCarIndex(before);
    } else {
        std::vector<tavro::formats::Entry> entries;
        for (int i = 0; i < before.size(); ++i)
            entries.push_back({i * 5, before[i].toStdString()});
        f->openText(entries);
        ids = f->ids();
    }
    f->form().ToolButton5Click();
    dialog().Edit1->setText(fromCp1252(find));
    dialog().Edit3->setText(fromCp1252(replacement));
    dialog().Button3->setFocus();
    dialog().Button2Click();

    QStringList expected;
    for (const QByteArray &text : after)
        expected << fromCp1252(text);
    QCOMPARE(f->texts(), expected);
    if (!car)
        QCOMPARE(f->ids(), ids);
    QCOMPARE(dialog().ReplaceCount, count);
    QCOMPARE(f->form().isModified(), count > 0);

    const auto &t = f->form().uiTexts();
    // Every outcome, including a count of 0, shows exactly one information box.
    QCOMPARE(f->prompts.messages.size(), 1);
    const auto &box = f->prompts.messages.front();
    QCOMPARE(box.icon, QMessageBox::Information);
    QCOMPARE(box.caption, t.TextReplaceCaption);
    // A count of 1 uses its own text; any other count, 0 included, is the number followed by
    // TextReplacedMany.
    QCOMPARE(box.text, count == 1 ? t.TextReplacedOne : QString::number(count) + t.TextReplacedMany);
    QCOMPARE(dialog().focusWidget(), static_cast<QWidget *>(dialog().Edit1));
}

void tst_FindReplace::replaceAllLeavesModifiedStateWithoutChange_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replacement");
    QTest::newRow("no occurrence") << "x" << "y";
    QTest::newRow("same text") << "a" << "a";
    QTest::newRow("empty find") << "" << "y";
}

void tst_FindReplace::replaceAllLeavesModifiedStateWithoutChange()
{
    QFETCH(QString, find);
    QFETCH(QString, replacement);
    f->openText({{1, "abc"}});
    // Marking the document modified first shows that a replace which changes nothing leaves the
    // state as it was, instead of clearing it.
    f->form().setModified(true);
    f->form().ToolButton5Click();
    dialog().Edit1->setText(find);
    dialog().Edit3->setText(replacement);
    dialog().Button2Click();
    QCOMPARE(dialog().ReplaceCount, 0);
    QCOMPARE(f->texts(), QStringList{"abc"});
    // No change switches the modified state neither on nor off.
    QVERIFY(f->form().isModified());
}

// QTEST_MAIN builds the application object and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_FindReplace)
#include "tst_FindReplace.moc"

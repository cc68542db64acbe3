/*
 * Tests adding and deleting entries through the real main window. It covers the add dialog's ID
 * parsing and error messages, where a new entry lands and which row becomes current, and the
 * triggers that start an add. It also covers a new document, the entry-count limits, and how
 * delete keeps the cursor and turns itself off. init builds a fresh EditorFixture for every test
 * function and data row, and cleanup drops it. ToolButton7Click shows the add dialog, Button2
 * commits an add, ToolButton8 deletes, and ToolButton6Click makes a new document.
 */
#include "EditorFixture.h"

#include "document/EntryTableModel.h"
#include "editing/AddDialog.h"
#include "editing/EditingController.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using tavro::document::EntryTableModel;
using tavro::editing::TForm3;
using tavro::editing::test::EditorFixture;

/// How the add is started.
enum class Trigger { Button, EnterInId, EnterInText };
// Registered so the trigger can serve as a QTest data column.
Q_DECLARE_METATYPE(Trigger)

class tst_AddDelete : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addChecks_data();
    void addChecks();
    void idFieldLimitAfterLongWriteBack();
    void addPlaces_data();
    void addPlaces();
    void addTriggers_data();
    void addTriggers();
    void newDocumentTakesIdsBelowTheEndRow_data();
    void newDocumentTakesIdsBelowTheEndRow();
    void addNeedsATextDatabase_data();
    void addNeedsATextDatabase();
    void addStringOffAtTheLimit();
    void deleteKeepsThePosition_data();
    void deleteKeepsThePosition();
    void deleteSwitchesItselfOff();

private:
    // The add dialog reached through the main window; it stays open across documents.
    TForm3 &dialog() { return *f->form().Form3(); }
    void fill(const QString &id, const QString &text);
    int currentRow() const { return f->form().StringGrid1->currentIndex().row(); }

    // Recreated by init and dropped by cleanup for each test function and data row.
    std::unique_ptr<EditorFixture> f;
};

void tst_AddDelete::init()
{
    f = std::make_unique<EditorFixture>();
}

void tst_AddDelete::cleanup()
{
    f.reset();
}

void tst_AddDelete::fill(const QString &id, const QString &text)
{
    // Shows the add dialog before filling it, so the fields belong to the live dialog.
    f->form().ToolButton7Click();
    dialog().Edit1->setText(id);
    dialog().Edit2->setText(text);
}

void tst_AddDelete::addChecks_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message"); ///< empty when the entry is added
    QTest::addColumn<QString>("idField"); ///< the ID field afterwards
    QTest::addColumn<QString>("focus");   ///< the field with the focus afterwards
    QTest::addColumn<QStringList>("ids");

    const QStringList unchanged{"10", "20", "30"};
    // Leading zeros and a leading blank are accepted; a successful add empties the ID field.
    QTest::newRow("leading zeros") << "007" << "x" << "" << "" << "Edit1"
                                   << QStringList{"7", "10", "20", "30"};
    QTest::newRow("leading blank") << " 7" << "x" << "" << "" << "Edit1"
                                   << QStringList{"7", "10", "20", "30"};
    // Hex in either $ or 0x form is accepted: 1F is 31 and lands after 30.
    QTest::newRow("dollar hex") << "$1F" << "x" << "" << "" << "Edit1"
                                << QStringList{"10", "20", "30", "31"};
    QTest::newRow("0x hex") << "0x1f" << "x" << "" << "" << "Edit1"
                            << QStringList{"10", "20", "30", "31"};
    // A text of blanks alone counts as text and is added.
    QTest::newRow("blank text") << "15" << "  " << "" << "" << "Edit1"
                                << QStringList{"10", "15", "20", "30"};
    // Negative IDs are refused with TextIdNegative, and the parsed value is written back to the
    // field, -007 becoming -7.
    QTest::newRow("negative") << "-5" << "x" << "TextIdNegative" << "-5" << "Edit1" << unchanged;
    QTest::newRow("negative written back") << "-007" << "x" << "TextIdNegative" << "-7" << "Edit1"
                                           << unchanged;
    // Hex lets an ID exceed eight digits: $5F5E100 is 100000000.
    QTest::newRow("hex above eight digits") << "$5F5E100" << "x" << "" << "" << "Edit1"
                                            << QStringList{"10", "20", "30", "100000000"};
    // Written back as -16777215, nine characters, longer than the eight the field lets a user
    // type.
    QTest::newRow("negative hex written back in full") << "-$FFFFFF" << "x" << "TextIdNegative"
                                                       << "-16777215" << "Edit1" << unchanged;
    // Anything after the number, even a blank, makes it not a number, and the field keeps what was
    // typed.
    QTest::newRow("trailing letter") << "12a" << "x" << "TextIdNotNumber" << "12a" << "Edit1"
                                     << unchanged;
    QTest::newRow("trailing blank") << "12 " << "x" << "TextIdNotNumber" << "12 " << "Edit1"
                                    << unchanged;
    QTest::newRow("lone minus") << "-" << "x" << "TextIdNotNumber" << "-" << "Edit1" << unchanged;
    // An empty ID is reported before an empty text, and an empty text before a bad number. An
    // empty text puts the focus on the text field.
    QTest::newRow("empty ID") << "" << "x" << "TextEnterId" << "" << "Edit1" << unchanged;
    QTest::newRow("both empty") << "" << "" << "TextEnterId" << "" << "Edit1" << unchanged;
    QTest::newRow("empty text") << "15" << "" << "TextEnterText" << "15" << "Edit2" << unchanged;
    QTest::newRow("no number and empty text") << "12a" << "" << "TextEnterText" << "12a" << "Edit2"
                                              << unchanged;
    // An ID in use is parsed first, so 020 is written back as 20 and then refused as existing.
    QTest::newRow("ID in use") << "020" << "x" << "TextIdExists" << "20" << "Edit1" << unchanged;
}

void tst_AddDelete::addChecks()
{
    QFETCH(QString, id);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, idField);
    QFETCH(QString, focus);
    QFETCH(QStringList, ids);

    f->openTextIds({10, 20, 30});
    fill(id, text);
    // As a click would, the button takes the focus; the add then hands it to a field.
    dialog().Button2->setFocus();
    dialog().Button2->click();

    const auto &t = f->form().uiTexts();
    // Maps the row's message name to the window's text for the current language.
    const QString expected = message == "TextIdNegative"    ? t.TextIdNegative
                             : message == "TextIdNotNumber" ? t.TextIdNotNumber
                             : message == "TextEnterId"     ? t.TextEnterId
                             : message == "TextEnterText"   ? t.TextEnterText
                             : message == "TextIdExists"    ? t.TextIdExists
                                                            : QString();
    if (expected.isEmpty()) {
        QCOMPARE(f->takeMessages(), QStringList{});
    } else {
        // A refusal shows exactly one warning box with the error caption.
        QCOMPARE(f->prompts.messages.size(), 1);
        QCOMPARE(f->prompts.messages.front().icon, QMessageBox::Warning);
        QCOMPARE(f->prompts.messages.front().caption, t.TextError);
        QCOMPARE(f->takeMessages(), QStringList{expected});
    }
    QCOMPARE(f->ids(), ids);
    QCOMPARE(dialog().Edit1->text(), idField);
    // The text field is emptied only by a successful add.
    QCOMPARE(dialog().Edit2->text(), expected.isEmpty() ? QString() : text);
    QVERIFY(dialog().focusWidget());
    QCOMPARE(dialog().focusWidget()->objectName(), focus);
    // Only a successful add marks the document modified.
    QCOMPARE(f->form().isModified(), expected.isEmpty());
}

void tst_AddDelete::idFieldLimitAfterLongWriteBack()
{
    f->openTextIds({10});
    fill("-$FFFFFF", "x");
    dialog().Button2Click();
    QLineEdit *field = dialog().Edit1;
    QCOMPARE(field->text(), QStringLiteral("-16777215"));
    // Once the user has brought the text within 8 characters, typing stops at 8 again.
    field->end(false);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, "123");
    QCOMPARE(field->text(), QStringLiteral("-1677721"));
}

void tst_AddDelete::addPlaces_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("row");
    QTest::newRow("first") << "5" << QStringList{"5", "10", "20", "30"} << 0;
    QTest::newRow("between") << "15" << QStringList{"10", "15", "20", "30"} << 1;
    QTest::newRow("greater than all") << "99" << QStringList{"10", "20", "30", "99"} << 3;
}

void tst_AddDelete::addPlaces()
{
    QFETCH(QString, id);
    QFETCH(QStringList, ids);
    QFETCH(int, row);

    f->openTextIds({10, 20, 30});
    f->form().ToolButton8->setEnabled(false); // to see the add switch it on
    fill(id, "new");
    dialog().Button2Click();

    QCOMPARE(f->ids(), ids);
    QCOMPARE(f->texts().at(row), QStringLiteral("new"));
    // Numbers are redone 1 to 4 whatever place the new entry took.
    QCOMPARE(f->numbers(), (QStringList{"1", "2", "3", "4"}));
    // The new entry's row becomes current.
    QCOMPARE(currentRow(), row);
    QVERIFY(f->form().isModified());
    QVERIFY(f->form().ToolButton8->isEnabled());
    QVERIFY(f->form().ToolButton7->isEnabled());
}

void tst_AddDelete::addTriggers_data()
{
    QTest::addColumn<Trigger>("trigger");
    QTest::newRow("button") << Trigger::Button;
    QTest::newRow("Enter in the ID field") << Trigger::EnterInId;
    QTest::newRow("Enter in the text field") << Trigger::EnterInText;
}

void tst_AddDelete::addTriggers()
{
    QFETCH(Trigger, trigger);
    f->openTextIds({10, 20});
    fill("15", "new");
    // Every trigger must run the same add and empty both fields afterwards.
    switch (trigger) {
    case Trigger::Button:
        QTest::mouseClick(dialog().Button2, Qt::LeftButton);
        break;
    case Trigger::EnterInId:
        // Return in the ID field and Enter in the text field cover both keys.
        QTest::keyClick(dialog().Edit1, Qt::Key_Return);
        break;
    case Trigger::EnterInText:
        QTest::keyClick(dialog().Edit2, Qt::Key_Enter);
        break;
    }
    QCOMPARE(f->ids(), (QStringList{"10", "15", "20"}));
    QCOMPARE(dialog().Edit1->text(), QString());
    QCOMPARE(dialog().Edit2->text(), QString());
}

void tst_AddDelete::newDocumentTakesIdsBelowTheEndRow_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("ids");
    // A new document holds only the end row with ID 99999999. Any lower ID goes before it, while
    // that ID itself is in use and is not added.
    QTest::newRow("0") << "0" << QStringList{"0", "99999999"};
    QTest::newRow("one below the end row") << "99999998" << QStringList{"99999998", "99999999"};
    QTest::newRow("the end row's ID") << "99999999" << QStringList{"99999999"};
}

void tst_AddDelete::newDocumentTakesIdsBelowTheEndRow()
{
    QFETCH(QString, id);
    QFETCH(QStringList, ids);
    f->form().ToolButton6Click();
    fill(id, "new");
    dialog().Button2Click();
    QCOMPARE(f->ids(), ids);
    // Delete turns on only once there are two entries.
    QCOMPARE(f->form().ToolButton8->isEnabled(), ids.size() > 1);
}

void tst_AddDelete::addNeedsATextDatabase_data()
{
    QTest::addColumn<bool>("car");
    QTest::newRow("car document") << true;
    QTest::newRow("no document") << false;
}

void tst_AddDelete::addNeedsATextDatabase()
{
    QFETCH(bool, car);
    // The dialog stays open across documents; it must not touch a car file or an empty table.
    f->form().ToolButton6Click();
    fill("5", "new");
    // The button is on while the new text document is shown.
    QVERIFY(dialog().Button2->isEnabled());
    if (car) {
        f->openCarIndex({"Alpha", "Beta"});
    } else {
        f->form().setModified(false);
        // A path that cannot be opened leaves the table with no document.
        f->prompts.files = {QStringLiteral("/nonexistent/textdb.def")};
        f->form().ToolButton1Click();
        f->prompts.messages.clear();
    }
    const QStringList texts = f->texts();
    QVERIFY(!dialog().Button2->isEnabled());
    // Neither Enter in the text field nor calling the handler directly adds anything; no message
    // appears, and the ID field keeps 5.
    QTest::keyClick(dialog().Edit2, Qt::Key_Return);
    dialog().Button2Click();
    QCOMPARE(f->texts(), texts);
    QCOMPARE(f->takeMessages(), QStringList{});
    QVERIFY(!f->form().isModified());
    QCOMPARE(dialog().Edit1->text(), QStringLiteral("5"));

    // A text database brings it back.
    f->openTextIds({10});
    QVERIFY(dialog().Button2->isEnabled());
}

void tst_AddDelete::addStringOffAtTheLimit()
{
    std::vector<std::int32_t> ids;
    // 9997 even IDs from 2 to 19994 leave the odd IDs 1, 3 and 5 free to add.
    for (std::int32_t id = 1; id <= 9997; ++id)
        ids.push_back(id * 2);
    f->openTextIds(ids);
    QVERIFY(f->form().ToolButton7->isEnabled());

    fill("1", "new");
    // The 9998th entry turns Add string off in both the toolbar and the MM24 menu item.
    dialog().Button2Click();
    QCOMPARE(f->form().model()->entryCount(), 9998);
    QVERIFY(!f->form().ToolButton7->isEnabled());
    QVERIFY(!f->form().menuItem("MM24")->isEnabled());
    // ID 1 lands first, yet the last row is still numbered 9998.
    QCOMPARE(f->numbers().last(), QStringLiteral("9998"));

    // The dialog stays open, but never takes the document past what a file may hold.
    fill("3", "fills the file");
    // The open dialog still adds up to 9999 entries; then its button turns off, and a further add
    // keeps the count and the ID field.
    dialog().Button2Click();
    QCOMPARE(f->form().model()->entryCount(), 9999);
    QVERIFY(!dialog().Button2->isEnabled());
    fill("5", "one too many");
    dialog().Button2Click();
    QCOMPARE(f->form().model()->entryCount(), 9999);
    QCOMPARE(dialog().Edit1->text(), QStringLiteral("5"));

    // Deleting down to 9998 brings back the dialog's button, but the toolbar's Add string returns
    // only at 9997.
    f->form().ToolButton8Click();
    QCOMPARE(f->form().model()->entryCount(), 9998);
    QVERIFY(dialog().Button2->isEnabled());
    QVERIFY(!f->form().ToolButton7->isEnabled());
    f->form().ToolButton8Click();
    QCOMPARE(f->form().model()->entryCount(), 9997);
    QVERIFY(f->form().ToolButton7->isEnabled());
}

void tst_AddDelete::deleteKeepsThePosition_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<int>("current");
    // Delete keeps the column and the row index; deleting the last row moves the current row up to
    // the new last row.
    QTest::newRow("first") << 0 << int(EntryTableModel::IdColumn) << QStringList{"20", "30", "40"} << 0;
    QTest::newRow("middle, text column") << 1 << int(EntryTableModel::TextColumn)
                                         << QStringList{"10", "30", "40"} << 1;
    QTest::newRow("last") << 3 << int(EntryTableModel::IdColumn) << QStringList{"10", "20", "30"} << 2;
}

void tst_AddDelete::deleteKeepsThePosition()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QStringList, ids);
    QFETCH(int, current);
    f->openTextIds({10, 20, 30, 40});
    // The current cell picks the entry that delete removes.
    f->form().StringGrid1->setCurrentIndex(f->form().model()->index(row, column));
    // Triggered through the action, as a toolbar click would do.
    f->form().ToolButton8->trigger();

    QCOMPARE(f->ids(), ids);
    QCOMPARE(f->numbers(), (QStringList{"1", "2", "3"}));
    QCOMPARE(currentRow(), current);
    QCOMPARE(f->form().StringGrid1->currentIndex().column(), column);
    QVERIFY(f->form().isModified());
    QVERIFY(f->form().ToolButton8->isEnabled());
    // Delete shows no message.
    QCOMPARE(f->takeMessages(), QStringList{});
}

void tst_AddDelete::deleteSwitchesItselfOff()
{
    f->openTextIds({10, 20});
    QVERIFY(f->form().ToolButton8->isEnabled());
    f->form().ToolButton8->trigger();
    // With one entry left, both the toolbar button and the MM25 menu item turn off.
    QCOMPARE(f->ids(), QStringList{"20"});
    QVERIFY(!f->form().ToolButton8->isEnabled());
    QVERIFY(!f->form().menuItem("MM25")->isEnabled());
    // The last entry cannot go, even when the handler is called directly.
    f->form().ToolButton8Click();
    QCOMPARE(f->ids(), QStringList{"20"});
}

QTEST_MAIN(tst_AddDelete)
#include "tst_AddDelete.moc"

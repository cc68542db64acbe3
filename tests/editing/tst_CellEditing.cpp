/*
 * Data-driven Qt Test cases for editing cells in the entry grid. They cover the checks run when a
 * text or ID edit ends, where the current cell lands after an ID change re-sorts the entries, and
 * the number column that never takes focus. They also cover the 32-character car-name limit, the
 * ID editor's input filter, the removal of characters outside Windows-1252 with its status-bar
 * report, commands that run while an edit is open, and very long texts. Each test slot gets a
 * fresh EditorFixture from init() and opens a document through it. It then opens an editor on a
 * cell, replaces its text with replaceText() by typing or pasting, and ends the edit with
 * commit(). Finally it compares the fixture's IDs, texts, modified flag, queued messages and
 * current cell with the values from the slot's _data table.
 */
#include "EditorFixture.h"

#include "document/DocumentSession.h"
#include "document/EntryTableModel.h"
#include "editing/AddDialog.h"
#include "editing/CellDelegate.h"
#include "editing/EditingController.h"
#include "editing/FindReplaceDialog.h"
#include "editing/IdCellEditor.h"
#include "formats/TextDatabase.h"
#include "texts/OptionsDialog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStatusBar>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <memory>

using tavro::document::EntryTableModel;
using tavro::editing::IdCellEditor;
using tavro::editing::test::BeepCounter;
using tavro::editing::test::EditorFixture;
using tavro::texts::Language;

namespace {

// Column numbers come from the model so the tests follow its layout; the number column is used
// through EntryTableModel::NumberColumn directly.
constexpr int IdColumn = EntryTableModel::IdColumn;
constexpr int TextColumn = EntryTableModel::TextColumn;

/// How an edit ends.
enum class Commit { Enter, ClickElsewhere, Down, Tab, Up, ClickId };

/// How the new text gets into the editor.
enum class Input { Type, Paste };

/// Types text key by key, a character beyond U+FFFF as one key as a keyboard sends it;
/// QTest::keyClicks takes only Latin-1.
void typeText(QWidget *widget, const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A pair exists only when a high surrogate is followed by a low one; a lone high surrogate
        // is sent as its own key with one unit of text.
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString typed = text.mid(i, pair ? 2 : 1);
        // For a character up to U+FFFF the key code is its upper-cased code unit, which matches
        // Qt::Key for letters and digits ('a' gives Qt::Key_A). A surrogate pair has no key code,
        // so it is sent as Key_unknown with both units as the event text: "🏁" becomes one press
        // whose text has size 2.
        const auto key = pair ? Qt::Key_unknown : static_cast<Qt::Key>(text[i].toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, widget, key, typed, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, typed, Qt::NoModifier);
        // Skips the low surrogate, which was already sent with its high half.
        if (pair)
            ++i;
    }
}

// Empties the editor with a real Backspace over a full selection, not setText, so the editor's own
// key handling runs. It then enters the text key by key or through the clipboard and the Paste
// shortcut. With an empty text and Input::Type nothing is typed, which leaves the editor empty.
void replaceText(QLineEdit *editor, const QString &text, Input input)
{
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    if (input == Input::Type) {
        typeText(editor, text);
    } else {
        // This overwrites the application clipboard, which is shared by all tests; each paste sets
        // it again first.
        QGuiApplication::clipboard()->setText(text);
        QTest::keySequence(editor, QKeySequence::Paste);
    }
}

} // namespace

// The enums must be registered metatypes so QTest::addColumn and QFETCH can carry them as data
// columns.
Q_DECLARE_METATYPE(Commit)
Q_DECLARE_METATYPE(Input)

class tst_CellEditing : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init before and cleanup after every test function and every data row, so no
    // row sees the fixture state of another.
    void init();
    void cleanup();

    void textCheck_data();
    void textCheck();
    void idCheck_data();
    void idCheck();
    void movedEntryOrTheCellGoneTo_data();
    void movedEntryOrTheCellGoneTo();
    void numberColumnIsFixed_data();
    void numberColumnIsFixed();
    void carNameEditorTakes32Characters_data();
    void carNameEditorTakes32Characters();
    void endRowIdChangeKeepsTheEntry_data();
    void endRowIdChangeKeepsTheEntry();
    void escapeRestores_data();
    void escapeRestores();
    void refusalShowsWarning();
    void editorFollowsItsCell();
    void carDocumentEditsNamesOnly();
    void editorsAreNamedByTheirColumn_data();
    void editorsAreNamedByTheirColumn();
    void idEditorTyping_data();
    void idEditorTyping();
    void idEditorPaste_data();
    void idEditorPaste();
    void idEditorMenuPaste_data();
    void idEditorMenuPaste();
    void codePageRefusal_data();
    void codePageRefusal();
    void leftOutReportSpeaksTheLanguage_data();
    void leftOutReportSpeaksTheLanguage();
    void commandsTakeTheOpenEdit_data();
    void commandsTakeTheOpenEdit();
    void longTextEditedWhole_data();
    void longTextEditedWhole();

private:
    // Ends the open edit in the way given by how; clickRow is used only for the two click kinds.
    void commit(QLineEdit *editor, Commit how, int clickRow);
    // Formats the view's current index as "row,column" so it can be compared with the strings in
    // the data tables.
    QString currentCell() const;

    // Owned here and destroyed in cleanup, so each row builds a new fixture.
    std::unique_ptr<EditorFixture> f;
};

void tst_CellEditing::init()
{
    f = std::make_unique<EditorFixture>();
}

void tst_CellEditing::cleanup()
{
    f.reset();
}

void tst_CellEditing::commit(QLineEdit *editor, Commit how, int clickRow)
{
    QTableView *grid = f->form().StringGrid1;
    // Enter, Down, Up and Tab go to the editor as keys. Every other Commit value is a left click
    // on row clickRow: in the ID column for ClickId and in the text column for ClickElsewhere.
    if (how == Commit::Enter) {
        QTest::keyClick(editor, Qt::Key_Return);
    } else if (how == Commit::Down) {
        QTest::keyClick(editor, Qt::Key_Down);
    } else if (how == Commit::Up) {
        QTest::keyClick(editor, Qt::Key_Up);
    } else if (how == Commit::Tab) {
        QTest::keyClick(editor, Qt::Key_Tab);
    } else {
        const int column = how == Commit::ClickId ? IdColumn : TextColumn;
        // visualRect is in viewport coordinates, so the click is sent to the viewport and not to
        // the table widget itself.
        const QRect cell = grid->visualRect(f->form().model()->index(clickRow, column));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // settle() runs after every kind of ending, so callers can check the model, the current cell
    // and the messages straight away.
    f->settle();
}

QString tst_CellEditing::currentCell() const
{
    // An invalid current index formats as "-1,-1", which no data row expects.
    const QModelIndex current = f->form().StringGrid1->currentIndex();
    return QStringLiteral("%1,%2").arg(current.row()).arg(current.column());
}

void tst_CellEditing::textCheck_data()
{
    // Columns: the typed text, how the edit ends, the three row texts expected afterwards, the
    // modified flag, whether the empty-text message is expected, and the expected current cell.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Commit>("how");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("modified");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("current"); ///< row,column; empty: not checked

    // The texts as opened; rows that change nothing or are refused expect these.
    const QStringList before{"Hello", "World", "Again"};
    // Only a text identical to the old one counts as no change. A change of letter case or a text
    // of blanks alone is taken and marks the document modified.
    QTest::newRow("same text") << "Hello" << Commit::Enter << before << false << false << "0,2";
    QTest::newRow("letter case only") << "hello" << Commit::Enter
                                      << QStringList{"hello", "World", "Again"} << true << false << "0,2";
    QTest::newRow("blanks only") << "   " << Commit::Enter << QStringList{"   ", "World", "Again"}
                                 << true << false << "0,2";
    QTest::newRow("accented letters") << QString::fromUtf8("Grüße €") << Commit::Enter
                                      << QStringList{QString::fromUtf8("Grüße €"), "World", "Again"}
                                      << true << false << "0,2";
    // An empty text is refused with TextEnterText, and the refused cell stays current at 0,2 even
    // when the edit ends with a click on row 2 or with Down. An accepted edit moves on to 2,2 or
    // 1,2.
    QTest::newRow("empty") << "" << Commit::Enter << before << false << true << "0,2";
    QTest::newRow("changed, then another cell clicked")
        << "Changed" << Commit::ClickElsewhere << QStringList{"Changed", "World", "Again"} << true
        << false << "2,2";
    QTest::newRow("empty, then another cell clicked")
        << "" << Commit::ClickElsewhere << before << false << true << "0,2";
    QTest::newRow("changed, then Down") << "Changed" << Commit::Down
                                        << QStringList{"Changed", "World", "Again"} << true << false
                                        << "1,2";
    QTest::newRow("empty, then Down") << "" << Commit::Down << before << false << true << "0,2";
    // Tab's target is left unchecked: an empty current string skips the comparison in textCheck.
    QTest::newRow("changed, then Tab") << "Changed" << Commit::Tab
                                       << QStringList{"Changed", "World", "Again"} << true << false
                                       << ""; // wherever the view's Tab goes
    QTest::newRow("empty, then Tab") << "" << Commit::Tab << before << false << true << "0,2";
}

void tst_CellEditing::textCheck()
{
    QFETCH(QString, typed);
    QFETCH(Commit, how);
    QFETCH(QStringList, texts);
    QFETCH(bool, modified);
    QFETCH(bool, refused);
    QFETCH(QString, current);

    // Three entries with IDs 10, 20 and 30; row 0's text is edited and row 2 is the click target
    // for ClickElsewhere.
    f->openText({{10, "Hello"}, {20, "World"}, {30, "Again"}});
    QLineEdit *editor = f->openEditor(0, TextColumn);
    QVERIFY(editor);
    // The text column gets a plain line edit, not the filtering ID editor.
    QVERIFY(!qobject_cast<IdCellEditor *>(editor));
    replaceText(editor, typed, Input::Type);
    commit(editor, how, 2);

    QCOMPARE(f->texts(), texts);
    // A text edit must never touch the IDs, whichever way it ends.
    QCOMPARE(f->ids(), (QStringList{"10", "20", "30"}));
    QCOMPARE(f->form().isModified(), modified);
    // The message list holds exactly one TextEnterText for a refusal and is empty otherwise.
    QCOMPARE(f->takeMessages(),
             refused ? QStringList{f->form().uiTexts().TextEnterText} : QStringList{});
    if (!current.isEmpty())
        QCOMPARE(currentCell(), current);
}

void tst_CellEditing::idCheck_data()
{
    // Columns: the edited row, the new ID, how it is entered, the IDs and texts expected
    // afterwards in row order, the row that must be current, and the name of the uiTexts member
    // expected as a message (empty for none).
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("newId");
    QTest::addColumn<Input>("input");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("currentRow");
    QTest::addColumn<QString>("message");

    // openTextIds gives each entry the text "t" followed by its ID, so the texts show where each
    // entry moved.
    const QStringList ids{"10", "20", "30", "40"};
    const QStringList texts{"t10", "t20", "t30", "t40"};
    // Row 3 (40, t40) becomes 15 and sorts between 10 and 20, so it lands in row 1. The IDs become
    // 10, 15, 20, 30, the texts t10, t40, t20, t30, and row 1 is current.
    QTest::newRow("40 to 15 moves up") << 3 << "15" << Input::Type
                                       << QStringList{"10", "15", "20", "30"}
                                       << QStringList{"t10", "t40", "t20", "t30"} << 1 << "";
    QTest::newRow("10 to 25 moves down") << 0 << "25" << Input::Type
                                         << QStringList{"20", "25", "30", "40"}
                                         << QStringList{"t20", "t10", "t30", "t40"} << 1 << "";
    QTest::newRow("greater than all goes last") << 1 << "50" << Input::Type
                                                << QStringList{"10", "30", "40", "50"}
                                                << QStringList{"t10", "t30", "t40", "t20"} << 3 << "";
    // 20 becomes 25, which still sorts between 10 and 30, so only the ID changes and the row
    // stays.
    QTest::newRow("new ID in the same place") << 1 << "25" << Input::Type
                                              << QStringList{"10", "25", "30", "40"} << texts << 1 << "";
    // A minus can only be pasted; typing it is refused by the ID editor, as idEditorTyping shows.
    QTest::newRow("negative pasted goes first") << 1 << "-5" << Input::Paste
                                                << QStringList{"-5", "10", "30", "40"}
                                                << QStringList{"t20", "t10", "t30", "t40"} << 0 << "";
    // "0020" has the same value as 20, so it counts as no change: the IDs are unchanged and the
    // document stays unmodified.
    QTest::newRow("leading zeros are no change") << 1 << "0020" << Input::Type << ids << texts << 1 << "";
    // Each refusal leaves IDs and texts as opened and row 1 current. An empty ID gives
    // TextEnterId, an ID that another row holds gives TextIdExists, and a lone minus gives
    // TextIdNotNumber.
    QTest::newRow("cleared") << 1 << "" << Input::Type << ids << texts << 1 << "TextEnterId";
    QTest::newRow("held by another row") << 1 << "30" << Input::Type << ids << texts << 1
                                         << "TextIdExists";
    QTest::newRow("lone minus pasted") << 1 << "-" << Input::Paste << ids << texts << 1
                                       << "TextIdNotNumber";
}

void tst_CellEditing::idCheck()
{
    QFETCH(int, row);
    QFETCH(QString, newId);
    QFETCH(Input, input);
    QFETCH(QStringList, ids);
    QFETCH(QStringList, texts);
    QFETCH(int, currentRow);
    QFETCH(QString, message);

    f->openTextIds({10, 20, 30, 40});
    QLineEdit *editor = f->openEditor(row, IdColumn);
    QVERIFY(qobject_cast<IdCellEditor *>(editor));
    replaceText(editor, newId, input);
    // The editor must hold exactly what was entered, so each refusal in these rows comes from the
    // check when the edit ends and not from the editor's input filter.
    QCOMPARE(editor->text(), newId);
    commit(editor, Commit::Enter, row);

    QCOMPARE(f->ids(), ids);
    QCOMPARE(f->texts(), texts);
    // The number column shows positions 1 to 4 whatever order the entries end in.
    QCOMPARE(f->numbers(), (QStringList{"1", "2", "3", "4"}));
    QCOMPARE(currentCell(), QStringLiteral("%1,%2").arg(currentRow).arg(IdColumn));
    // The document counts as modified exactly when the ID list changed; "new ID in the same place"
    // changes it, "leading zeros" does not.
    const bool moved = ids != QStringList{"10", "20", "30", "40"};
    QCOMPARE(f->form().isModified(), moved);

    const auto &t = f->form().uiTexts();
    // Turns the message name from the data row into the current UI text, so the rows stay
    // independent of the language.
    const QString expected = message == "TextEnterId"       ? t.TextEnterId
                             : message == "TextIdExists"    ? t.TextIdExists
                             : message == "TextIdNotNumber" ? t.TextIdNotNumber
                                                            : QString();
    QCOMPARE(f->takeMessages(), expected.isEmpty() ? QStringList{} : QStringList{expected});
}

void tst_CellEditing::movedEntryOrTheCellGoneTo_data()
{
    // Columns: the edited row, the new ID, how the edit ends, the row clicked, the IDs expected
    // afterwards, and the cell expected current.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("newId");
    QTest::addColumn<Commit>("how");
    QTest::addColumn<int>("clickRow");
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QString>("current");

    // IDs 10, 20, 30, 40 in rows 0 to 3.
    const QStringList upTo15{"10", "15", "20", "30"};
    // 10 becomes 35 and sorts between 30 and 40, so the edited entry lands in row 2 and 20 and 30
    // move up one row.
    const QStringList downTo35{"20", "30", "35", "40"};
    // A click selects after the check: the clicked cell is current, wherever its entry went.
    QTest::newRow("40 to 15, click on the text of 30") << 3 << "15" << Commit::ClickElsewhere << 2
                                                       << upTo15 << "3,2";
    // With 40 becoming 15, row 0 keeps 10, so a click on its ID ends at 0,1. In the row above, the
    // click on row 2 (30) ends at 3,2 because 30 moved down one row.
    QTest::newRow("40 to 15, click on the ID of 10") << 3 << "15" << Commit::ClickId << 0 << upTo15 << "0,1";
    // With 10 becoming 35, 40 stays in row 3, so the click on its ID ends at 3,1. A click on the
    // text of 20 follows it up to 0,2, and a click or Tab on the edited entry's own text follows
    // it to 2,2.
    QTest::newRow("10 to 35, click on the ID of 40") << 0 << "35" << Commit::ClickId << 3 << downTo35
                                                     << "3,1";
    QTest::newRow("10 to 35, click on the text of 20") << 0 << "35" << Commit::ClickElsewhere << 1
                                                       << downTo35 << "0,2";
    QTest::newRow("10 to 35, click on its own text") << 0 << "35" << Commit::ClickElsewhere << 0
                                                     << downTo35 << "2,2";
    QTest::newRow("10 to 35, Tab") << 0 << "35" << Commit::Tab << 0 << downTo35 << "2,2";
    // Enter stays; Up and Down select before the check, which then makes the moved row current.
    QTest::newRow("10 to 35, Enter") << 0 << "35" << Commit::Enter << 0 << downTo35 << "2,1";
    // Down has already moved to row 1 when the check runs; the check then makes the moved entry's
    // ID cell current at 2,1, not the cell below.
    QTest::newRow("10 to 35, Down") << 0 << "35" << Commit::Down << 0 << downTo35 << "2,1";
    // Up from row 3 likewise ends on the moved entry, whose ID 15 puts it in row 1.
    QTest::newRow("40 to 15, Up") << 3 << "15" << Commit::Up << 0 << upTo15 << "1,1";
    // A refused ID brings its cell back, also after a click.
    QTest::newRow("20 to 30, click") << 1 << "30" << Commit::ClickElsewhere << 3
                                     << QStringList{"10", "20", "30", "40"} << "1,1";
}

void tst_CellEditing::movedEntryOrTheCellGoneTo()
{
    QFETCH(int, row);
    QFETCH(QString, newId);
    QFETCH(Commit, how);
    QFETCH(int, clickRow);
    QFETCH(QStringList, ids);
    QFETCH(QString, current);

    f->openTextIds({10, 20, 30, 40});
    QLineEdit *editor = f->openEditor(row, IdColumn);
    QVERIFY(editor);
    replaceText(editor, newId, Input::Type);
    commit(editor, how, clickRow);
    // The messages are taken and dropped; this test checks only the IDs, the current cell and the
    // selection.
    f->takeMessages();

    QCOMPARE(f->ids(), ids);
    QCOMPARE(currentCell(), current);
    // The selection must be exactly the current cell, with no stale cell from before the move.
    QCOMPARE(f->form().StringGrid1->selectionModel()->selectedIndexes(),
             QModelIndexList{f->form().StringGrid1->currentIndex()});
}

void tst_CellEditing::numberColumnIsFixed_data()
{
    // Columns: whether a car index is opened, the starting current cell, a space-separated list of
    // steps, and the cell expected current afterwards.
    QTest::addColumn<bool>("car");
    QTest::addColumn<QString>("start"); ///< row,column
    // Steps are "click r,c", "header n", "SelectAll", "Delete", "Find" or a key name; click and
    // header take the next token as their argument.
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("current");

    // A click on a number cell or on the number header keeps the current cell. Left stops at the
    // ID column and Home goes to it. Backtab at the ID goes back to the previous row's text cell,
    // 0,2.
    QTest::newRow("click on a number") << false << "1,2" << "click 2,0" << "1,2";
    QTest::newRow("Left from the ID") << false << "1,1" << "Left" << "1,1";
    QTest::newRow("Left from the text") << false << "1,2" << "Left" << "1,1";
    QTest::newRow("Left twice from the text") << false << "1,2" << "Left Left" << "1,1";
    QTest::newRow("Home") << false << "1,2" << "Home" << "1,1";
    QTest::newRow("click on the number header") << false << "1,2" << "header 0" << "1,2";
    QTest::newRow("select all") << false << "1,2" << "SelectAll" << "1,2";
    QTest::newRow("Backtab at the row start") << false << "1,1" << "Backtab" << "0,2";
    QTest::newRow("Delete after a click on a number") << false << "0,2" << "click 2,0 Delete" << "0,2";
    // The find for "3" ends on row 2 and keeps the column it started from: 2,2 from a text cell
    // and 2,1 from an ID cell.
    QTest::newRow("Find a number") << false << "0,2" << "Find" << "2,2";
    QTest::newRow("Find a number from the ID") << false << "0,1" << "Find" << "2,1";
    // In a car index the ID column is hidden, so Left and Home find nothing left of the text
    // column and 1,2 stays current.
    QTest::newRow("car: click on a number") << true << "0,2" << "click 1,0" << "0,2";
    QTest::newRow("car: Left") << true << "1,2" << "Left" << "1,2";
    QTest::newRow("car: Home") << true << "1,2" << "Home" << "1,2";
    QTest::newRow("car: Find a number") << true << "0,2" << "Find" << "2,2";
}

void tst_CellEditing::numberColumnIsFixed()
{
    QFETCH(bool, car);
    QFETCH(QString, start);
    QFETCH(QString, action);
    QFETCH(QString, current);

    if (car)
        f->openCarIndex({"Alpha", "Beta", "Gamma"});
    else
        f->openTextIds({10, 20, 30});
    QTableView *grid = f->form().StringGrid1;
    const EntryTableModel *model = f->form().model();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex number = model->index(row, EntryTableModel::NumberColumn);
        // Number cells carry none of the selectable, enabled or editable flags; this holds for
        // every row before any step runs.
        QVERIFY(!(number.flags() & (Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable)));
    }
    const QStringList at = start.split(QLatin1Char(','));
    grid->setFocus();
    // The grid gets focus first so the key clicks that follow go to it.
    grid->setCurrentIndex(model->index(at[0].toInt(), at[1].toInt()));

    const QStringList steps = action.split(QLatin1Char(' '));
    for (qsizetype i = 0; i < steps.size(); ++i) {
        const QString &step = steps[i];
        if (step == "click") {
            // ++i consumes the coordinate token, so the loop skips it on the next pass.
            const QStringList cell = steps[++i].split(QLatin1Char(','));
            const QRect rect = grid->visualRect(model->index(cell[0].toInt(), cell[1].toInt()));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, rect.center());
        } else if (step == "header") {
            const QHeaderView *header = grid->horizontalHeader();
            const int section = steps[++i].toInt();
            // The middle of the header section, in the header viewport's coordinates.
            const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                            header->height() / 2);
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        } else if (step == "SelectAll") {
            QTest::keySequence(grid, QKeySequence::SelectAll);
        } else if (step == "Delete") {
            f->form().ToolButton8Click();
        } else if (step == "Find") {
            // The step drives the Form2 dialog through its widgets: ToolButton5Click, RadioButton3
            // checked, "3" in Edit2, then Button3Click.
            auto *dialog = f->form().Form2();
            f->form().ToolButton5Click();
            dialog->RadioButton3->setChecked(true);
            dialog->Edit2->setText(QStringLiteral("3"));
            dialog->Button3Click();
        } else {
            // Any step name not handled above becomes a key: Left, Home, or Backtab for everything
            // else.
            const Qt::Key key = step == "Left"      ? Qt::Key_Left
                                : step == "Home"    ? Qt::Key_Home
                                                    : Qt::Key_Backtab;
            QTest::keyClick(grid, key);
        }
    }
    QCOMPARE(currentCell(), current);
    // No selected cell may be in the number column, not even after SelectAll.
    for (const QModelIndex &selected : grid->selectionModel()->selectedIndexes())
        QVERIFY(selected.column() != EntryTableModel::NumberColumn);
}

void tst_CellEditing::carNameEditorTakes32Characters_data()
{
    // Columns: car index or text database, the text already in the cell, the input kind, what is
    // entered, the editor text expected, and the beeps expected.
    QTest::addColumn<bool>("car");
    QTest::addColumn<QString>("before");
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");

    const QString thirty(30, QLatin1Char('n'));
    const QString forty(40, QLatin1Char('x'));
    // Onto 30 characters, typing "ab" reaches exactly 32 with no beep. Typing "abcd" keeps "ab"
    // and beeps once for each of the two refused keys, and typing 40 characters into an empty cell
    // keeps 32 with 8 beeps.
    QTest::newRow("typed to 32") << true << thirty << Input::Type << "ab" << thirty + "ab" << 0;
    QTest::newRow("typed beyond 32") << true << thirty << Input::Type << "abcd" << thirty + "ab" << 2;
    QTest::newRow("typed 40") << true << "" << Input::Type << forty << forty.left(32) << 8;
    QTest::newRow("pasted to 32") << true << thirty << Input::Paste << "ab" << thirty + "ab" << 0;
    // A paste that would pass 32 is refused whole: "abc" onto 30 characters keeps the 30 and beeps
    // once.
    QTest::newRow("pasted beyond 32") << true << thirty << Input::Paste << "abc" << thirty << 1;
    QTest::newRow("text database: no limit") << false << thirty << Input::Type << "abcd" << thirty + "abcd" << 0;
}

void tst_CellEditing::carNameEditorTakes32Characters()
{
    QFETCH(bool, car);
    QFETCH(QString, before);
    QFETCH(Input, input);
    QFETCH(QString, entered);
    QFETCH(QString, after);
    QFETCH(int, beeps);

    if (car)
        f->openCarIndex({"Alpha", before.toLatin1()});
    else
        f->openText({{10, "Alpha"}, {20, before.toStdString()}});
    QLineEdit *editor = f->openEditor(1, TextColumn);
    QVERIFY(editor);
    QCOMPARE(editor->text(), before);
    // The entered text goes behind the cell's text.
    editor->end(false);
    BeepCounter counter;
    if (input == Input::Type) {
        typeText(editor, entered);
    } else {
        QGuiApplication::clipboard()->setText(entered);
        QTest::keySequence(editor, QKeySequence::Paste);
    }
    QCOMPARE(editor->text(), after);
    QCOMPARE(counter.count, beeps);
    commit(editor, Commit::Enter, 1);
    // The text committed with Enter must equal what the editor showed.
    QCOMPARE(f->texts().value(1), after.isEmpty() ? before : after);
}

void tst_CellEditing::endRowIdChangeKeepsTheEntry_data()
{
    QTest::addColumn<QString>("newId");
    // "12345678" has eight digits, the most the ID editor accepts when typing.
    QTest::newRow("smaller") << "5";
    QTest::newRow("eight digits") << "12345678";
}

void tst_CellEditing::endRowIdChangeKeepsTheEntry()
{
    QFETCH(QString, newId);
    // Runs the command that the "New" row of commandsTakeTheOpenEdit names; the rows here expect
    // it to leave one entry, with the text "EndOfFile!".
    f->form().ToolButton6Click();
    QLineEdit *editor = f->openEditor(0, IdColumn);
    QVERIFY(editor);
    replaceText(editor, newId, Input::Type);
    commit(editor, Commit::Enter, 0);
    // The one entry takes the new ID, keeps its text, and makes the document modified.
    QCOMPARE(f->ids(), QStringList{newId});
    QCOMPARE(f->texts(), QStringList{"EndOfFile!"});
    QVERIFY(f->form().isModified());
}

void tst_CellEditing::escapeRestores_data()
{
    // Both columns are tried with a changed text and with an empty one, which would be refused if
    // committed.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::newRow("text") << TextColumn << "Other";
    QTest::newRow("text emptied") << TextColumn << "";
    QTest::newRow("ID") << IdColumn << "15";
    QTest::newRow("ID emptied") << IdColumn << "";
}

void tst_CellEditing::escapeRestores()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    f->openTextIds({10, 20, 30});
    QLineEdit *editor = f->openEditor(2, column);
    QVERIFY(editor);
    replaceText(editor, typed, Input::Type);
    QTest::keyClick(editor, Qt::Key_Escape);
    f->settle();
    // After Escape no editor widget remains on the cell.
    QVERIFY(!f->form().StringGrid1->indexWidget(f->form().model()->index(2, column)));
    QCOMPARE(f->ids(), (QStringList{"10", "20", "30"}));
    QCOMPARE(f->texts(), (QStringList{"t10", "t20", "t30"}));
    // Escape leaves nothing to refuse: nothing is modified and no message is queued, even for the
    // emptied cell.
    QVERIFY(!f->form().isModified());
    QCOMPARE(f->takeMessages(), QStringList{});
}

void tst_CellEditing::refusalShowsWarning()
{
    f->openTextIds({10, 20});
    // The box comes while the edited cell is still in place and nothing has changed.
    QStringList seenIds;
    // The callback runs while the message box is shown, so seenIds records the IDs at that moment;
    // it captures seenIds by reference, which stays valid for this test's run.
    f->prompts.whileShown = [this, &seenIds](const auto &) { seenIds = f->ids(); };
    QLineEdit *editor = f->openEditor(0, IdColumn);
    replaceText(editor, "20", Input::Type);
    commit(editor, Commit::ClickElsewhere, 1);

    // Exactly one box: a warning with the TextError caption and the TextIdExists text.
    QCOMPARE(f->prompts.messages.size(), 1);
    const auto &box = f->prompts.messages.front();
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.caption, f->form().uiTexts().TextError);
    QCOMPARE(box.text, f->form().uiTexts().TextIdExists);
    QCOMPARE(seenIds, (QStringList{"10", "20"}));
    // The user had moved to row 1; the refused cell is current again.
    QCOMPARE(currentCell(), QStringLiteral("0,1"));
}

void tst_CellEditing::editorFollowsItsCell()
{
    f->openTextIds({10, 20, 30});
    // An ID move ended by Enter makes another row current without the user selecting it.
    QLineEdit *editor = f->openEditor(0, IdColumn);
    replaceText(editor, "25", Input::Type);
    commit(editor, Commit::Enter, 0);
    // 10 becomes 25 and moves to row 1; Enter keeps the moved entry's ID cell current.
    QCOMPARE(currentCell(), QStringLiteral("1,1"));

    // Typing straight into the text cell next to it opens a text editor that takes letters.
    QTableView *grid = f->form().StringGrid1;
    grid->setCurrentIndex(f->form().model()->index(1, TextColumn));
    // Shift+X on the grid starts an edit on the current text cell, with "X" as its first
    // character.
    QTest::keyClick(grid, 'X', Qt::ShiftModifier);
    auto *textEditor = qobject_cast<QLineEdit *>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(textEditor);
    QVERIFY(!qobject_cast<IdCellEditor *>(textEditor));
    QTest::keyClick(textEditor, 'y');
    QCOMPARE(textEditor->text(), QStringLiteral("Xy"));
    commit(textEditor, Commit::Enter, 1);
    // The text editor was on the moved entry, so its text ("t10" before) is the one that became
    // "Xy".
    QCOMPARE(f->texts(), (QStringList{"t20", "Xy", "t30"}));
    QCOMPARE(f->ids(), (QStringList{"20", "25", "30"}));

    // And typing into an ID cell opens the ID editor, which refuses the letter.
    BeepCounter beeps;
    grid->setCurrentIndex(f->form().model()->index(2, IdColumn));
    // The BeepCounter already runs, so the accepted '7' adds no beep; only the refused 'z' counts,
    // and the text stays "7".
    QTest::keyClick(grid, '7');
    auto *idEditor = qobject_cast<IdCellEditor *>(grid->indexWidget(grid->currentIndex()));
    QVERIFY(idEditor);
    QTest::keyClick(idEditor, 'z');
    QCOMPARE(idEditor->text(), QStringLiteral("7"));
    QCOMPARE(beeps.count, 1);
}

void tst_CellEditing::carDocumentEditsNamesOnly()
{
    f->openCarIndex({"Alpha", "Beta"});
    // The hidden ID column can open no editor.
    QVERIFY(f->form().StringGrid1->isColumnHidden(IdColumn));
    QVERIFY(!f->openEditor(0, IdColumn));

    QLineEdit *editor = f->openEditor(1, TextColumn);
    QVERIFY(editor);
    QVERIFY(!qobject_cast<IdCellEditor *>(editor));
    replaceText(editor, "Gamma 2", Input::Type);
    commit(editor, Commit::Enter, 1);
    QCOMPARE(f->texts(), (QStringList{"Alpha", "Gamma 2"}));
    QVERIFY(f->form().isModified());

    // The text check runs here as well.
    f->form().setModified(false);
    editor = f->openEditor(0, TextColumn);
    replaceText(editor, "", Input::Type);
    commit(editor, Commit::Enter, 0);
    QCOMPARE(f->takeMessages(), QStringList{f->form().uiTexts().TextEnterText});
    QCOMPARE(f->texts(), (QStringList{"Alpha", "Gamma 2"}));
    QVERIFY(!f->form().isModified());
}

void tst_CellEditing::editorsAreNamedByTheirColumn_data()
{
    QTest::addColumn<bool>("car");
    QTest::addColumn<int>("column");
    QTest::newRow("ID") << false << IdColumn;
    QTest::newRow("text") << false << TextColumn;
    QTest::newRow("car name") << true << TextColumn;
}

void tst_CellEditing::editorsAreNamedByTheirColumn()
{
    QFETCH(bool, car);
    QFETCH(int, column);
    if (car)
        f->openCarIndex({"Alpha"});
    else
        f->openTextIds({10});
    QLineEdit *editor = f->openEditor(0, column);
    QVERIFY(editor);
    // The editor's accessible name must equal the column's header text, which must not be empty.
    const QString header = f->form().model()->headerText(column);
    QVERIFY(!header.isEmpty());
    QCOMPARE(editor->accessibleName(), header);
}

void tst_CellEditing::idEditorTyping_data()
{
    // Columns: the keys typed into an emptied ID editor, the text kept, and the beeps.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("beeps");
    // Only digits are taken: each letter, sign or blank beeps once and is dropped. A ninth digit
    // is dropped without a beep.
    QTest::newRow("digits") << "0123" << "0123" << 0;
    QTest::newRow("letter") << "12a3" << "123" << 1;
    QTest::newRow("minus") << "-5" << "5" << 1;
    QTest::newRow("plus and blank") << "+1 2" << "12" << 2;
    QTest::newRow("ninth digit") << "123456789" << "12345678" << 0;
}

void tst_CellEditing::idEditorTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(int, beeps);
    f->openTextIds({10});
    QLineEdit *editor = f->openEditor(0, IdColumn);
    // clear() empties the editor directly, without the Backspace key that replaceText sends.
    editor->clear();
    BeepCounter counter;
    typeText(editor, typed);
    QCOMPARE(editor->text(), text);
    QCOMPARE(counter.count, beeps);
}

void tst_CellEditing::idEditorPaste_data()
{
    // Columns: the text before, whether it is selected, the pasted text, and the text expected
    // afterwards.
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    // A paste is judged by the whole resulting text. A minus is taken only in front, a lone minus
    // is taken, and at most eight digits pass. "5" with "-1" pasted behind gives "5-1" and is
    // refused; "123456" with "999" would be nine digits and is refused, with "99" eight and taken.
    // Pasting over a selection judges the text after the replacement.
    QTest::newRow("negative") << "" << false << "-5" << "-5";
    QTest::newRow("lone minus") << "" << false << "-" << "-";
    QTest::newRow("nine digits") << "" << false << "123456789" << "";
    QTest::newRow("letter") << "" << false << "12a" << "";
    QTest::newRow("blank") << "" << false << " 12" << "";
    QTest::newRow("minus behind") << "" << false << "5-" << "";
    QTest::newRow("minus not in front of the result") << "5" << false << "-1" << "5";
    QTest::newRow("result of nine") << "123456" << false << "999" << "123456";
    QTest::newRow("result of eight") << "123456" << false << "99" << "12345699";
    QTest::newRow("replacing the selection") << "12345678" << true << "7" << "7";
}

void tst_CellEditing::idEditorPaste()
{
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    f->openTextIds({10});
    QLineEdit *editor = f->openEditor(0, IdColumn);
    editor->setText(before);
    if (selectAll)
        editor->selectAll();
    else
        editor->end(false);
    BeepCounter counter;
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keySequence(editor, QKeySequence::Paste);
    QCOMPARE(editor->text(), after);
    // No row beeps, whether the paste is taken or refused.
    QCOMPARE(counter.count, 0);
}

void tst_CellEditing::idEditorMenuPaste_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    // Pasting from the context menu follows the same rule as the Paste shortcut.
    QTest::newRow("number") << "-42" << "-42";
    QTest::newRow("nine digits") << "123456789" << "";
    QTest::newRow("letter") << "4a" << "";
}

void tst_CellEditing::idEditorMenuPaste()
{
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    f->openTextIds({10});
    QLineEdit *editor = f->openEditor(0, IdColumn);
    editor->clear();
    QGuiApplication::clipboard()->setText(pasted);
    // A keyboard context-menu event makes the line edit open its menu, which the test then finds
    // as a child QMenu.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(2, 2), editor->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(editor, &event);
    auto *menu = editor->findChild<QMenu *>();
    QVERIFY(menu);
    QAction *paste = nullptr;
    for (QAction *action : menu->actions()) {
        // The action is found by its text; the last match wins.
        if (action->text().contains(QStringLiteral("Paste")))
            paste = action;
    }
    QVERIFY(paste);
    paste->trigger();
    QCOMPARE(editor->text(), after);
    // The menu is closed so it does not outlive the editor.
    menu->close();
}

void tst_CellEditing::codePageRefusal_data()
{
    // Columns: which field is edited, the input kind, the entered text, the text kept, whether any
    // beep occurs, and the characters the status bar report names.
    QTest::addColumn<QString>("field");
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("beep");
    QTest::addColumn<QString>("leftOut"); // the characters the status bar names

    const QString greek = QString::fromUtf8("aΩb");
    const QString western = QString::fromUtf8("é€ÿŸ");
    const QString finish = QString::fromUtf8("Ziel 🏁 ✓ €");
    // The fields map to the cell editor, Form3's Edit2, and Form2's Edit2, Edit1 and Edit3 in
    // codePageRefusal.
    for (const char *field : {"cell", "add text", "find", "replace find", "replace with"}) {
        // Ω is outside Windows-1252, so both typing and pasting drop it, keep "ab", beep and
        // report it. The western letters and € are all storable, so they are kept with no beep and
        // no report.
        QTest::addRow("%s: typed outside", field) << field << Input::Type << greek << "ab" << true << "Ω";
        // A paste keeps every character the file can store.
        QTest::addRow("%s: pasted outside", field) << field << Input::Paste << greek << "ab" << true << "Ω";
        QTest::addRow("%s: typed inside", field) << field << Input::Type << western << western << false << "";
        QTest::addRow("%s: pasted inside", field) << field << Input::Paste << western << western << false << "";
        // 🏁 is beyond U+FFFF and ✓ is outside the code page. Both are dropped while the blanks
        // around them stay, so "Ziel   €" keeps three blanks; the report names the two characters
        // separated by a blank.
        QTest::addRow("%s: typed beyond U+FFFF", field)
            << field << Input::Type << finish << QString::fromUtf8("Ziel   €") << true << QString::fromUtf8("🏁 ✓");
        QTest::addRow("%s: pasted beyond U+FFFF", field)
            << field << Input::Paste << finish << QString::fromUtf8("Ziel   €") << true << QString::fromUtf8("🏁 ✓");
    }
    // Each character is named once, in the order met.
    QTest::newRow("cell: pasted twice") << "cell" << Input::Paste << QString::fromUtf8("✓a中✓b") << "ab" << true
                                        << QString::fromUtf8("✓ 中");
}

// The last data row shows the report naming each dropped character once, in the order met: "✓a中✓b"
// keeps "ab" and names "✓ 中".
void tst_CellEditing::codePageRefusal()
{
    QFETCH(QString, field);
    QFETCH(Input, input);
    QFETCH(QString, entered);
    QFETCH(QString, kept);
    QFETCH(bool, beep);
    QFETCH(QString, leftOut);

    f->openTextIds({10});
    QLineEdit *editor = nullptr;
    if (field == "cell")
        editor = f->openEditor(0, TextColumn);
    else if (field == "add text")
        editor = f->form().Form3()->Edit2;
    else if (field == "find")
        editor = f->form().Form2()->Edit2;
    else if (field == "replace find")
        editor = f->form().Form2()->Edit1;
    else
        editor = f->form().Form2()->Edit3;
    QVERIFY(editor);
    // Each field starts empty, so the kept text comes from the entered text alone.
    editor->clear();
    BeepCounter counter;
    if (input == Input::Type) {
        typeText(editor, entered);
    } else {
        QGuiApplication::clipboard()->setText(entered);
        QTest::keySequence(editor, QKeySequence::Paste);
    }
    QCOMPARE(editor->text(), kept);
    // Only whether a beep happened is checked, not how many.
    QCOMPARE(counter.count > 0, beep);
    // The report is the status bar's child label named LeftOutLabel. It is empty and hidden when
    // nothing was left out, and otherwise holds the English sentence followed by the characters.
    const QLabel *report = f->form().StatusBar1->findChild<QLabel *>(QStringLiteral("LeftOutLabel"));
    QVERIFY(report);
    QCOMPARE(report->text(),
             leftOut.isEmpty() ? QString() : QStringLiteral("Left out, as Windows-1252 cannot store them: ") + leftOut);
    QCOMPARE(report->isVisibleTo(f->form().StatusBar1), !leftOut.isEmpty());
}

void tst_CellEditing::leftOutReportSpeaksTheLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("report");
    QTest::newRow("German") << Language::German
                            << QStringLiteral("Nicht übernommen, da Windows-1252 sie nicht speichern kann: 🏁 ✓");
    QTest::newRow("English") << Language::English << QStringLiteral("Left out, as Windows-1252 cannot store them: 🏁 ✓");
    QTest::newRow("French") << Language::French
                            << QStringLiteral("Non repris, car Windows-1252 ne peut pas les enregistrer : 🏁 ✓");
}

void tst_CellEditing::leftOutReportSpeaksTheLanguage()
{
    QFETCH(Language, language);
    QFETCH(QString, report);
    // The language is set before the document is opened and the edit is made.
    f->form().Form4()->setLanguage(language);
    f->openText({{10, "Start"}});
    QLineEdit *editor = f->openEditor(0, TextColumn);
    QVERIFY(editor);
    BeepCounter counter;
    replaceText(editor, QStringLiteral("Ziel 🏁 ✓ €"), Input::Paste);
    commit(editor, Commit::Enter, 0);
    // What the file can store is kept, and saved as the bytes of Windows-1252.
    QCOMPARE(f->texts(), QStringList{QStringLiteral("Ziel   €")});
    // The model holds bytes: the three blanks stay, and € is stored as 0x80, its Windows-1252
    // byte.
    QCOMPARE(std::string(f->form().model()->text(0)), std::string("Ziel   \x80"));
    const QLabel *label = f->form().StatusBar1->findChild<QLabel *>(QStringLiteral("LeftOutLabel"));
    QVERIFY(label);
    QCOMPARE(label->text(), report);
    // The label's accessible name carries the same wording as its text.
    QCOMPARE(label->accessibleName(), report);
    // A language switch rewords the report shown.
    const Language other = language == Language::French ? Language::German : Language::French;
    f->form().Form4()->setLanguage(other);
    // Switching the language after the report is shown rewords it with that language's
    // leftOutReport for the same characters.
    QCOMPARE(label->text(), tavro::texts::uiTexts(other).leftOutReport(QStringLiteral("🏁 ✓")));
    f->form().setModified(false);
}

void tst_CellEditing::commandsTakeTheOpenEdit_data()
{
    // Each command is run while an edit is open and must take the edited text first.
    QTest::addColumn<QString>("command");
    QTest::newRow("close") << "close";
    QTest::newRow("New") << "new";
    QTest::newRow("Open") << "open";
    QTest::newRow("Save") << "save";
    QTest::newRow("Delete string") << "delete";
    QTest::newRow("Replace all") << "replace";
    QTest::newRow("Add") << "add";
}

void tst_CellEditing::commandsTakeTheOpenEdit()
{
    QFETCH(QString, command);
    f->openText({{10, "one"}, {20, "two"}, {30, "three"}});
    const QString file = f->form().session().CurrentFile();
    // Save is run on a modified document.
    if (command == "save")
        f->form().setModified(true);
    // A tool button takes no focus: the editor is still open when its command runs.
    QLineEdit *editor = f->openEditor(1, TextColumn);
    QVERIFY(editor);
    replaceText(editor, "typed", Input::Type);

    if (command == "close") {
        f->form().close(); // the prompt is answered Cancel
    } else if (command == "new") {
        f->form().ToolButton6Click();
    } else if (command == "open") {
        // The fixture's queued file answer is the document's own path, so Open reopens the same
        // file.
        f->prompts.files = {file};
        f->form().ToolButton1Click();
    } else if (command == "save") {
        f->form().ToolButton2Click();
    } else if (command == "delete") {
        // With row 0 current, Delete removes "one", and the open edit of row 1 must survive as
        // "typed".
        f->form().StringGrid1->setCurrentIndex(f->form().model()->index(0, TextColumn));
        f->form().ToolButton8Click();
    } else if (command == "add") {
        auto &d = *f->form().Form3();
        // ID 15 sorts between 10 and 20, so "new" lands in row 1 and the edited entry moves to row
        // 2.
        d.Edit1->setText("15");
        d.Edit2->setText("new");
        d.Button2Click();
    } else {
        auto &d = *f->form().Form2();
        // Replace all turns "typ" into "TYP"; "TYPed" shows that the edit was committed before the
        // replacement ran.
        d.Edit1->setText("typ");
        d.Edit3->setText("TYP");
        d.Button2Click();
    }

    if (command == "save") {
        // Reading the saved file back shows that the edit was written, and the save cleared the
        // modified flag.
        QCOMPARE(tavro::formats::readtext(file.toStdString()).text(1), "typed");
        QVERIFY(!f->form().isModified());
    } else if (command == "delete") {
        QCOMPARE(f->texts(), (QStringList{"typed", "three"}));
    } else if (command == "replace") {
        QCOMPARE(f->texts(), (QStringList{"one", "TYPed", "three"}));
    } else if (command == "add") {
        QCOMPARE(f->texts(), (QStringList{"one", "new", "typed", "three"}));
    } else {
        // The edit made the document modified, so the command asked first; Cancel kept it.
        QVERIFY(f->prompts.log.contains("message:" + f->form().uiTexts().TextSaveCaption));
        QCOMPARE(f->texts(), (QStringList{"one", "typed", "three"}));
    }
}


// A text is edited whole or not at all: one beyond a line edit's own default maximum
// (32767) opens whole and keeps every character, the editor's longest too; one beyond
// that opens no editor, with a beep, and stays as it is.
void tst_CellEditing::longTextEditedWhole_data()
{
    // Columns: the text length opened, whether an editor opens, and the stored length afterwards.
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("opens");
    QTest::addColumn<int>("lengthAfterTyping");

    // With the editor's longest, one "y" typed gives most + 1; one character more opens nothing
    // and the length stays most + 1.
    const int most = tavro::editing::CellDelegate::MaxEditedTextLength;
    QTest::newRow("past a line edit's default") << 40000 << true << 40001;
    QTest::newRow("the editor's longest") << most << true << most + 1;
    QTest::newRow("one character longer") << most + 1 << false << most + 1;
}

void tst_CellEditing::longTextEditedWhole()
{
    QFETCH(int, length);
    QFETCH(bool, opens);
    QFETCH(int, lengthAfterTyping);
    // A text of only 'x', so the prefix comparison below shows that no character was lost or
    // changed.
    const std::string text(static_cast<std::size_t>(length), 'x');
    f->openText({{10, text}, {20, "World"}});
    BeepCounter beeps;

    QLineEdit *editor = f->openEditor(0, TextColumn);
    QCOMPARE(editor != nullptr, opens);
    if (editor) {
        QCOMPARE(editor->text().size(), length);
        editor->end(false);
        typeText(editor, QStringLiteral("y"));
        // Row 1 is the click target only for click endings, so Enter ignores it.
        commit(editor, Commit::Enter, 1);
    } else {
        // Typing on the cell starts no editor either.
        QTest::keyClick(f->form().StringGrid1, Qt::Key_A);
        f->settle();
        QVERIFY(!f->form().StringGrid1->indexWidget(f->form().model()->index(0, TextColumn)));
        // Two beeps: one for the refused openEditor and one for the refused key.
        QCOMPARE(beeps.count, 2);
    }

    // The model text is read as bytes. Its length must match, its start must be the original text,
    // and the document is modified only when a "y" was added.
    const std::string after(f->form().model()->text(0));
    QCOMPARE(static_cast<int>(after.size()), lengthAfterTyping);
    QCOMPARE(after.substr(0, text.size()), text);
    QCOMPARE(f->form().isModified(), lengthAfterTyping != length);
    // Neither opening nor refusing queues a message.
    QCOMPARE(f->takeMessages(), QStringList());
}

// QTEST_MAIN builds the application object and runs every private slot; the moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(tst_CellEditing)
#include "tst_CellEditing.moc"

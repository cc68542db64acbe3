/*
 * Qt Test cases that drive the editor's main form through EditorFixture to check the text panel
 * under the entry table. A checkable menu item shows and hides the panel, which follows the
 * current row. Typing stays in the panel's field until a handover writes it to the document as one
 * undo step; a handover is focus moving to the table, a row change, hiding the panel or Save. Line
 * breaks keep their bytes on save, and characters Windows-1252 cannot store are left out with a
 * beep. The init and cleanup slots give each test, and each data row, a fresh fixture and
 * temporary directory; the private helpers reach the form's widgets and perform the handovers.
 */
#include "EditorFixture.h"

#include "document/DocumentSession.h"
#include "document/EntryTableModel.h"
#include "editing/Cp1252TextEdit.h"
#include "editing/EditingController.h"
#include "editing/TextPanel.h"
#include "formats/TextDatabase.h"
#include "rules/editing/LineBreaks.h"
#include "texts/OptionsDialog.h"

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QUndoStack>

#include <filesystem>
#include <memory>

using tavro::document::EntryTableModel;
using tavro::editing::TextPanel;
using tavro::editing::test::BeepCounter;
using tavro::editing::test::EditorFixture;
using tavro::formats::Entry;
using tavro::texts::Language;

namespace {

using Entries = std::vector<Entry>;

// Column of the entry texts; selectRow and the tooltip checks put the index on this column so the
// panel and the cell see the text cell.
constexpr int TextColumn = EntryTableModel::TextColumn;

/// How a panel edit is handed over.
enum class Handover { FocusToTable, RowChange, HidePanel, Save };

// Returns an empty array when the file cannot be opened, so a later byte comparison fails instead
// of the test crashing.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds the bytes a saved text file should hold by running the expected entries through the same
// serializer, so tests compare whole files without spelling out the format.
QByteArray fileOf(const Entries &entries)
{
    const std::string bytes =
        tavro::formats::serializeText(tavro::formats::Document(tavro::formats::FileKind::Text, entries));
    // Built from pointer and size so every byte of the serialized string, high bytes included, is
    // kept.
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace

// These declarations let QTest::addColumn and QFETCH carry the three types through data rows.
Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(Handover)
Q_DECLARE_METATYPE(Language)

class tst_TextPanel : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, and after each data row of a
    // data-driven one.
    void init();
    void cleanup();

    void menuItemShowsAndHidesThePanel_data();
    void menuItemShowsAndHidesThePanel();
    void hiddenPanelLeavesTheTableItsRoom();
    void panelFollowsTheCurrentRow();
    void lineBreaksKeepTheirBytes_data();
    void lineBreaksKeepTheirBytes();
    void editIsHandedOverOnce_data();
    void editIsHandedOverOnce();
    void checkRefusesWhatTheCellRefuses_data();
    void checkRefusesWhatTheCellRefuses();
    void escapeGivesTheTextBack();
    void panelEditIsOneUndoStep_data();
    void panelEditIsOneUndoStep();
    void undoKeysInThePanel();
    void charactersOutsideTheCodePageAreLeftOut_data();
    void charactersOutsideTheCodePageAreLeftOut();
    void referenceTextIsShownReadOnly();
    void carNameIsOneLineOf32Characters();
    void cellShowsLineBreaks();
    void cellEditorIgnoresShiftAndCtrlEnter_data();
    void cellEditorIgnoresShiftAndCtrlEnter();

private:
    TextPanel &panel() { return *f->form().TextPanel1; }
    tavro::editing::Cp1252TextEdit &field() { return *panel().TextEdit; }
    // The checkable menu item that toggles the panel, found by its object name.
    QAction &panelItem() { return *f->form().menuItem(QStringLiteral("MM48")); }
    QTableView &grid() { return *f->form().StringGrid1; }
    const EntryTableModel &model() { return *f->form().model(); }
    // Shows the panel without toggling it off when it is already shown.
    void showPanel();
    // Setting the current index is the row change the panel follows.
    void selectRow(int row) { grid().setCurrentIndex(model().index(row, TextColumn)); }
    /// Gives the panel's field the focus with the cursor at the start of its text.
    void focusFieldAtStart();
    // Performs one way of ending a panel edit, then lets the fixture settle so the document can be
    // checked.
    void handOver(Handover how);
    // Saves the entries as a text database in the temporary directory and returns its path, for
    // tests that script a file dialog.
    QString writeText(const QString &name, const Entries &entries);

    // Replaced in each init; cleanup resets it before the directory.
    std::unique_ptr<EditorFixture> f;
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_TextPanel::init()
{
    // A new fixture and directory per test, so no document, prompt script or file carries over
    // from an earlier test or row.
    f = std::make_unique<EditorFixture>();
    dir = std::make_unique<QTemporaryDir>();
}

void tst_TextPanel::cleanup()
{
    // Fails the test if the fixture counted any unexpected prompt; a failing QCOMPARE returns from
    // cleanup early, and the next init replaces both members anyway.
    QCOMPARE(f->prompts.unexpected, 0);
    f.reset();
    dir.reset();
}

void tst_TextPanel::showPanel()
{
    // Triggers only when unchecked, since a second trigger would hide the panel again.
    if (!panelItem().isChecked())
        panelItem().trigger();
    QVERIFY(panel().isVisible());
}

void tst_TextPanel::focusFieldAtStart()
{
    field().setFocus();
    // Focus arrives through window activation, so the check waits for it; Ctrl+Home then puts the
    // cursor before the first character.
    QTRY_VERIFY(field().hasFocus());
    QTest::keyClick(&field(), Qt::Key_Home, Qt::ControlModifier);
}

void tst_TextPanel::handOver(Handover how)
{
    switch (how) {
    case Handover::FocusToTable:
        grid().setFocus();
        break;
    case Handover::RowChange:
        // Goes from row 0 to row 1 and from any other row to row 0, so the current row always
        // changes; each test using this opens at least two entries.
        selectRow(grid().currentIndex().row() == 0 ? 1 : 0);
        break;
    case Handover::HidePanel:
        panelItem().trigger();
        break;
    case Handover::Save:
        // The click returns whether the save succeeded; saving must also hand over the open panel
        // edit.
        QVERIFY(f->form().ToolButton2Click());
        break;
    }
    f->settle();
}

QString tst_TextPanel::writeText(const QString &name, const Entries &entries)
{
    const QString path = dir->filePath(name);
    tavro::formats::savetext(std::filesystem::path(path.toStdU16String()),
                             tavro::formats::Document(tavro::formats::FileKind::Text, entries));
    return path;
}

void tst_TextPanel::menuItemShowsAndHidesThePanel_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("caption");
    // One row per interface language, with the caption the menu item and the panel must show in
    // it.
    QTest::newRow("German") << Language::German << "Textbereich";
    QTest::newRow("English") << Language::English << "Text panel";
    QTest::newRow("French") << Language::French << "Zone de texte";
}

void tst_TextPanel::menuItemShowsAndHidesThePanel()
{
    QFETCH(Language, language);
    QFETCH(QString, caption);
    // Set before opening so the caption is checked in the chosen language.
    f->form().Form4()->setLanguage(language);
    f->openText({{10, "a"}, {20, "b"}});

    // The last item of the Translation menu, after the ones it always had.
    const QList<QAction *> items = f->form().MM4->actions();
    QCOMPARE(items.last(), &panelItem());
    // The third action from the end is MM46, so one action sits between it and the panel item.
    QCOMPARE(items[items.size() - 3]->objectName(), QStringLiteral("MM46"));
    QCOMPARE(panelItem().text(), caption);
    QVERIFY(panelItem().isCheckable());
    QVERIFY(!panelItem().isChecked());
    QVERIFY(!panel().isVisible());

    panelItem().trigger();
    QVERIFY(panelItem().isChecked());
    QVERIFY(panel().isVisible());
    // The panel's accessible name is the caption; the field's comes from the UI texts and must not
    // be empty.
    QCOMPARE(panel().accessibleName(), caption);
    QCOMPARE(field().accessibleName(), f->form().uiTexts().TextPanelText);
    QVERIFY(!field().accessibleName().isEmpty());
    // The panel lies under the table.
    QVERIFY(panel().mapTo(&f->form(), QPoint(0, 0)).y()
            >= f->form().GroupBox1->mapTo(&f->form(), QPoint(0, f->form().GroupBox1->height())).y());

    panelItem().trigger();
    QVERIFY(!panelItem().isChecked());
    QVERIFY(!panel().isVisible());
}

void tst_TextPanel::hiddenPanelLeavesTheTableItsRoom()
{
    f->openText({{10, "a"}});
    // Geometry of the table's group box before the panel takes room; after hiding, QTRY_COMPARE
    // waits for the layout to give it all back.
    const QRect table = f->form().GroupBox1->geometry();
    showPanel();
    QVERIFY(f->form().GroupBox1->height() < table.height());
    panelItem().trigger();
    QTRY_COMPARE(f->form().GroupBox1->geometry(), table);
}

void tst_TextPanel::panelFollowsTheCurrentRow()
{
    f->openText({{10, "first"}, {20, "second\nline"}, {30, "third"}});
    showPanel();
    QCOMPARE(panel().shownRow(), 0);
    QCOMPARE(field().lines(), QStringLiteral("first"));
    selectRow(1);
    QCOMPARE(field().lines(), QStringLiteral("second\nline"));
    // The "\n" splits the text into two blocks of the field.
    QCOMPARE(field().blockCount(), 2);

    // An edit elsewhere shows at once; the moved entry keeps its text in the panel.
    QLineEdit *editor = f->openEditor(1, EntryTableModel::IdColumn);
    editor->selectAll();
    QTest::keyClicks(editor, "40");
    QTest::keyClick(editor, Qt::Key_Return);
    f->settle();
    QCOMPARE(f->ids(), (QStringList{"10", "30", "40"}));
    QCOMPARE(field().lines(), QStringLiteral("second\nline"));

    // Delete string: the row now current shows.
    selectRow(0);
    // Row 0 holds "first" here; after deleting it, row 0 is ID 30 with "third", and the panel
    // shows that row.
    f->form().ToolButton8Click();
    QCOMPARE(field().lines(), QStringLiteral("third"));

    // The panel hidden, rows change without it; shown again, it has the current row.
    panelItem().trigger();
    // While hidden, row 1 becomes ID 40; showing the panel again makes it read "second\nline" from
    // the current row.
    selectRow(1);
    panelItem().trigger();
    QCOMPARE(field().lines(), QStringLiteral("second\nline"));
}

void tst_TextPanel::lineBreaksKeepTheirBytes_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<QString>("typed"); ///< At the start of the first entry's text; "\n" is Enter.
    QTest::addColumn<QByteArray>("saved");

    // Typing "A " leaves the existing CRLF untouched; in the rows below, Enter inserts the entry's
    // own break kind, for a mixed entry its first one, "\r\n".
    QTest::newRow("CRLF text, word typed") << Entries{{10, "one\r\ntwo"}, {20, "x"}} << "A "
                                           << QByteArray("A one\r\ntwo");
    QTest::newRow("LF text, line typed") << Entries{{10, "one\ntwo"}, {20, "x"}} << "zero\n"
                                         << QByteArray("zero\none\ntwo");
    QTest::newRow("CR text, line typed") << Entries{{10, "one\rtwo"}, {20, "x"}} << "zero\n"
                                         << QByteArray("zero\rone\rtwo");
    QTest::newRow("mixed breaks keep theirs") << Entries{{10, "a\r\nb\nc\rd"}, {20, "x"}} << "\n"
                                              << QByteArray("\r\na\r\nb\nc\rd");
    // With no break in the entry, the new break comes from another entry of the file, here "\r\n";
    // with none in the file either it is "\n".
    QTest::newRow("first break takes the file's") << Entries{{10, "one"}, {20, "x\r\ny"}} << "zero\n"
                                                  << QByteArray("zero\r\none");
    QTest::newRow("first break of the file") << Entries{{10, "one"}, {20, "x"}} << "zero\n"
                                             << QByteArray("zero\none");
    // The high bytes around the break must come back unchanged after the round trip through the
    // field.
    QTest::newRow("no-break space and high bytes") << Entries{{10, "\xA0\x80\r\n\x81"}, {20, "x"}} << "\n"
                                                   << QByteArray("\r\n\xA0\x80\r\n\x81");
}

void tst_TextPanel::lineBreaksKeepTheirBytes()
{
    QFETCH(Entries, entries);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    f->openText(entries);
    showPanel();
    focusFieldAtStart();
    // Each "\n" is sent as the Return key so the line break goes through the field's key handling
    // like a user's Enter.
    for (const QChar c : typed) {
        if (c == u'\n')
            QTest::keyClick(&field(), Qt::Key_Return);
        else
            QTest::keyClicks(&field(), QString(c));
    }
    handOver(Handover::Save);

    // Only the first entry's text differs from the opened entries; the whole file is compared byte
    // for byte.
    Entries expected = entries;
    expected[0].text = saved.toStdString();
    QCOMPARE(readAll(f->form().session().CurrentFile()), fileOf(expected));
    // After the save the document counts as unchanged.
    QVERIFY(!f->form().isModified());
}

void tst_TextPanel::editIsHandedOverOnce_data()
{
    QTest::addColumn<Handover>("how");
    QTest::newRow("focus to the table") << Handover::FocusToTable;
    QTest::newRow("another row") << Handover::RowChange;
    QTest::newRow("panel hidden") << Handover::HidePanel;
    QTest::newRow("Save") << Handover::Save;
}

void tst_TextPanel::editIsHandedOverOnce()
{
    QFETCH(Handover, how);
    f->openText({{10, "one"}, {20, "two"}});
    showPanel();
    focusFieldAtStart();
    QTest::keyClicks(&field(), "my ");
    // Typing alone changes nothing in the document.
    QCOMPARE(f->texts()[0], QStringLiteral("one"));
    QVERIFY(!f->form().isModified());

    handOver(how);
    QCOMPARE(f->texts(), (QStringList{"my one", "two"}));
    // Save writes the handed-over text, so only the other three ways leave the document modified.
    QCOMPARE(f->form().isModified(), how != Handover::Save);
    QVERIFY(f->takeMessages().isEmpty());
    // Nothing is left to hand over: a second occasion changes nothing.
    f->form().setModified(false);
    f->editing().finishEditing();
    grid().setFocus();
    f->settle();
    QVERIFY(!f->form().isModified());
}

void tst_TextPanel::checkRefusesWhatTheCellRefuses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("modified");
    // An empty text is refused with a message; the same text is no change; a case-only change
    // counts, and blanks alone are accepted.
    QTest::newRow("emptied") << "" << true << false;
    QTest::newRow("the same text") << "Text" << false << false;
    QTest::newRow("only the case") << "TEXT" << false << true;
    QTest::newRow("blanks only") << "  " << false << true;
}

void tst_TextPanel::checkRefusesWhatTheCellRefuses()
{
    QFETCH(QString, text);
    QFETCH(bool, refused);
    QFETCH(bool, modified);
    f->openText({{10, "Text"}, {20, "other"}});
    showPanel();
    focusFieldAtStart();
    // Ctrl+A and Delete empty the field before the row's new text is typed.
    QTest::keyClick(&field(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&field(), Qt::Key_Delete);
    QTest::keyClicks(&field(), text);
    // The user goes on to the other row.
    handOver(Handover::RowChange);

    const QStringList messages = f->takeMessages();
    // A refusal shows exactly the TextEnterText message and nothing else.
    QCOMPARE(messages, refused ? QStringList{f->form().uiTexts().TextEnterText} : QStringList());
    QCOMPARE(f->form().isModified(), modified);
    QCOMPARE(f->texts()[0], refused ? QStringLiteral("Text") : text);
    if (refused) {
        // As after a refused cell: the edited row is current again, with its old text.
        QCOMPARE(grid().currentIndex().row(), 0);
        QCOMPARE(field().lines(), QStringLiteral("Text"));
    }
}

void tst_TextPanel::escapeGivesTheTextBack()
{
    f->openText({{10, "Text"}});
    showPanel();
    focusFieldAtStart();
    QTest::keyClicks(&field(), "lost ");
    // Escape puts back the document's text before any handover, so the later focus change has
    // nothing to apply.
    QTest::keyClick(&field(), Qt::Key_Escape);
    QCOMPARE(field().lines(), QStringLiteral("Text"));
    handOver(Handover::FocusToTable);
    QVERIFY(!f->form().isModified());
}

void tst_TextPanel::panelEditIsOneUndoStep_data()
{
    QTest::addColumn<bool>("secondEditOpen");
    QTest::newRow("edit handed over") << false;
    // Undo from the menu takes an open edit in first, as it does a cell's, then takes it back.
    QTest::newRow("second edit open") << true;
}

void tst_TextPanel::panelEditIsOneUndoStep()
{
    QFETCH(bool, secondEditOpen);
    // The CRLF entry makes Enter insert "\r\n", giving "abc\r\none\r\ntwo" after the handover.
    f->openText({{10, "one\r\ntwo"}, {20, "x"}});
    QUndoStack &steps = *f->form().session().undoStack();
    showPanel();
    focusFieldAtStart();
    // Keys and a line break typed: one step.
    QTest::keyClicks(&field(), "abc");
    QTest::keyClick(&field(), Qt::Key_Return);
    handOver(Handover::FocusToTable);
    QCOMPARE(steps.count(), 1);
    const std::string edited = "abc\r\none\r\ntwo";
    QCOMPARE(std::string(model().text(0)), edited);
    std::string undone = "one\r\ntwo";
    // The second edit of "d" stays in the field; menu Undo first takes it in as a second step and
    // then undoes that step, leaving the edited text.
    if (secondEditOpen) {
        focusFieldAtStart();
        QTest::keyClicks(&field(), "d");
        undone = edited;
    }

    f->form().MM26->trigger();
    f->settle();
    // QUndoStack::count includes undone commands, so it stays 1 after undoing the only step and is
    // 2 when the open edit became a step.
    QCOMPARE(steps.count(), secondEditOpen ? 2 : 1);
    QCOMPARE(std::string(model().text(0)), undone);
    // The field shows the text with its breaks as lines, as joinedLines gives them.
    QCOMPARE(field().lines(), QString::fromStdString(tavro::editing::joinedLines(undone)));
    // Only the case with the open edit stays modified, since the first step is still applied.
    QCOMPARE(f->form().isModified(), secondEditOpen);

    f->form().MM27->trigger();
    f->settle();
    const std::string redone = secondEditOpen ? "d" + edited : edited;
    QCOMPARE(std::string(model().text(0)), redone);
    QCOMPARE(field().lines(), QString::fromStdString(tavro::editing::joinedLines(redone)));
    QVERIFY(f->form().isModified());
}

void tst_TextPanel::undoKeysInThePanel()
{
    f->openText({{10, "one"}, {20, "x"}});
    showPanel();
    focusFieldAtStart();
    QTest::keyClicks(&field(), "ab");
    // Typing not handed over yet: the field takes back its own keys, the document has no step.
    QTest::keySequence(&field(), QKeySequence::Undo);
    QCOMPARE(field().lines(), QStringLiteral("one"));
    QCOMPARE(f->form().session().undoStack()->count(), 0);

    QTest::keyClicks(&field(), "my ");
    handOver(Handover::FocusToTable);
    QCOMPARE(f->texts()[0], QStringLiteral("my one"));
    // Handed over, the typing is the document's step: the keys in the field take it back.
    focusFieldAtStart();
    // After the handover the same keys in the field undo the document's step, and the field
    // follows the document.
    QTest::keySequence(&field(), QKeySequence::Undo);
    f->settle();
    QCOMPARE(f->texts()[0], QStringLiteral("one"));
    QCOMPARE(field().lines(), QStringLiteral("one"));
    QVERIFY(!f->form().isModified());
    QTest::keySequence(&field(), QKeySequence::Redo);
    f->settle();
    QCOMPARE(f->texts()[0], QStringLiteral("my one"));
    QCOMPARE(field().lines(), QStringLiteral("my one"));
}

void tst_TextPanel::charactersOutsideTheCodePageAreLeftOut_data()
{
    QTest::addColumn<bool>("paste");
    QTest::newRow("typed") << false;
    QTest::newRow("pasted") << true;
}

void tst_TextPanel::charactersOutsideTheCodePageAreLeftOut()
{
    QFETCH(bool, paste);
    f->openText({{10, "x"}});
    showPanel();
    focusFieldAtStart();
    QTest::keyClick(&field(), Qt::Key_A, Qt::ControlModifier);
    const QString entered = QString::fromUtf8("Ziel \xF0\x9F\x8F\x81 \xE2\x9C\x93 \xE2\x82\xAC\nende");
    BeepCounter beeps;
    if (paste) {
        QGuiApplication::clipboard()->setText(entered);
        QTest::keySequence(&field(), QKeySequence::Paste);
    } else {
        // Each piece is one key press carrying text with Key_unknown, so a character that needs
        // two UTF-16 units arrives in a single event.
        for (const QString &piece : {QStringLiteral("Ziel "), QString::fromUtf8("\xF0\x9F\x8F\x81"),
                                     QStringLiteral(" "), QString::fromUtf8("\xE2\x9C\x93"),
                                     QString::fromUtf8(" \xE2\x82\xAC")})
            QTest::sendKeyEvent(QTest::Press, &field(), Qt::Key_unknown, piece, Qt::NoModifier);
        QTest::keyClick(&field(), Qt::Key_Return);
        QTest::keyClicks(&field(), "ende");
    }
    // The two pieces the status bar names are dropped while the spaces around them stay, giving
    // "Ziel" and three spaces; the last piece is kept.
    QCOMPARE(field().lines(), QString::fromUtf8("Ziel   \xE2\x82\xAC\nende"));
    QVERIFY(beeps.count > 0);
    // The status bar names them, as for a cell.
    const QLabel *report = f->form().StatusBar1->findChild<QLabel *>(QStringLiteral("LeftOutLabel"));
    QVERIFY(report);
    QCOMPARE(report->text(), QStringLiteral("Left out, as Windows-1252 cannot store them: ")
                                 + QString::fromUtf8("\xF0\x9F\x8F\x81 \xE2\x9C\x93"));
    handOver(Handover::FocusToTable);
    // The model holds the kept character as the single byte 0x80.
    QCOMPARE(std::string(model().text(0)), std::string("Ziel   \x80\nende"));
}

void tst_TextPanel::referenceTextIsShownReadOnly()
{
    f->openText({{10, "Offnen"}, {20, "Zeile"}, {30, "nur hier"}});
    showPanel();
    // The reference field stays hidden until a reference file is loaded.
    QVERIFY(!panel().ReferenceEdit->isVisible());

    // The scripted file answer makes MM41 load this file as the reference.
    f->prompts.files = {writeText(QStringLiteral("textdb_en.def"), {{10, "Open"}, {20, "one\r\ntwo"}})};
    f->form().menuItem(QStringLiteral("MM41"))->trigger();
    QVERIFY(panel().ReferenceEdit->isVisible());
    QVERIFY(panel().ReferenceEdit->isReadOnly());
    // Row 0 has ID 10, so the reference shows that ID's text from the reference file.
    QCOMPARE(panel().ReferenceEdit->toPlainText(), QStringLiteral("Open"));
    QCOMPARE(panel().ReferenceLabel->text(), QStringLiteral("Reference text: textdb_en.def"));
    QCOMPARE(panel().ReferenceEdit->accessibleName(), panel().ReferenceLabel->text());
    selectRow(1);
    // The CRLF of the reference text shows as "\n".
    QCOMPARE(panel().ReferenceEdit->toPlainText(), QStringLiteral("one\ntwo"));
    selectRow(2);
    // ID 30 has no reference entry, so the field is empty.
    QCOMPARE(panel().ReferenceEdit->toPlainText(), QString());

    // The label follows the language.
    f->form().Form4()->setLanguage(Language::French);
    QCOMPARE(panel().ReferenceLabel->text(), QStringLiteral("Texte de référence : textdb_en.def"));

    // Triggering MM42 hides the reference field again.
    f->form().menuItem(QStringLiteral("MM42"))->trigger();
    QVERIFY(!panel().ReferenceEdit->isVisible());
}

void tst_TextPanel::carNameIsOneLineOf32Characters()
{
    // A car index gets no reference field and one line of at most 32 characters.
    f->openCarIndex({"Rocket", "Comet"});
    showPanel();
    QVERIFY(!panel().ReferenceEdit->isVisible());
    QCOMPARE(field().lines(), QStringLiteral("Rocket"));
    focusFieldAtStart();
    QTest::keyClick(&field(), Qt::Key_End);
    BeepCounter beeps;
    // Return beeps once and inserts no break.
    QTest::keyClick(&field(), Qt::Key_Return);
    QCOMPARE(beeps.count, 1);
    QTest::keyClicks(&field(), QString(40, u'x'));
    // Of the 40 typed characters only 26 fit, since "Rocket" already takes 6 of 32.
    QCOMPARE(field().lines(), QStringLiteral("Rocket") + QString(26, u'x'));
    // A pasted line break is left out as well.
    QTest::keyClick(&field(), Qt::Key_A, Qt::ControlModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("Star\nDust"));
    QTest::keySequence(&field(), QKeySequence::Paste);
    // The pasted "Star\nDust" loses its break and becomes "StarDust".
    QCOMPARE(field().lines(), QStringLiteral("StarDust"));
    handOver(Handover::FocusToTable);
    QCOMPARE(f->texts(), (QStringList{"StarDust", "Comet"}));
    QVERIFY(f->form().isModified());
}

void tst_TextPanel::cellShowsLineBreaks()
{
    // In the cell, each of the three break kinds shows as the same single marker character.
    f->openText({{10, "one\r\ntwo\nthree\rfour"}, {20, "plain <b>"}, {30, "a <b>\nb"}});
    QCOMPARE(f->texts(), (QStringList{QString::fromUtf8("one\u21B5two\u21B5three\u21B5four"), "plain <b>",
                                      QString::fromUtf8("a <b>\u21B5b")}));
    // The tooltip shows the lines, and markup in a text as it is.
    const auto tipLines = [this](int row) {
        QTextDocument tip;
        tip.setHtml(model().index(row, TextColumn).data(Qt::ToolTipRole).toString());
        return tip.toPlainText();
    };
    QCOMPARE(tipLines(0), QStringLiteral("one\ntwo\nthree\nfour"));
    // A text without breaks gets no tooltip.
    QVERIFY(model().index(1, TextColumn).data(Qt::ToolTipRole).isNull());
    QCOMPARE(tipLines(2), QStringLiteral("a <b>\nb"));
    // The editor still takes the whole text.
    QCOMPARE(model().index(0, TextColumn).data(Qt::EditRole).toString(), QStringLiteral("one\r\ntwo\nthree\rfour"));
}

void tst_TextPanel::cellEditorIgnoresShiftAndCtrlEnter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Shift+Return") << int(Qt::Key_Return) << int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    // Enter from the keypad carries the keypad modifier with Shift or Ctrl.
    QTest::newRow("Shift+Enter") << int(Qt::Key_Enter) << int(Qt::ShiftModifier | Qt::KeypadModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Enter) << int(Qt::ControlModifier | Qt::KeypadModifier);
    QTest::newRow("Ctrl+Shift+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier);
}

void tst_TextPanel::cellEditorIgnoresShiftAndCtrlEnter()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    f->openText({{10, "one"}, {20, "two"}});
    // QPointer turns null if the editor is destroyed, so the next QVERIFY catches an edit that
    // ended.
    const QPointer<QLineEdit> editor = f->openEditor(0, TextColumn);
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key_End);
    QTest::keyClicks(editor, " a");
    QTest::keyClick(editor, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    f->settle();
    QVERIFY(editor);
    QTest::keyClicks(editor, "b");
    // The same editor is still on the cell and the model still has the old text.
    QCOMPARE(grid().indexWidget(model().index(0, TextColumn)), editor);
    QCOMPARE(editor->text(), QStringLiteral("one ab"));
    QCOMPARE(f->texts()[0], QStringLiteral("one"));
    // Enter alone still ends the edit.
    QTest::keyClick(editor, Qt::Key_Return);
    f->settle();
    QCOMPARE(f->texts(), (QStringList{"one ab", "two"}));
    QVERIFY(f->takeMessages().isEmpty());
}

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this source file.
QTEST_MAIN(tst_TextPanel)
#include "tst_TextPanel.moc"

/*
 * Qt Test suite for the editor's translation menu, driven through an EditorFixture. It covers a
 * reference file that adds a fourth, read-only column keyed by ID; searches for untranslated rows
 * in both directions; adding the entries the reference has and the document lacks; row tinting;
 * and CSV and PO export and import, including the refusals. Each case gets a fresh fixture and
 * temporary directory, and files are written into that directory. Dialogs are answered by queueing
 * paths in f->prompts.files before triggering a menu item by its name. Shown messages pile up in
 * f->prompts.messages and are checked or drained with takeMessages.
 */
#include "EditorFixture.h"
#include "PlatformCalls.h"

#include "document/DocumentSession.h"
#include "document/EntryTableModel.h"
#include "editing/AddDialog.h"
#include "formats/TextDatabase.h"
#include "texts/OptionsDialog.h"
#include "translation/TranslationController.h"
#include "translation/TranslationFiles.h"

#include <QAction>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <system_error>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using tavro::document::EntryTableModel;
using tavro::editing::test::EditorFixture;
using tavro::formats::Entry;
using tavro::texts::Language;

namespace {

using Entries = std::vector<Entry>;

// The reference language of most cases: IDs 10, 30 and 40.
const Entries englishReference{{10, "Open"}, {30, "Save"}, {40, "Exit"}};

} // namespace

// Registers the entry vector with the meta-type system, which QTest::addColumn<Entries> and QFETCH
// need to carry whole documents as data-driven columns.
Q_DECLARE_METATYPE(Entries)

class tst_Translation : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and before every data row, so no case sees
    // files, prompts or a reference left over from another.
    void init();
    // Fails the case if the fixture met a prompt it had no answer for, then releases the fixture
    // and the temporary directory; the count is read before the fixture is reset.
    void cleanup();

    void menuSitsBetweenEditAndHelp_data();
    void menuSitsBetweenEditAndHelp();
    void referenceColumnComesAndGoes();
    void layoutWithoutReferenceIsUnchanged();
    void referenceFollowsIdMovesAddsAndDeletes();
    void refusedReferenceChangesNothing_data();
    void refusedReferenceChangesNothing();
    void commandsFollowDocumentAndReference();
    void nextUntranslated_data();
    void nextUntranslated();
    void previousUntranslated_data();
    void previousUntranslated();
    void addMissingEntries();
    void addMissingEntriesStopsAtTheLimit();
    void untranslatedRowsAreTinted();
    void exportThenImportModifiedCsv();
    void exportWithoutReference();
    void exportNamesABackupLeftBehind();
    void poRoundTripChangesNothing();
    void importRefusalsChangeNothing_data();
    void importRefusalsChangeNothing();
    void importRefusalSpeaksTheLanguage_data();
    void importRefusalSpeaksTheLanguage();
    void exportSeparatorFollowsTheFilter_data();
    void exportSeparatorFollowsTheFilter();
    void importTakesAnyNameWithAllFiles();

private:
    // Saves the entries as a text database in the temporary directory and returns the full path,
    // ready to queue as a dialog answer.
    QString writeText(const QString &name, const Entries &entries);
    // Writes the bytes verbatim to a file in the temporary directory and returns its path; a
    // failed open or short write stops the whole run.
    QString writeBytes(const QString &name, const QByteArray &bytes);
    /// Opens a reference file through the menu item, answering its dialog with path.
    void openReference(const QString &path);
    /// Types text over a cell and commits it with Enter; false when the cell has no editor.
    bool editCell(int row, int column, const char *text);
    // Finds a menu action by its item name and dereferences it unchecked, so an unknown name
    // crashes instead of failing the comparison.
    QAction &item(const char *name) { return *f->form().menuItem(QLatin1String(name)); }
    QTableView &grid() { return *f->form().StringGrid1; }
    const EntryTableModel &model() { return *f->form().model(); }
    // Texts of the reference column, one per row; only meaningful while the model has its fourth
    // column.
    QStringList referenceColumn() { return f->column(EntryTableModel::ReferenceColumn); }
    // Current view widths of every model column, in column order, hidden columns included.
    QList<int> widths();
    /// Opens the entries beside a reference, starts the search command at the current row and
    /// checks where it went: to the row found, or with none (found < 0) nowhere, with the message.
    void searchUntranslated(const Entries &entries, int current, int found, const char *command,
                            QString tavro::texts::UiTexts::*none);

    // Rebuilt in init and released in cleanup, so each case and each data row starts from a fresh
    // form.
    std::unique_ptr<EditorFixture> f;
    // Holds every file the cases write; QTemporaryDir removes it with its contents when reset.
    std::unique_ptr<QTemporaryDir> dir;
};

void tst_Translation::init()
{
    f = std::make_unique<EditorFixture>();
    dir = std::make_unique<QTemporaryDir>();
}

void tst_Translation::cleanup()
{
    QCOMPARE(f->prompts.unexpected, 0);
    f.reset();
    dir.reset();
}

QString tst_Translation::writeText(const QString &name, const Entries &entries)
{
    const QString path = dir->filePath(name);
    // The path goes through UTF-16 so that non-ASCII directory names reach the file system
    // unchanged.
    tavro::formats::savetext(std::filesystem::path(path.toStdU16String()),
                             tavro::formats::Document(tavro::formats::FileKind::Text, entries));
    return path;
}

QString tst_Translation::writeBytes(const QString &name, const QByteArray &bytes)
{
    const QString path = dir->filePath(name);
    QFile file(path);
    // Comparing the written count with the size also catches a partial write, not only a failed
    // open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void tst_Translation::openReference(const QString &path)
{
    // The fixture answers the next file dialog with this path; MM41 is the item the menu test
    // shows as "Open reference file...".
    f->prompts.files = {path};
    item("MM41").trigger();
}

bool tst_Translation::editCell(int row, int column, const char *text)
{
    QLineEdit *editor = f->openEditor(row, column);
    if (!editor)
        return false;
    // Selecting first makes the typed text replace the cell's old value instead of being inserted
    // into it.
    editor->selectAll();
    QTest::keyClicks(editor, text);
    // Return commits the editor's text to the model; settle then runs before the caller reads the
    // model back.
    QTest::keyClick(editor, Qt::Key_Return);
    f->settle();
    return true;
}

QList<int> tst_Translation::widths()
{
    QList<int> result;
    // Counts columns from the model, so the list has three or four entries depending on whether a
    // reference column is present.
    for (int column = 0; column < model().columnCount(); ++column)
        result << grid().columnWidth(column);
    return result;
}

void tst_Translation::menuSitsBetweenEditAndHelp_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QStringList>("menus");
    QTest::addColumn<QString>("openReference");
    QTest::addColumn<QString>("previousUntranslated");
    QTest::newRow("German") << Language::German << QStringList{"Datei", "Bearbeiten", "Übersetzung", "Hilfe"}
                            << "Referenzdatei öffnen..." << QStringLiteral("Vorheriger unübersetzter Eintrag");
    QTest::newRow("English") << Language::English << QStringList{"File", "Edit", "Translation", "Help"}
                             << "Open reference file..." << "Previous untranslated";
    QTest::newRow("French") << Language::French
                            << QStringList{"Fichier", "Édition", "Traduction", "Aide"}
                            << "Ouvrir le fichier de référence..." << QStringLiteral("Entrée non traduite précédente");
}

void tst_Translation::menuSitsBetweenEditAndHelp()
{
    QFETCH(Language, language);
    // Switching the language through the options form retranslates the menu bar before its titles
    // are read.
    f->form().Form4()->setLanguage(language);
    QStringList menus;
    // Top-level menu titles, in menu bar order; the Translation menu must sit third, between Edit
    // and Help.
    for (QAction *action : f->form().MainMenu1->actions())
        menus << action->text();
    QTEST(menus, "menus");
    QTEST(item("MM41").text(), "openReference");
    // The specified items in their order, Previous untranslated right after Next untranslated.
    QStringList items;
    // Separators become "-" and other actions are identified by their "menuItem" property, so the
    // check is independent of the language.
    for (QAction *action : f->form().MM4->actions())
        items << (action->isSeparator() ? QStringLiteral("-") : action->property("menuItem").toString());
    // MM47 (previous untranslated) sits directly after MM43 (next untranslated), ahead of MM44.
    QCOMPARE(items, (QStringList{"MM41", "MM42", "-", "MM43", "MM47", "MM44", "-", "MM45", "MM46", "-", "MM48"}));
    QTEST(item("MM47").text(), "previousUntranslated");
    // The reference dialog is set up as the Open dialog, in the same language.
    const QFileDialog &reference = *f->form().Translation->ReferenceDialog();
    const QFileDialog &open = *f->form().OpenDialog1();
    QCOMPARE(reference.windowTitle(), f->form().uiTexts().ReferenceDialogTitle);
    QCOMPARE(reference.nameFilters(), open.nameFilters());
    QCOMPARE(reference.options(), open.options());
    QCOMPARE(reference.fileMode(), open.fileMode());
}

void tst_Translation::referenceColumnComesAndGoes()
{
    // Entry texts are Windows-1252 bytes; "\xD6" reads back as Ö elsewhere in this suite.
    f->openText({{10, "\xD6" "ffnen"}, {20, "Laden"}, {30, "Save"}});
    // Widths are captured before the reference opens, so the split and later restoration can be
    // checked against them.
    const QList<int> threeColumns = widths();

    openReference(writeText(QStringLiteral("textdb_en.def"), englishReference));

    // The header shows the reference file's name, and ID 20, absent from the reference, gets an
    // empty cell.
    QCOMPARE(model().columnCount(), 4);
    QCOMPARE(model().headerData(EntryTableModel::ReferenceColumn, Qt::Horizontal).toString(),
             QStringLiteral("textdb_en.def"));
    QCOMPARE(referenceColumn(), (QStringList{"Open", "", "Save"}));
    // Reference cells lack ItemIsEditable, so the reference can be read but never changed from the
    // grid.
    QVERIFY(!(model().index(0, EntryTableModel::ReferenceColumn).flags() & Qt::ItemIsEditable));
    // Number and ID keep their widths; text and reference share the rest.
    const QList<int> fourColumns = widths();
    QCOMPARE(fourColumns.mid(0, 2), threeColumns.mid(0, 2));
    // The old text width is split between text and reference, e.g. 301 becomes 150 and 151, so the
    // difference may be at most one pixel.
    QCOMPARE(fourColumns[2] + fourColumns[3], threeColumns[2]);
    QVERIFY(qAbs(fourColumns[2] - fourColumns[3]) <= 1);
    // Opening a reference must not mark the document modified, and it enables MM42 (close
    // reference).
    QVERIFY(!f->form().isModified());
    QVERIFY(item("MM42").isEnabled());

    // A second reference replaces the first.
    openReference(writeText(QStringLiteral("textdb_fr.def"), {{20, "Charger"}}));
    QCOMPARE(model().columnCount(), 4);
    QCOMPARE(referenceColumn(), (QStringList{"", "Charger", ""}));
    QCOMPARE(model().headerData(EntryTableModel::ReferenceColumn, Qt::Horizontal).toString(),
             QStringLiteral("textdb_fr.def"));

    // Closing the reference restores the exact three-column widths seen before any reference was
    // open.
    item("MM42").trigger();
    QCOMPARE(model().columnCount(), 3);
    QCOMPARE(widths(), threeColumns);
    QVERIFY(!item("MM42").isEnabled());
    QVERIFY(f->prompts.messages.isEmpty());
}

void tst_Translation::layoutWithoutReferenceIsUnchanged()
{
    // A reference opened beside a car file shows no column there, and comes with the next
    // text database.
    f->openCarIndex({"Alpha", "Beta"});
    // The car layout is recorded so the test can show that a loaded reference leaves it untouched.
    const QList<int> car = widths();
    openReference(writeText(QStringLiteral("textdb_en.def"), englishReference));
    QCOMPARE(model().columnCount(), 3);
    QCOMPARE(widths(), car);
    // Car files hide the ID column, which is why no reference column can appear there.
    QVERIFY(grid().isColumnHidden(EntryTableModel::IdColumn));

    // The reference stays loaded across documents and shows again as soon as a text database is
    // open.
    f->openTextIds({10, 20});
    QCOMPARE(model().columnCount(), 4);
    QCOMPARE(referenceColumn(), (QStringList{"Open", ""}));

    // Resizing keeps the rule: all columns fill the table less its border and scroll bar.
    f->form().resize(f->form().width() + 120, f->form().height());
    QCoreApplication::processEvents();
    const QList<int> wide = widths();
    // After a resize, the four widths must sum to exactly the grid width less 21 pixels.
    QCOMPARE(wide[0] + wide[1] + wide[2] + wide[3], grid().width() - 21);

    item("MM42").trigger();
    const QList<int> closed = widths();
    QCOMPARE(closed.size(), 3);
    QCOMPARE(closed[0] + closed[1] + closed[2], grid().width() - 21);
    // Closing the reference returns its space to the text column only; number and ID keep their
    // widths.
    QCOMPARE(closed.mid(0, 2), wide.mid(0, 2));
}

void tst_Translation::referenceFollowsIdMovesAddsAndDeletes()
{
    f->openTextIds({10, 20, 50});
    openReference(writeText(QStringLiteral("textdb_en.def"), englishReference));
    QCOMPARE(referenceColumn(), (QStringList{"Open", "", ""}));

    // ID 20 becomes 40: its row now shows the reference of 40.
    QVERIFY(editCell(1, EntryTableModel::IdColumn, "40"));
    QCOMPARE(f->ids(), (QStringList{"10", "40", "50"}));
    QCOMPARE(referenceColumn(), (QStringList{"Open", "Exit", ""}));

    // ID 50 becomes 30 and moves up.
    QVERIFY(editCell(2, EntryTableModel::IdColumn, "30"));
    QCOMPARE(f->ids(), (QStringList{"10", "30", "40"}));
    QCOMPARE(referenceColumn(), (QStringList{"Open", "Save", "Exit"}));

    // Added through the add dialog.
    tavro::editing::TForm3 &add = *f->form().Form3();
    // Fields of the add dialog: Edit1 takes the ID and Edit2 the text; Button2Click adds the
    // entry.
    add.Edit1->setText(QStringLiteral("5"));
    add.Edit2->setText(QStringLiteral("five"));
    add.Button2Click();
    // ID 5 sorts first, and its reference cell is empty because the reference lacks 5.
    QCOMPARE(f->ids(), (QStringList{"5", "10", "30", "40"}));
    QCOMPARE(referenceColumn(), (QStringList{"", "Open", "Save", "Exit"}));

    // Delete string on the row of 10.
    grid().setCurrentIndex(model().index(1, EntryTableModel::TextColumn));
    f->form().ToolButton8->trigger();
    QCOMPARE(f->ids(), (QStringList{"5", "30", "40"}));
    QCOMPARE(referenceColumn(), (QStringList{"", "Save", "Exit"}));
    QCOMPARE(f->takeMessages(), QStringList{});
}

void tst_Translation::refusedReferenceChangesNothing_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("earlierReference");
    QTest::addColumn<bool>("invalidFileMessage");
    // Car, invalid and missing files are each tried with and without a reference already open; for
    // a missing file only the icon is checked, not the invalid-file wording.
    for (const bool earlier : {false, true}) {
        const char *suffix = earlier ? " beside a reference" : "";
        QTest::addRow("car file%s", suffix) << "car" << earlier << true;
        QTest::addRow("invalid file%s", suffix) << "invalid" << earlier << true;
        QTest::addRow("missing file%s", suffix) << "missing" << earlier << false;
    }
    // Refused at once, never waited for nor held whole.
    QTest::newRow("named pipe") << "pipe" << true << true;
    QTest::newRow("sparse file of 64 GiB") << "64 GiB" << true << true;
    QTest::newRow("file of 2 GiB") << "2 GiB" << false << true;
    // The row with an empty file name expects no message at all, only that nothing changes.
    QTest::newRow("cancelled") << "" << true << false;
}

void tst_Translation::refusedReferenceChangesNothing()
{
    QFETCH(QString, file);
    QFETCH(bool, earlierReference);
    QFETCH(bool, invalidFileMessage);

    f->openText({{10, "Open"}, {20, "Laden"}});
    if (earlierReference)
        openReference(writeText(QStringLiteral("textdb_en.def"), englishReference));
    // Snapshots of document, reference column and column count; a refusal must leave all three as
    // they were.
    const tavro::formats::Document before = model().document();
    const QStringList referenceBefore = referenceColumn();
    const int columnsBefore = model().columnCount();
    // Clearing drops any message from the earlier opening, so exactly the refusal's message is
    // counted.
    f->prompts.messages.clear();

    QString path;
    QString name;
    if (file == "car") {
        // Stride 164: the first byte is '-', the probe byte at 164 is not 0.
        QByteArray bytes(3 * 164, '\x01');
        bytes[0] = '\x2D';
        name = QStringLiteral("carindex.def");
        path = writeBytes(name, bytes);
    } else if (file == "invalid") {
        name = QStringLiteral("textdb_xx.def");
        // These bytes must be refused as an invalid text database, with the text-error caption and
        // the file's name.
        path = writeBytes(name, QByteArray("\x05\x00\x00\x00garbage", 11));
    } else if (file == "missing") {
        // The subdirectory does not exist, so the file cannot be opened at all.
        path = dir->filePath(QStringLiteral("absent/textdb_de.def"));
    } else if (file == "pipe") {
#ifdef Q_OS_UNIX
        name = QStringLiteral("fifo.def");
        path = dir->filePath(name);
        // Opening a FIFO for reading blocks until a writer appears, so a reader that opened it
        // outright would hang; the row demands a refusal without that wait.
        QVERIFY(::mkfifo(QFile::encodeName(path).constData(), 0600) == 0);
#else
        QSKIP("no named pipes in the file system");
#endif
    } else if (!file.isEmpty()) {
        // A valid table of one entry, and then nothing but a hole up to the size.
        name = QStringLiteral("huge.def");
        // The file starts as these 16 bytes and is then extended to the row's size.
        path = writeBytes(name, QByteArray("\x01\0\0\0\0\0\0\0\x0a\0\0\0\x10\0\0\0", 16));
        QFile huge(path);
        // 1 << 31 is 2147483648 bytes (2 GiB) and 1 << 36 is 68719476736 bytes (64 GiB); resizing
        // leaves a hole, which stays sparse where the file system supports it.
        const qint64 size = file == "2 GiB" ? qint64(1) << 31 : qint64(1) << 36;
        if (!huge.resize(size))
            QSKIP("the file system holds no file of that size");
    }
#ifdef Q_OS_UNIX
    // A window that waits for ever fails the test instead of hanging it.
    ::alarm(60);
#endif
    QElapsedTimer took;
    took.start();
    openReference(path);
#ifdef Q_OS_UNIX
    ::alarm(0);
#endif
    // The refusal must come within 5000 ms, so a reader that slurped 64 GiB or waited on the FIFO
    // fails even if it ends.
    QVERIFY2(took.elapsed() < 5000, "the refusal took its time");

    QCOMPARE(model().document(), before);
    QCOMPARE(model().columnCount(), columnsBefore);
    QCOMPARE(referenceColumn(), referenceBefore);
    QVERIFY(!f->form().isModified());
    // An empty answer produces no message and only the unchanged state is checked.
    if (file.isEmpty()) {
        QVERIFY(f->prompts.messages.isEmpty());
        return;
    }
    // Every other refusal shows exactly one critical message.
    QCOMPARE(f->prompts.messages.size(), 1);
    QCOMPARE(f->prompts.messages[0].icon, QMessageBox::Critical);
    if (invalidFileMessage) {
        QCOMPARE(f->prompts.messages[0].caption, f->form().uiTexts().TextError);
        QCOMPARE(f->prompts.messages[0].text, f->form().uiTexts().TextInvalidFile(name));
    }
}

void tst_Translation::commandsFollowDocumentAndReference()
{
    // The lambda returns an empty list when MM47 and MM43 disagree, so every comparison below
    // fails if the two searches ever differ in state.
    const auto enabled = [this] {
        // Previous untranslated goes with Next untranslated.
        if (item("MM47").isEnabled() != item("MM43").isEnabled())
            return QList<bool>{};
        // The order is MM41 to MM46: open reference, close reference, next untranslated, add
        // missing, export, import.
        return QList<bool>{item("MM41").isEnabled(), item("MM42").isEnabled(), item("MM43").isEnabled(),
                           item("MM44").isEnabled(), item("MM45").isEnabled(), item("MM46").isEnabled()};
    };
    // No document: a reference may be opened, nothing else.
    QCOMPARE(enabled(), (QList<bool>{true, false, false, false, false, false}));
    const QString reference = writeText(QStringLiteral("textdb_en.def"), englishReference);
    openReference(reference);
    // A reference alone enables closing it; the commands that need a document stay off.
    QCOMPARE(enabled(), (QList<bool>{true, true, false, false, false, false}));
    f->openTextIds({10});
    QCOMPARE(enabled(), (QList<bool>{true, true, true, true, true, true}));
    f->openCarIndex({"Alpha"});
    // A car file disables every command that needs a text database, while the reference can still
    // be opened and closed.
    QCOMPARE(enabled(), (QList<bool>{true, true, false, false, false, false}));
    // New creates a text database, so the full set is enabled again while the reference stays
    // loaded.
    f->form().ToolButton6->trigger(); // New: a text database
    QCOMPARE(enabled(), (QList<bool>{true, true, true, true, true, true}));
    item("MM42").trigger();
    // Without a reference, export and import (MM45, MM46) stay enabled, but next untranslated and
    // add missing do not.
    QCOMPARE(enabled(), (QList<bool>{true, false, false, false, true, true}));
    // Clears the modified flag before the case ends.
    f->form().setModified(false);
}

void tst_Translation::nextUntranslated_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("found"); // -1: the message instead

    // Against the reference used by searchUntranslated (10 Open, 30 Save, 40 Exit, 50 Quit), only
    // rows 3 (ID 30) and 4 (ID 40) are untranslated.
    const Entries mixed{{5, "extra"}, {10, "\xD6" "ffnen"}, {20, ""}, {30, "Save"}, {40, ""}, {50, "Exit"}};
    // 20 is empty but not in the reference; 30 equals its reference; 40 is empty with one;
    // 50 holds another ID's reference text.
    QTest::newRow("from the first row") << mixed << 0 << 3;
    QTest::newRow("the current row is skipped") << mixed << 3 << 4;
    QTest::newRow("empty with a reference text") << mixed << 2 << 3;
    // From row 4 only row 5 remains, and "Exit" differs from 50's reference "Quit", so the message
    // is shown instead.
    QTest::newRow("nothing below, no wrap") << mixed << 4 << -1;
    QTest::newRow("last row") << mixed << 5 << -1;
    QTest::newRow("all translated") << Entries{{10, "\xD6" "ffnen"}, {30, "Speichern"}} << 0 << -1;
    // Row 0's "Offen" differs from "Open"; from row 1 (30 equals "Save") the search skips the
    // current row and finds row 2 (40 equals "Exit").
    QTest::newRow("identical first row found from above")
        << Entries{{10, "Offen"}, {30, "Save"}, {40, "Exit"}} << 1 << 2;
}

void tst_Translation::nextUntranslated()
{
    QFETCH(Entries, entries);
    QFETCH(int, current);
    QFETCH(int, found);
    searchUntranslated(entries, current, found, "MM43", &tavro::texts::UiTexts::TextNoUntranslated);
}

void tst_Translation::previousUntranslated_data()
{
    QTest::addColumn<Entries>("entries");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("found"); // -1: the message instead

    // Against the same reference, only rows 1 (10 equals "Open") and 4 (40 empty, reference
    // "Exit") are untranslated.
    const Entries mixed{{5, "extra"}, {10, "Open"}, {20, ""}, {30, "Speichern"}, {40, ""}, {50, "Exit"}};
    // 10 equals its reference; 20 is empty but not in the reference; 40 is empty with one;
    // 50 holds another ID's reference text.
    QTest::newRow("from the last row") << mixed << 5 << 4;
    // Going up from row 4, row 3 ("Speichern") and row 2 (20 not in the reference) are skipped,
    // giving row 1.
    QTest::newRow("the current row is skipped") << mixed << 4 << 1;
    QTest::newRow("empty without a reference text") << mixed << 3 << 1;
    QTest::newRow("nothing above, no wrap") << mixed << 1 << -1;
    QTest::newRow("first row") << mixed << 0 << -1;
    QTest::newRow("all translated") << Entries{{10, "\xD6" "ffnen"}, {30, "Speichern"}} << 1 << -1;
}

void tst_Translation::previousUntranslated()
{
    QFETCH(Entries, entries);
    QFETCH(int, current);
    QFETCH(int, found);
    // For rows that expect no hit, the exact wording of the upward message is pinned as well.
    if (found < 0)
        QCOMPARE(f->form().uiTexts().TextNoUntranslatedAbove,
                 QStringLiteral("There is no untranslated entry further up."));
    searchUntranslated(entries, current, found, "MM47", &tavro::texts::UiTexts::TextNoUntranslatedAbove);
}

// Shared body of both search tests; `none` is a pointer to the UiTexts member holding the message
// expected when nothing is found.
void tst_Translation::searchUntranslated(const Entries &entries, int current, int found, const char *command,
                                         QString tavro::texts::UiTexts::*none)
{
    f->openText(entries);
    // The reference adds 50 "Quit", so a row 50 holding "Exit", 40's reference text, still counts
    // as translated.
    openReference(writeText(QStringLiteral("textdb_en.def"),
                            {{10, "Open"}, {30, "Save"}, {40, "Exit"}, {50, "Quit"}}));
    grid().setCurrentIndex(model().index(current, EntryTableModel::TextColumn));

    item(command).trigger();

    const tavro::texts::UiTexts &t = f->form().uiTexts();
    if (found < 0) {
        // With no hit, the current row stays put and one information message carries the
        // translation caption.
        QCOMPARE(grid().currentIndex().row(), current);
        QCOMPARE(f->prompts.messages.size(), 1);
        QCOMPARE(f->prompts.messages[0].icon, QMessageBox::Information);
        QCOMPARE(f->prompts.messages[0].caption, t.TextTranslationCaption);
        QCOMPARE(f->prompts.messages[0].text, t.*none);
    } else {
        QCOMPARE(grid().currentIndex().row(), found);
        // A hit selects the text column of the found row, and the search never modifies the
        // document.
        QCOMPARE(grid().currentIndex().column(), int(EntryTableModel::TextColumn));
        QVERIFY(f->prompts.messages.isEmpty());
    }
    QVERIFY(!f->form().isModified());
}

void tst_Translation::addMissingEntries()
{
    // Document IDs 10, 25 and 99999999 against a reference of 10, 20, 30 and 40, given out of
    // order: 20, 30 and 40 are missing.
    f->openText({{10, "\xD6" "ffnen"}, {25, "Extra"}, {99999999, "EndOfFile!"}});
    openReference(writeText(QStringLiteral("textdb_en.def"),
                            {{40, "Exit"}, {10, "Open"}, {20, "Load"}, {30, "Save"}}));
    // Row 1 is ID 25; after the three additions it is at row 2 and must still be current.
    grid().setCurrentIndex(model().index(1, EntryTableModel::TextColumn));

    item("MM44").trigger();

    // Added entries take the reference text and are sorted in by ID; the numbers are renumbered
    // from 1 to 6.
    QCOMPARE(f->ids(), (QStringList{"10", "20", "25", "30", "40", "99999999"}));
    QCOMPARE(f->texts(), (QStringList{"Öffnen", "Load", "Extra", "Save", "Exit", "EndOfFile!"}));
    QCOMPARE(f->numbers(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    // The current entry stays current.
    QCOMPARE(grid().currentIndex().row(), 2);
    QVERIFY(f->form().isModified());
    QVERIFY(f->form().ToolButton8->isEnabled());
    QCOMPARE(f->takeMessages(), QStringList{"3 entries were added."});

    // Nothing left to add: the message says so and the document is as it was.
    f->form().setModified(false);
    const tavro::formats::Document before = model().document();
    item("MM44").trigger();
    QCOMPARE(model().document(), before);
    QVERIFY(!f->form().isModified());
    QCOMPARE(f->takeMessages(), QStringList{"0 entries were added."});
}

void tst_Translation::addMissingEntriesStopsAtTheLimit()
{
    // 9997 entries and four missing: two fit below 9999, the lowest IDs first.
    Entries entries;
    // IDs 1000 to 10996, 9997 entries; the reference adds 1 to 4, which would make 10001.
    for (int id = 1000; id < 1000 + 9997; ++id)
        entries.push_back({id, "x"});
    f->openText(entries);
    QVERIFY(f->form().ToolButton7->isEnabled());
    openReference(writeText(QStringLiteral("textdb_en.def"), {{4, "four"}, {1, "one"}, {3, "three"}, {2, "two"}}));

    item("MM44").trigger();

    // Only 9999 - 9997 = 2 fit: the lowest IDs, 1 and 2, go in, and the message reports the other
    // 2 as not added.
    QCOMPARE(model().entryCount(), tavro::formats::MaxTextEntries);
    QCOMPARE(f->ids().mid(0, 3), (QStringList{"1", "2", "1000"}));
    QCOMPARE(f->takeMessages(), QStringList{"2 entries were added. Not added (at most 9999 entries): 2"});
    // At the limit, ToolButton7 and the add dialog's Button2 are disabled, so no further entry can
    // be added.
    QVERIFY(!f->form().ToolButton7->isEnabled());
    QVERIFY(!f->form().Form3()->Button2->isEnabled());
    f->form().setModified(false);
}

void tst_Translation::untranslatedRowsAreTinted()
{
    f->openText({{10, "Open"}, {20, "Laden"}, {30, "Speichern"}, {40, ""}, {50, ""}});
    // A row counts as tinted only if every one of its columns returns a background, so partly
    // coloured rows do not pass.
    const auto tinted = [this] {
        QList<bool> rows;
        for (int row = 0; row < model().rowCount(); ++row) {
            bool all = true;
            for (int column = 0; column < model().columnCount(); ++column)
                all = all && model().index(row, column).data(Qt::BackgroundRole).isValid();
            rows << all;
        }
        return rows;
    };
    QCOMPARE(tinted(), (QList<bool>{false, false, false, false, false}));

    // Identical to the reference text, or empty where the reference has a text (40); 50 is
    // empty, but the reference lacks its ID.
    openReference(writeText(QStringLiteral("textdb_en.def"), englishReference));
    // 10 equals "Open" and 40 is empty with reference "Exit"; 20 is absent from the reference, 30
    // differs, and 50, though empty, has no reference.
    QCOMPARE(tinted(), (QList<bool>{true, false, false, true, false}));

    // Next untranslated stops on exactly the tinted rows.
    QList<bool> stops(model().rowCount(), false);
    // With no current index, the first search starts above row 0 and can stop on row 0 itself.
    grid().setCurrentIndex(QModelIndex());
    // Each trigger moves to the next untranslated row; the loop ends at the first message or after
    // one step per row.
    for (int step = 0; step < model().rowCount(); ++step) {
        item("MM43").trigger();
        if (!f->takeMessages().isEmpty())
            break;
        stops[grid().currentIndex().row()] = true;
    }
    QCOMPARE(stops, tinted());

    // The tint follows the text as it is edited.
    QVERIFY(editCell(2, EntryTableModel::TextColumn, "Save"));
    QCOMPARE(tinted(), (QList<bool>{true, false, true, true, false}));

    // Closing the reference removes every tint, since none of the rules applies without it.
    item("MM42").trigger();
    QCOMPARE(tinted(), (QList<bool>{false, false, false, false, false}));
    f->form().setModified(false);
}

namespace {

// Returns an empty array when the file cannot be opened, so the following comparisons fail instead
// of crashing.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void tst_Translation::exportThenImportModifiedCsv()
{
    f->openText({{10, "\xD6" "ffnen"}, {20, "Laden"}});
    const QString documentFile = f->form().session().CurrentFile();
    // The saved bytes are kept to prove later that importing leaves the file on disk alone.
    const QByteArray onDisk = readAll(documentFile);
    openReference(writeText(QStringLiteral("textdb_en.def"), {{10, "Open"}, {20, "Load"}, {30, "Save"}}));

    const QString csv = dir->filePath(QStringLiteral("textdb_de.csv"));
    f->prompts.files = {csv};
    // MM45 exports to the queued path, with no message and without touching the modified flag.
    item("MM45").trigger();
    QCOMPARE(f->takeMessages(), QStringList{});
    QVERIFY(!f->form().isModified());
    // The reference is the source; every ID of either file is a row.
    const QByteArray exported = readAll(csv);
    // UTF-8 byte order mark, CRLF line ends, the Windows-1252 Ö re-encoded as UTF-8, and ID 30,
    // only in the reference, with an empty target.
    QCOMPARE(exported, QByteArray("\xEF\xBB\xBFID,Source,Target\r\n10,Open,\xC3\x96" "ffnen\r\n"
                                  "20,Load,Laden\r\n30,Save,\r\n"));

    // The translator changes 20, fills in 30 and adds a note column.
    writeBytes(QStringLiteral("textdb_de.csv"),
               QByteArray("ID,Source,Target,Note\n10,Open,\xC3\x96" "ffnen,\n20,Load,Neu laden,checked\n"
                          "30,Save,Speichern \xE2\x82\xAC,\n"));
    f->prompts.files = {csv};
    // MM46 imports; the euro sign is accepted because Windows-1252 can hold it.
    item("MM46").trigger();

    QCOMPARE(f->ids(), (QStringList{"10", "20", "30"}));
    QCOMPARE(f->texts(), (QStringList{"Öffnen", "Neu laden", "Speichern €"}));
    QCOMPARE(f->numbers(), (QStringList{"1", "2", "3"}));
    QCOMPARE(referenceColumn(), (QStringList{"Open", "Load", "Save"}));
    QVERIFY(f->form().isModified());
    QVERIFY(f->form().ToolButton8->isEnabled());
    QCOMPARE(f->prompts.messages.size(), 1);
    QCOMPARE(f->prompts.messages[0].icon, QMessageBox::Information);
    // The counts follow from the file: 10 unchanged, 20 changed, 30 added.
    QCOMPARE(f->prompts.messages[0].text, QStringLiteral("1 changed, 1 added, 1 unchanged"));
    // The file on disk is left alone until the user saves.
    QCOMPARE(readAll(documentFile), onDisk);
    f->form().setModified(false);
}

void tst_Translation::exportWithoutReference()
{
    // Entries given out of ID order, and one text holding a comma and double quotes.
    f->openText({{20, "b"}, {10, "a,\"x\""}});
    const QString csv = dir->filePath(QStringLiteral("template.csv"));
    f->prompts.files = {csv};
    item("MM45").trigger();
    // The document's own texts are the source, in ID order, and the targets are empty.
    QCOMPARE(readAll(csv), QByteArray("\xEF\xBB\xBFID,Source,Target\r\n10,\"a,\"\"x\"\"\",\r\n20,b,\r\n"));
}

void tst_Translation::exportNamesABackupLeftBehind()
{
#ifndef Q_OS_UNIX
    QSKIP("the file layer's seam works on POSIX");
#else
    f->openText({{10, "a"}});
    // old.csv exists beforehand, and the warning expected below names old.mte beside it.
    const QString csv = writeBytes(QStringLiteral("old.csv"), "old");
    f->prompts.files = {csv};
    f->prompts.messages.clear();
    {
        // The backup copy cannot be removed after the good save.
        tavro::formats::test::SystemCallSeam seam(tavro::formats::SystemCall::Unlink, ".mte", EBUSY);
        item("MM45").trigger();
        QCOMPARE(seam.hits(), 1);
    }
    // The export itself still succeeds: the new header replaces the old content.
    QVERIFY(readAll(csv).startsWith("\xEF\xBB\xBFID,Source,Target"));
    QCOMPARE(f->prompts.messages.size(), 1);
    QCOMPARE(f->prompts.messages[0].icon, QMessageBox::Warning);
    // One warning names the leftover old.mte and the system's text for EBUSY, and the file is
    // still there.
    QCOMPARE(f->prompts.messages[0].text,
             f->form().uiTexts().backupLeft(dir->filePath(QStringLiteral("old.mte")),
                                            QString::fromStdString(std::generic_category().message(EBUSY))));
    QVERIFY(QFile::exists(dir->filePath(QStringLiteral("old.mte"))));
#endif
}

void tst_Translation::poRoundTripChangesNothing()
{
    f->openText({{10, "\xD6" "ffnen"}, {20, "Laden"}});
    // The reference lacks 20, and the document lacks 30, so the PO holds three IDs.
    openReference(writeText(QStringLiteral("textdb_en.def"), {{10, "Open"}, {30, "Save"}}));
    const QString po = dir->filePath(QStringLiteral("textdb_de.po"));
    f->prompts.files = {po};
    item("MM45").trigger();
    QCOMPARE(f->takeMessages(), QStringList{});
    const QByteArray exported = readAll(po);
    // Each PO entry carries the ID in msgctxt, the reference text in msgid and the document's
    // text, as UTF-8, in msgstr.
    QVERIFY(exported.contains("msgctxt \"10\"\nmsgid \"Open\"\nmsgstr \"\xC3\x96" "ffnen\""));

    const tavro::formats::Document before = model().document();
    f->prompts.files = {po};
    item("MM46").trigger();
    QCOMPARE(model().document(), before);
    QVERIFY(!f->form().isModified());
    // All three IDs count as unchanged, so 30, with an empty msgstr, is not added, and the
    // document stays unmodified.
    QCOMPARE(f->takeMessages(), QStringList{"0 changed, 0 added, 3 unchanged"});
}

void tst_Translation::importRefusalsChangeNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("cause");
    QTest::newRow("the same ID twice") << "refused.csv" << QByteArray("ID,Target\n10,a\n10,b\n") << 2 << "line 3: ID 10 comes again";
    QTest::newRow("no Target column") << "refused.csv" << QByteArray("ID,Source\n10,a\n") << 2 << "line 1: the header row has no Target column";
    QTest::newRow("ID not a number") << "refused.csv" << QByteArray("ID,Target\n1x,a\n") << 2 << "line 2: the ID \"1x\"";
    // 2147483648 is one more than the largest 32-bit signed value, 2147483647.
    QTest::newRow("ID beyond 32 bits") << "refused.csv" << QByteArray("ID,Target\n2147483648,a\n") << 2 << "line 2:";
    QTest::newRow("target outside the code page") << "refused.csv" << QByteArray("ID,Target\n10,\xE4\xB8\xAD\n") << 2 << "U+4E2D";
    QTest::newRow("unclosed quote") << "refused.csv" << QByteArray("ID,Target\n10,\"a\n") << 2 << "line 2: a quoted field is not closed";
    // With 9998 entries (IDs 10 to 10007), the file's IDs 1 and 2 would make 10000, one over the
    // limit.
    QTest::newRow("more than 9999 entries") << "refused.csv" << QByteArray("ID,Target\n1,a\n2,b\n") << 9998 << "entry 10000";
    // A null byte array means no file is written at all.
    QTest::newRow("missing file") << "absent.csv" << QByteArray() << 2 << "cannot be read";
    // The refusals the file's reading itself makes, the same as tavro-def's.
    QTest::newRow("UTF-16 CSV") << "refused.csv" << QByteArray("\xFF\xFEI\0D\0,\0T\0", 10) << 2
                                << "the file is in UTF-16 (little-endian, with a byte order mark), not UTF-8; save it as UTF-8";
    QTest::newRow("PO escaped zero byte") << "refused.po" << QByteArray("msgctxt \"10\"\nmsgid \"t\"\nmsgstr \"\\0def\"\n") << 2
                                          << "line 3: a string holds a 0x00 byte (\\0)";
    QTest::newRow("PO other domain")
        << "refused.po" << QByteArray("msgctxt \"10\"\nmsgid \"t\"\nmsgstr \"a\"\n\ndomain \"x\"\nmsgctxt \"11\"\nmsgid \"t\"\nmsgstr \"b\"\n")
        << 2 << "line 5: domain \"x\": only the default domain is read";
    QTest::newRow("PO in CP1252")
        << "refused.po" << QByteArray("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=CP1252\\n\"\n\nmsgctxt \"10\"\nmsgid \"t\"\nmsgstr \"\x80\"\n")
        << 2 << "line 1: the file is in CP1252, not UTF-8; save it as UTF-8";
}

void tst_Translation::importRefusalsChangeNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, entries);
    QFETCH(QString, cause);
    Entries document;
    // The document holds `entries` IDs starting at 10, so ID 10 in a file is already present.
    for (int i = 0; i < entries; ++i)
        document.push_back({10 + i, "t"});
    f->openText(document);
    const tavro::formats::Document before = model().document();

    // Only a null array skips writing; a non-null empty array would still create an empty file.
    const QString path = bytes.isNull() ? dir->filePath(name) : writeBytes(name, bytes);
    f->prompts.files = {path};
    item("MM46").trigger();

    QCOMPARE(model().document(), before);
    QVERIFY(!f->form().isModified());
    QCOMPARE(f->prompts.messages.size(), 1);
    QCOMPARE(f->prompts.messages[0].icon, QMessageBox::Critical);
    QCOMPARE(f->prompts.messages[0].caption, f->form().uiTexts().TextError);
    // The message must start with the localised refusal line and a newline, followed by the cause.
    QVERIFY2(f->prompts.messages[0].text.startsWith(f->form().uiTexts().TextImportRefused + QLatin1Char('\n')),
             qPrintable(f->prompts.messages[0].text));
    QVERIFY2(f->prompts.messages[0].text.contains(cause), qPrintable(f->prompts.messages[0].text));
}

void tst_Translation::importRefusalSpeaksTheLanguage_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("expected");
    const QByteArray flag("ID,Target\n10,Ziel \xF0\x9F\x8F\x81\n");
    const QByteArray twice("ID,Target\n10,a\n10,b\n");
    // Semicolon-separated, and the header has Source but no Target column.
    const QByteArray noTarget("ID;Source\n10;a\n");
    QTest::newRow("de character")
        << Language::German << flag
        << QStringLiteral("Die Übersetzung wurde nicht übernommen:\nZeile 2: der Zieltext enthält U+1F3C1 (🏁); "
                          "dieses Zeichen kann Windows-1252 nicht speichern");
    QTest::newRow("en character")
        << Language::English << flag
        << QStringLiteral("The translation was not imported:\nline 2: the target holds U+1F3C1 (🏁), which "
                          "Windows-1252 cannot hold");
    QTest::newRow("fr character")
        << Language::French << flag
        << QStringLiteral("La traduction n'a pas été importée :\nligne 2 : le texte cible contient U+1F3C1 (🏁), que "
                          "Windows-1252 ne peut pas enregistrer");
    QTest::newRow("de ID twice")
        << Language::German << twice
        << QStringLiteral("Die Übersetzung wurde nicht übernommen:\nZeile 3: die ID 10 kommt noch einmal vor "
                          "(zuerst in Zeile 2)");
    QTest::newRow("en ID twice") << Language::English << twice
                                 << "The translation was not imported:\nline 3: ID 10 comes again (first on line 2)";
    QTest::newRow("fr ID twice")
        << Language::French << twice
        << QStringLiteral("La traduction n'a pas été importée :\nligne 3 : l'identifiant 10 revient (d'abord à la "
                          "ligne 2)");
    QTest::newRow("de no Target")
        << Language::German << noTarget
        << QStringLiteral("Die Übersetzung wurde nicht übernommen:\nZeile 1: die Kopfzeile hat keine Spalte Target");
    QTest::newRow("fr no Target")
        << Language::French << noTarget
        << QStringLiteral("La traduction n'a pas été importée :\nligne 1 : la ligne d'en-tête n'a pas de colonne "
                          "Target");
}

void tst_Translation::importRefusalSpeaksTheLanguage()
{
    QFETCH(Language, language);
    QFETCH(QByteArray, csv);
    QFETCH(QString, expected);
    // The language is set before opening, so the refusal message is built in it.
    f->form().Form4()->setLanguage(language);
    f->openText({{10, "t"}});
    f->prompts.files = {writeBytes(QStringLiteral("refused.csv"), csv)};
    item("MM46").trigger();
    QCOMPARE(f->takeMessages(), QStringList{expected});
}

void tst_Translation::exportSeparatorFollowsTheFilter_data()
{
    QTest::addColumn<Language>("language");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("filter"); // the entry chosen in the dialog; -1 leaves the first
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QByteArray>("header");
    const QStringList de{"CSV (Semikolon)", "CSV (Komma)", "PO-Dateien (*.po *.pot)"};
    const QStringList en{"CSV (comma)", "CSV (semicolon)", "PO files (*.po *.pot)"};
    const QStringList fr{"CSV (point-virgule)", "CSV (virgule)", "Fichiers PO (*.po *.pot)"};
    // German and French spreadsheets read semicolons: offered first there.
    QTest::newRow("de first") << Language::German << "de.csv" << -1 << de << QByteArray("ID;Source;Target");
    QTest::newRow("de comma") << Language::German << "de.csv" << 1 << de << QByteArray("ID,Source,Target");
    QTest::newRow("en first") << Language::English << "de.csv" << -1 << en << QByteArray("ID,Source,Target");
    QTest::newRow("en semicolon") << Language::English << "de.csv" << 1 << en << QByteArray("ID;Source;Target");
    QTest::newRow("fr first") << Language::French << "de.csv" << -1 << fr << QByteArray("ID;Source;Target");
    // A name with no extension still takes the separator of the chosen filter.
    QTest::newRow("fr comma, no extension") << Language::French << "de" << 1 << fr << QByteArray("ID,Source,Target");
    // A .csv name under the PO filter still yields CSV, here with the French semicolon.
    QTest::newRow("fr PO filter, csv name")
        << Language::French << "de.csv" << 2 << fr << QByteArray("ID;Source;Target");
    QTest::newRow("en PO filter, no extension") << Language::English << "de" << 2 << en << QByteArray("msgid");
}

void tst_Translation::exportSeparatorFollowsTheFilter()
{
    QFETCH(Language, language);
    QFETCH(QString, name);
    QFETCH(int, filter);
    QFETCH(QStringList, shown);
    QFETCH(QByteArray, header);
    f->form().Form4()->setLanguage(language);
    // The text holds both separators, so it must be quoted whichever one is chosen.
    f->openText({{10, "a;b,c"}});
    QFileDialog &dialog = *f->form().TranslationFiles->ExportDialog();
    // Qt's non-native file dialog names its type combo box "fileTypeCombo"; the offered entries
    // are read from it in order.
    const auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    QStringList offered;
    for (int i = 0; i < types->count(); ++i)
        offered << types->itemText(i);
    QCOMPARE(offered, shown);
    if (filter >= 0)
        dialog.selectNameFilter(dialog.nameFilters().at(filter));

    const QString path = dir->filePath(name);
    f->prompts.files = {path};
    item("MM45").trigger();
    QCOMPARE(f->takeMessages(), QStringList{});
    const QByteArray written = readAll(path);
    if (header == "msgid") {
        QVERIFY2(written.contains("msgctxt \"10\"\nmsgid \"a;b,c\""), written.constData());
        return;
    }
    // mid(3) skips the three-byte byte order mark; e.g. "ID;Source;Target\r\n" must follow it
    // directly.
    QCOMPARE(written.mid(3, header.size() + 2), header + "\r\n");
    // header.mid(2, 1) is the separator after "ID", so the row must read 10, separator, the quoted
    // text, separator.
    QVERIFY2(written.contains("10" + header.mid(2, 1) + "\"a;b,c\"" + header.mid(2, 1)), written.constData());
}

void tst_Translation::importTakesAnyNameWithAllFiles()
{
    f->openText({{10, "t"}});
    QFileDialog &dialog = *f->form().TranslationFiles->ImportDialog();
    // The third of the import dialog's three filters is "All files".
    QCOMPARE(dialog.nameFilters().size(), 3);
    const auto *types = dialog.findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    QVERIFY(types);
    QCOMPARE(types->itemText(2), QStringLiteral("All files (*.*)"));
    dialog.selectNameFilter(dialog.nameFilters().at(2));
    // A name without .csv or .po is read as CSV.
    f->prompts.files = {writeBytes(QStringLiteral("de.txt"), "ID;Target\n10;neu\n")};
    item("MM46").trigger();
    QCOMPARE(f->takeMessages(), QStringList{"1 changed, 0 added, 0 unchanged"});
    QCOMPARE(f->texts(), QStringList{"neu"});
    f->form().setModified(false);
}

// QTEST_MAIN creates the application object and runs every private slot in declaration order, each
// data row separately.
QTEST_MAIN(tst_Translation)
#include "tst_Translation.moc"

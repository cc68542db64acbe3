/*
 * Drives the editor's main window through its toolbar and menu actions, then checks the table
 * model, which commands are enabled, the files on disk and every message box shown. Each case gets
 * a fresh temporary folder from init and builds the window with start in a chosen language id.
 * Answers are queued in prompts->files and prompts->answers before the action that asks for them,
 * and the scripted prompts record each dialog in log and each box in messages. Helpers write text
 * databases and car files of a known layout. Cases that need a file size limit, a small mounted
 * file system or fork skip or run in-process where those are unavailable, and cleanup expects the
 * window to close with a result of 0.
 */
#include "FileSizeLimit.h"
#include "ScriptedWindow.h"
#include "SmallFileSystem.h"
#include "WindowNamed.h"

#include "about/AboutBox.h"
#include "about/HtmlLabel.h"
#include "app/DialogPlacement.h"
#include "app/MainWindow.h"
#include "document/DocumentSession.h"
#include "document/DocumentState.h"
#include "document/EntryTableModel.h"
#include "editing/AddDialog.h"
#include "editing/FindReplaceDialog.h"
#include "formats/CarFile.h"
#include "formats/DefinitionFile.h"
#include "formats/Detect.h"
#include "formats/Errors.h"
#include "formats/TextDatabase.h"
#include "texts/ClockFormat.h"
#include "texts/OptionsDialog.h"
#include "translation/TranslationController.h"
#include "translation/TranslationFiles.h"
#include "widgets/FilePath.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <memory>

#ifdef Q_OS_UNIX
#include <sys/wait.h>
#include <unistd.h>
#endif

using tavro::document::EntryTableModel;
using tavro::app::TForm1;
using tavro::formats::Document;
using tavro::formats::FileKind;
using tavro::texts::Language;
using tavro::test::ScriptedPrompts;
using tavro::test::textDocument;

namespace {

// Both the window title and the application name must equal this string in every language, because
// neither is translated.
const QString AppTitle = QStringLiteral("Tavro Text Editor 1.1");

// Returns an empty array when the file cannot be opened, so a file that does not exist compares
// equal to an empty one; callers that need to tell them apart check existence separately.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Overwrites the whole file with the given bytes.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // QVERIFY and QCOMPARE here return only from this helper, not from the calling test; the
    // failure is still recorded and the case is marked failed.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A car file: byte 0 is a dash, the probe byte at the record size is set, and each
// record from the second on holds a 32-byte name at offset 96.
QByteArray carFile(int stride, const QList<QByteArray> &names)
{
    // One record per name plus two more: record 0 carries the markers and one spare record follows
    // the names. For example, a stride of 164 with three names gives 164 * 5 = 820 bytes, all zero
    // at first.
    QByteArray bytes(stride * (names.size() + 2), '\0');
    bytes[0] = '-';
    bytes[stride] = 1;
    // Name i goes into record i + 1 at byte stride * (i + 1) + 96. With a stride of 164, the first
    // name starts at 260 and the second at 424; the zero bytes after a short name end it.
    for (int i = 0; i < names.size(); ++i)
        bytes.replace(stride * (i + 1) + 96, names[i].size(), names[i]);
    return bytes;
}

QByteArray textOf(const EntryTableModel &model, int row)
{
    // The entry text comes back as raw bytes, so a byte that is not UTF-8 compares exactly instead
    // of through a decoding.
    return QByteArray::fromStdString(model.entry(row).text);
}

} // namespace

// Each case runs against a fresh window and temporary folder. A test queues its answers first,
// triggers the action, then inspects the window, the session, the model and the folder.
class MainWindowTest : public QObject
{
    Q_OBJECT

private:
    // Replaced in init before every case, so folder() lists only what the current case made; the
    // old folder goes when the pointer is reassigned.
    std::unique_ptr<QTemporaryDir> dir;
    // Filled by showWindow together with window. It takes queued file choices and message-box
    // answers in order and records what was shown.
    std::unique_ptr<ScriptedPrompts> prompts;
    std::unique_ptr<TForm1> window;

    // 1033 gives English. Per the language rows below, 1031 gives German and 1036 gives French,
    // while other ids such as 3079 and 3084 fall back to English.
    void start(int langId = 1033)
    {
        QVERIFY(tavro::test::showWindow(window, prompts, langId));
    }
    QString path(const QString &name) const { return dir->filePath(name); }
    // Writes a text database of the given number of entries with the shared test helper. As
    // opensTextDatabases checks, the last entry's ID is entries * 10.
    QString makeText(const QString &name, int entries)
    {
        const QString file = path(name);
        tavro::test::writeTextDatabase(file, entries);
        return file;
    }
    // The file is queued before the trigger because the scripted Open dialog takes the next queued
    // name. An empty QString stands for a cancelled dialog.
    void open(const QString &file)
    {
        prompts->files.append(file);
        window->ToolButton1->trigger();
    }
    // Save as, Find and replace, Add string and Delete string.
    QList<bool> documentCommands() const
    {
        // The order matches the expected lists the tests compare against: Save as, Find and
        // replace, Add string, Delete string.
        return {window->MM15->isEnabled(), window->ToolButton5->isEnabled(),
                window->ToolButton7->isEnabled(), window->ToolButton8->isEnabled()};
    }
    // What the window shows when no document is loaded: a table with no rows and no columns, and
    // the group box and grid disabled.
    void expectEmptyDisabledTable() const
    {
        QCOMPARE(window->model()->columnCount(), 0);
        QCOMPARE(window->model()->rowCount(), 0);
        QVERIFY(!window->GroupBox1->isEnabled());
        QVERIFY(!window->StringGrid1->isEnabled());
    }
    // The layout widths: 30, 55 and the rest (text) or 21, hidden and the rest (car),
    // widened only where the font would not show a four-digit number or an eight-digit
    // ID; 21 pixels stay for the border and the scroll bar.
    void expectColumns(bool text) const
    {
        // For a text document, column 0 must be at least 30 pixels and also at least as wide as
        // "9999" plus 4 pixels of padding; for a car file, at least 21 pixels and wide enough for
        // "99" plus padding.
        const QTableView &grid = *window->StringGrid1;
        const QFontMetrics metrics(grid.font());
        QVERIFY(grid.columnWidth(0) >= (text ? 30 : 21));
        // The text needs a few pixels of padding on either side to show unclipped.
        const int padding = 4;
        QVERIFY(grid.columnWidth(0) >= metrics.horizontalAdvance(QLatin1String(text ? "9999" : "99")) + padding);
        QCOMPARE(grid.isColumnHidden(1), !text);
        if (text) {
            QVERIFY(grid.columnWidth(1) >= 55);
            QVERIFY(grid.columnWidth(1) >= metrics.horizontalAdvance(QStringLiteral("99999999")) + padding);
        }
        // The three columns together fill the grid exactly, less 21 pixels. A hidden ID column
        // still counts its reported width here, so this sum holds for car files too.
        QCOMPARE(grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2), grid.width() - 21);
    }
    // Everything in the test folder, hidden files and links included.
    QStringList folder() const
    {
        // Names are sorted, so tests compare against lists in alphabetical order. Hidden and
        // system entries are included so that a leftover temporary or backup file would show up.
        return QDir(dir->path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                           QDir::Name);
    }
    // Runs the step in a child process and gives its result, or -1 for a child ended by a signal.
    static int inChildProcess(const std::function<int()> &step)
    {
#ifdef Q_OS_UNIX
        // The child runs the step and leaves with _exit, which skips atexit handlers and Qt
        // teardown in the copied process. The parent waits for it, and the child's window state
        // never reaches the parent's memory.
        const pid_t child = fork();
        if (child == 0)
            _exit(step());
        int status = 0;
        // -2 means fork or waitpid failed. Only the low 8 bits of a child's result reach the
        // parent, so step should return a small number.
        if (child < 0 || waitpid(child, &status, 0) != child)
            return -2;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#else
        // Without fork the step runs in this process, so a fatal signal there would end the whole
        // test program.
        return step();
#endif
    }
    // Changes one entry's text and marks the window modified, so that New, Open, Save and Close
    // treat the document as holding unsaved changes.
    void edit(int row, const std::string &text)
    {
        window->model()->setText(row, text);
        window->setModified(true);
    }

private slots:
    // Closing the main window through the Close command must not end the event loop while other
    // cases still have to run; closeAsksAboutChanges checks only that the window is hidden.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    // Each case gets its own empty folder, and a folder that cannot be created fails the case at
    // once.
    void init() { dir = std::make_unique<QTemporaryDir>(); QVERIFY(dir->isValid()); }
    void cleanup()
    {
        // Closes whatever window the case left and expects a result of 0.
        QCOMPARE(tavro::test::closeWindow(window, prompts), 0);
    }

    // The rows show that only ids 1031 and 1036 pick German and French. The regional ids 3079 and
    // 3084 get English even though their base language is German or French.
    void startsInTheSystemLanguage_data()
    {
        QTest::addColumn<int>("langId");
        QTest::addColumn<Language>("language");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("openItem");
        QTest::addColumn<QString>("openHint");
        QTest::addColumn<QString>("openTitle");
        QTest::addColumn<QString>("addCaption");
        QTest::newRow("German 1031") << 1031 << Language::German << "Datei" << QStringLiteral("Öffnen...")
                                     << QStringLiteral("Öffnen") << QStringLiteral("Öffnen")
                                     << QStringLiteral("String hinzufügen");
        QTest::newRow("French 1036") << 1036 << Language::French << "Fichier" << "Ouvrir..." << "Ouvrir"
                                     << "Ouvrir" << "Ajouter une ligne";
        QTest::newRow("English 1033") << 1033 << Language::English << "File" << "Open..." << "Open"
                                      << "Open" << "Add string";
        QTest::newRow("German Austria 3079") << 3079 << Language::English << "File" << "Open..."
                                             << "Open" << "Open" << "Add string";
        QTest::newRow("French Canada 3084") << 3084 << Language::English << "File" << "Open..."
                                            << "Open" << "Open" << "Add string";
    }
    // Checks the language on both the options dialog and the window, then the translated menu,
    // item, tool tip, accessible name and dialog captions, then how the file dialogs are set up.
    void startsInTheSystemLanguage()
    {
        QFETCH(int, langId);
        start(langId);
        QFETCH(Language, language);
        QCOMPARE(window->Form4()->language(), language);
        QCOMPARE(window->language(), language);
        QCOMPARE(window->windowTitle(), AppTitle);
        QCOMPARE(QCoreApplication::applicationName(), AppTitle);
        QTEST(window->MM1->title(), "fileMenu");
        QTEST(window->menuItem(QStringLiteral("MM11"))->text(), "openItem");
        QTEST(window->ToolButton1->toolTip(), "openHint");
        QTEST(window->toolButton(QStringLiteral("ToolButton1"))->accessibleName(), "openHint");
        QTEST(window->OpenDialog1()->windowTitle(), "openTitle");
        QTEST(window->Form3()->windowTitle(), "addCaption");
        // The Open dialog offers two name filters and adds the def suffix when none is typed.
        QCOMPARE(window->OpenDialog1()->nameFilters().size(), 2);
        QCOMPARE(window->OpenDialog1()->defaultSuffix(), QStringLiteral("def"));
        QCOMPARE(window->SaveDialog1()->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(!window->SaveDialog1()->testOption(QFileDialog::DontConfirmOverwrite));
        // The clock in the status bar is driven by this timer ticking every 100 milliseconds.
        QVERIFY(window->Timer1->isActive());
        QCOMPARE(window->Timer1->interval(), 100);

        // Nothing is open: the document commands are off and the table shows nothing.
        QVERIFY(!window->isModified());
        // With nothing open, all four document commands are disabled.
        QCOMPARE(documentCommands(), QList<bool>({false, false, false, false}));
        expectEmptyDisabledTable();
        // No file kind is set until a document is created or opened.
        QVERIFY(!window->document().FileKind.has_value());
        for (QWidget *dialog : {static_cast<QWidget *>(window->Form2()), static_cast<QWidget *>(window->Form3()),
                                static_cast<QWidget *>(window->Form4()), static_cast<QWidget *>(window->Form5())})
            QVERIFY(!dialog->isVisible());
    }

    // Save as has no tool button, so its action is named MM15 after the menu item itself.
    void menuItemsShareTheToolButtonsAction_data()
    {
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QString>("action");
        QTest::newRow("New") << "MM16" << "ToolButton6";
        QTest::newRow("Open") << "MM11" << "ToolButton1";
        QTest::newRow("Save") << "MM12" << "ToolButton2";
        QTest::newRow("Save as") << "MM15" << "MM15";
        QTest::newRow("Options") << "MM13" << "ToolButton9";
        QTest::newRow("Exit") << "MM14" << "ToolButton4";
        QTest::newRow("Find and replace") << "MM23" << "ToolButton5";
        QTest::newRow("Add string") << "MM24" << "ToolButton7";
        QTest::newRow("Delete string") << "MM25" << "ToolButton8";
        QTest::newRow("About") << "MM31" << "ToolButton3";
    }
    void menuItemsShareTheToolButtonsAction()
    {
        start();
        QFETCH(QString, menuItem);
        QFETCH(QString, action);
        QAction *shown = window->menuItem(menuItem);
        QVERIFY(shown);
        QCOMPARE(shown->objectName(), action);
        QVERIFY(!shown->text().isEmpty());
        // Only actions named after a tool button have a button to compare: its default action must
        // be the same object, and its accessible name must equal the action's tool tip.
        if (action.startsWith(QLatin1String("ToolButton"))) {
            QToolButton *button = window->toolButton(action);
            QVERIFY(button);
            QCOMPARE(button->defaultAction(), shown);
            QCOMPARE(button->accessibleName(), shown->toolTip());
        }
    }

    // New creates one row: number 1, ID 99999999 and the text EndOfFile!. Delete stays disabled
    // with only this row, and the new document counts as modified without having a file.
    void newDocumentHoldsTheEndRow()
    {
        start();
        window->ToolButton6->trigger();
        const EntryTableModel &model = *window->model();
        QCOMPARE(model.entryCount(), 1);
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("1"));
        QCOMPARE(model.index(0, 1).data().toString(), QStringLiteral("99999999"));
        QCOMPARE(model.index(0, 2).data().toString(), QStringLiteral("EndOfFile!"));
        QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("Text"));
        QVERIFY(window->isModified());
        QCOMPARE(documentCommands(), QList<bool>({true, true, true, false}));
        QCOMPARE(window->document().FileKind, std::optional(FileKind::Text));
        QVERIFY(window->session().CurrentFile().isEmpty());
        QVERIFY(window->GroupBox1->isEnabled());
        QVERIFY(window->GroupBox1->title().isEmpty());
        // Focus starts on the ID column of the first row in a text document.
        QCOMPARE(window->StringGrid1->currentIndex(), model.index(0, 1));
        expectColumns(true);
    }

    // Per these rows, Add string is enabled up to 9997 entries and disabled from 9998 on, and
    // Delete string needs at least two entries.
    void opensTextDatabases_data()
    {
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("remove");
        QTest::newRow("1 entry") << 1 << true << false;
        QTest::newRow("2 entries") << 2 << true << true;
        QTest::newRow("9997 entries") << 9997 << true << true;
        QTest::newRow("9998 entries") << 9998 << false << true;
        QTest::newRow("9999 entries") << 9999 << false << true;
    }
    void opensTextDatabases()
    {
        QFETCH(int, entries);
        QFETCH(bool, add);
        QFETCH(bool, remove);
        start();
        const QString file = makeText(QStringLiteral("textdb_en.def"), entries);
        open(file);
        const EntryTableModel &model = *window->model();
        QCOMPARE(model.entryCount(), entries);
        // The last ID is entries * 10; for 9999 entries that is 99990.
        QCOMPARE(model.index(entries - 1, 1).data().toString(), QString::number(entries * 10));
        QCOMPARE(documentCommands(), QList<bool>({true, true, add, remove}));
        // A freshly opened file is not modified, and the group box shows its path with native
        // separators.
        QVERIFY(!window->isModified());
        QCOMPARE(window->session().CurrentFile(), file);
        QCOMPARE(window->GroupBox1->title(), QDir::toNativeSeparators(file));
        QVERIFY(window->StringGrid1->isEnabled());
        expectColumns(true);
        QCOMPARE(window->StringGrid1->currentIndex(), model.index(0, 1));
        QVERIFY(prompts->messages.isEmpty());
    }

#ifndef _WIN32
    // A folder and a file whose names are not UTF-8, chosen as the dialog lists them (a
    // U+FFFD for each such byte), are read and saved under their own bytes; no file of
    // another name appears beside them.
    void opensAndSavesNonUtf8Names()
    {
        start();
        // The folder is named with raw bytes that are not UTF-8 and created through
        // std::filesystem, bypassing Qt's own name conversion.
        const std::string folder = QFile::encodeName(dir->path()).toStdString() + "/d\xFC";
        QVERIFY(std::filesystem::create_directory(folder));
        const std::string file = folder + "/textdb_\xE9.def";
        tavro::formats::savetext(file, textDocument(3));

        // The name passed in is Qt's decoded form, holding U+FFFD where the bytes are not UTF-8;
        // opening must find the real file from it.
        open(QFile::decodeName(QByteArray::fromStdString(file)));
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(window->model()->entryCount(), 3);

        window->model()->setText(0, "Changed");
        // ToolButton2Click is called directly here, and its result must be true for a successful
        // save.
        QVERIFY(window->ToolButton2Click());
        QVERIFY(prompts->messages.isEmpty());
        Document expected = textDocument(3);
        expected.setText(0, "Changed");
        QCOMPARE(tavro::formats::readtext(file).entries(), expected.entries());
        QStringList names;
        for (const auto &entry : std::filesystem::directory_iterator(folder))
            names << QString::fromLatin1(QByteArray::fromStdString(entry.path().filename().native()).toHex());
        QCOMPARE(names, QStringList{QByteArray("textdb_\xE9.def").toHex()});
    }
#endif

    // Both kinds are written under the same name, cars.def, so the kind is taken from the file's
    // content: a stride of 164 is read as a car index and 200 as a car cyclopedia.
    void opensCarFiles_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<int>("stride");
        QTest::newRow("car index") << FileKind::CarIndex << 164;
        QTest::newRow("car cyclopedia") << FileKind::CarCyclopedia << 200;
    }
    void opensCarFiles()
    {
        QFETCH(FileKind, kind);
        QFETCH(int, stride);
        start();
        const QString file = path(QStringLiteral("cars.def"));
        writeAll(file, carFile(stride, {"Alpha", "Beta \xE9", "Gamma"}));
        open(file);
        const EntryTableModel &model = *window->model();
        QCOMPARE(window->document().FileKind, std::optional(kind));
        QCOMPARE(model.entryCount(), 3);
        QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("Beta é"));
        // Car rows have no ID, so column 1 shows an empty string.
        QCOMPARE(model.index(1, 1).data().toString(), QString());
        QCOMPARE(kind == FileKind::CarIndex ? window->session().CarIndexStride() : window->session().CyclopediaStride(), stride);
        // For car files only Find and replace is enabled: no Save as, Add string or Delete string.
        QCOMPARE(documentCommands(), QList<bool>({false, true, false, false}));
        expectColumns(false);
        // Focus starts on the text column, because the ID column is hidden.
        QCOMPARE(window->StringGrid1->currentIndex(), model.index(0, 2));
    }

    void readerFailureNamesTheFile_data()
    {
        QTest::addColumn<int>("langId");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::newRow("English") << 1033 << "Error" << "textdb_en.def is not a valid Tavro text file!";
        QTest::newRow("German") << 1031 << "Fehler"
                                << QStringLiteral("textdb_en.def ist keine gültige Tavro-Textdatei!");
        QTest::newRow("French") << 1036 << "Erreur"
                                << "textdb_en.def n'est pas un fichier de texte Tavro valide !";
    }
    void readerFailureNamesTheFile()
    {
        QFETCH(int, langId);
        start(langId);
        // A valid file is opened first, so the failure that follows has a loaded document to
        // clear.
        open(makeText(QStringLiteral("good.def"), 3));
        // A count of 10000 entries fails the reader's plausibility test.
        const QString bad = path(QStringLiteral("textdb_en.def"));
        // An eight-byte header only, as described above; the reader rejects it before reading any
        // entries.
        writeAll(bad, QByteArray("\x10\x27\0\0\0\0\0\0", 8));
        open(bad);

        // Exactly one critical box with an Ok button, its caption and text in the chosen language,
        // and the text names only the file, not its folder.
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].icon, QMessageBox::Critical);
        QTEST(prompts->messages[0].caption, "caption");
        QTEST(prompts->messages[0].text, "text");
        QCOMPARE(prompts->messages[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        expectEmptyDisabledTable();
        QCOMPARE(documentCommands(), QList<bool>({false, false, false, false}));
        QVERIFY(!window->isModified());
        QVERIFY(window->session().CurrentFile().isEmpty());
        QVERIFY(window->GroupBox1->title().isEmpty());
        // The failed open still leaves the kind at Text and the display name at the rejected file,
        // while the current file and the group box title are cleared.
        QCOMPARE(window->document().FileKind, std::optional(FileKind::Text));
        QCOMPARE(window->session().DisplayName(), QStringLiteral("textdb_en.def"));
    }

    // A missing file fails detection before any reader runs; in German the box is captioned with
    // the application title instead of a translated Error.
    void detectionFailureShowsTheErrorUnderTheTitle()
    {
        start(1031);
        const QString cars = path(QStringLiteral("carindex.def"));
        writeAll(cars, carFile(164, {"Alpha"}));
        open(cars);
        const QString missing = path(QStringLiteral("missing.def"));
        QString expected;
        // The expected text is whatever detectkind throws for this path, so the test follows the
        // message of the underlying error instead of fixing its wording.
        try {
            tavro::formats::detectkind(tavro::widgets::toFilePath(missing));
        } catch (const std::exception &error) {
            expected = QString::fromUtf8(error.what());
        }
        QVERIFY(!expected.isEmpty());
        open(missing);

        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].icon, QMessageBox::Critical);
        QCOMPARE(prompts->messages[0].caption, AppTitle);
        QCOMPARE(prompts->messages[0].text, expected);
        // The window stays as the open left it before the detection.
        expectEmptyDisabledTable();
        QCOMPARE(documentCommands(), QList<bool>({false, false, false, false}));
        // The session has already switched to the missing file, while the title and the kind still
        // belong to the previous car file. The table is nonetheless empty and disabled.
        QCOMPARE(window->session().CurrentFile(), missing);
        QCOMPARE(window->GroupBox1->title(), QDir::toNativeSeparators(cars));
        QCOMPARE(window->document().FileKind, std::optional(FileKind::CarIndex));
    }

    // An empty queued name cancels the Open dialog. The log then holds only the file dialog and no
    // save prompt, and the new document stays unchanged.
    void openCancelledChangesNothing()
    {
        start();
        window->ToolButton6->trigger();
        prompts->files.append(QString());
        window->ToolButton1->trigger();
        QCOMPARE(prompts->log, QStringList({QStringLiteral("file:OpenDialog1")}));
        QVERIFY(window->isModified());
        QCOMPARE(window->model()->entryCount(), 1);
    }

    // The save question comes only after a file has been chosen. Cancel keeps the current
    // document, No drops the edits, and Yes writes them to current.def before other.def is loaded.
    void openAsksAboutChangesAfterTheFileDialog_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<bool>("saved");
        QTest::newRow("Cancel keeps the document") << QMessageBox::Cancel << false << false;
        QTest::newRow("No gives the changes up") << QMessageBox::No << true << false;
        QTest::newRow("Yes saves first") << QMessageBox::Yes << true << true;
    }
    void openAsksAboutChangesAfterTheFileDialog()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, opened);
        QFETCH(bool, saved);
        start();
        const QString current = makeText(QStringLiteral("current.def"), 2);
        const QString other = makeText(QStringLiteral("other.def"), 5);
        open(current);
        edit(0, "changed");
        prompts->answers.append(answer);
        open(other);

        // The log order proves the second file dialog came before the Save file question.
        QCOMPARE(prompts->log, QStringList({QStringLiteral("file:OpenDialog1"), QStringLiteral("file:OpenDialog1"),
                                            QStringLiteral("message:Save file")}));
        QCOMPARE(prompts->messages[0].icon, QMessageBox::Question);
        QCOMPARE(prompts->messages[0].text, QStringLiteral("Do you want to save the changes?"));
        QCOMPARE(window->session().CurrentFile(), opened ? other : current);
        QCOMPARE(window->model()->entryCount(), opened ? 5 : 2);
        QCOMPARE(window->isModified(), !opened);
        // Reads the first file back from disk to see whether the answer wrote the edit.
        const Document onDisk = tavro::formats::readtext(tavro::widgets::toFilePath(current));
        QCOMPARE(onDisk.text(0) == "changed", saved);
    }

    // Each kind is saved under the name textdb_en.def, with an unrelated file already sitting at
    // the matching .mte name.
    void saveWritesEachKind_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::newRow("text") << FileKind::Text;
        QTest::newRow("car index") << FileKind::CarIndex;
        QTest::newRow("car cyclopedia") << FileKind::CarCyclopedia;
    }
    void saveWritesEachKind()
    {
        QFETCH(FileKind, kind);
        start();
        const QString file = path(QStringLiteral("textdb_en.def"));
        if (kind == FileKind::Text)
            makeText(QStringLiteral("textdb_en.def"), 3);
        else
            writeAll(file, carFile(kind == FileKind::CarIndex ? 164 : 200, {"Alpha", "Beta"}));
        // A file that already has the backup's name is not the save's to touch.
        const QString backup = path(QStringLiteral("textdb_en.mte"));
        writeAll(backup, "unrelated");
        open(file);
        // The new text has a byte above 0x7F, so the save must write the text's bytes unchanged.
        edit(1, "Neu \xE4");
        window->ToolButton2->trigger();

        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(!window->isModified());
        // The pre-existing .mte file keeps its content, and after the save the folder holds only
        // the two original names, with no temporary file left over.
        QCOMPARE(readAll(backup), QByteArray("unrelated"));
        QCOMPARE(folder(), QStringList({QStringLiteral("textdb_en.def"), QStringLiteral("textdb_en.mte")}));
        // Reading the saved file back as the same kind gives exactly the window's document.
        QCOMPARE(tavro::formats::readDocument(tavro::widgets::toFilePath(file), kind), window->model()->document());
        QCOMPARE(textOf(*window->model(), 1), QByteArray("Neu \xE4"));
    }

    void saveClearsTheReadOnlyMark()
    {
        start();
        const QString file = makeText(QStringLiteral("textdb_en.def"), 2);
        open(file);
        edit(0, "written");
        // All write bits are removed before the save; the save must still succeed and leave the
        // owner write bit set.
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        window->ToolButton2->trigger();
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(QFile::permissions(file) & QFile::WriteOwner);
        QCOMPARE(tavro::formats::readtext(tavro::widgets::toFilePath(file)).text(0), "written");
    }

    void failedSaveKeepsTheFileAndTheEdits_data()
    {
        // Runs the same failing save with the size-limit signal ignored and with its default
        // action.
        QTest::addColumn<bool>("signalIgnored");
        QTest::newRow("size limit, signal ignored") << true;
        QTest::newRow("size limit, signal default") << false;
    }
    // A real file size limit below the new file: with the limit's signal ignored, as the
    // program sets it at start, or left to its default, which would end the program mid-write
    // if the save let it. The save runs in a child process so that such a fault fails this case
    // instead of ending the whole test program.
    void failedSaveKeepsTheFileAndTheEdits()
    {
        if (!tavro::test::FileSizeLimit::supported())
            QSKIP("No file size limit on this platform");
        QFETCH(bool, signalIgnored);
        start();
        const QString file = makeText(QStringLiteral("textdb_en.def"), 1);
        const QByteArray before = readAll(file);
        open(file);
        // A 200000-byte entry makes the new file far larger than the 65536-byte limit set below.
        edit(0, std::string(200000, 'x'));
        const Document edited = window->model()->document();
        const auto saveAndCheck = [&] {
            {
                // The limit lives only inside these braces, so it is lifted before the checks and
                // before the child returns. The result is 2 when no limit could be set, 3 when a
                // check failed, and 0 when every check held.
                tavro::test::FileSizeLimit limit(65536, signalIgnored ? tavro::test::FileSizeLimit::Signal::Ignored
                                                                       : tavro::test::FileSizeLimit::Signal::Default);
                if (!limit.active())
                    return 2;
                window->ToolButton2->trigger();
            }
            // Every check of the window, as one result the parent can see.
            const bool kept = prompts->messages.size() == 1
                              && prompts->messages[0].text == QStringLiteral("Error while saving!")
                              && prompts->messages[0].caption == QStringLiteral("Error")
                              && prompts->messages[0].icon == QMessageBox::Critical
                              && window->isModified() && window->session().CurrentFile() == file
                              && window->model()->document() == edited && window->isVisible();
            return kept ? 0 : 3;
        };
        // -1 would mean the child was ended by the size-limit signal instead of reporting an
        // error.
        QCOMPARE(inChildProcess(saveAndCheck), 0);
        // The file on disk is shared with the child, so the parent can check that the failed save
        // left it byte for byte and left no other file beside it.
        QCOMPARE(readAll(file), before);
        QCOMPARE(folder(), QStringList(QStringLiteral("textdb_en.def")));
    }

    // A real full file system: a small tmpfs, where the tests may mount one.
    void saveOnAFullDiskKeepsTheFileAndTheEdits()
    {
        start();
        QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("small")));
        // A 64 KiB file system holding an existing file of about 40 KiB, too small to also take
        // the edited 40 KiB document in full.
        tavro::test::SmallFileSystem small(tavro::widgets::toFilePath(path(QStringLiteral("small"))), 64 * 1024);
        // The helper's reason is passed on as the skip message when it could not mount.
        if (!small.mounted())
            QSKIP(small.whyNot().c_str());
        const QString file = path(QStringLiteral("small/textdb_en.def"));
        Document document;
        document.append(10, std::string(40 * 1024, 'o'));
        tavro::formats::savetext(tavro::widgets::toFilePath(file), document);
        const QByteArray before = readAll(file);
        open(file);
        edit(0, std::string(40 * 1024, 'n'));
        const Document edited = window->model()->document();
        window->ToolButton2->trigger();
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text, QStringLiteral("Error while saving!"));
        QVERIFY(window->isModified());
        QCOMPARE(window->model()->document(), edited);
        QCOMPARE(readAll(file), before);
        // Nothing but the original file may remain in the small file system after the failed save.
        QCOMPARE(QDir(path(QStringLiteral("small"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList(QStringLiteral("textdb_en.def")));
    }

    // Another program changed the car file's record count after it was opened: the names would
    // land in other records, so the save is refused and nothing changes.
    void saveOfAChangedCarFileIsRefused()
    {
        start();
        const QString file = path(QStringLiteral("carindex.def"));
        writeAll(file, carFile(164, {"Alpha", "Beta"}));
        open(file);
        edit(0, "Gamma");
        // Another name is written into the file after it was opened, so the record count on disk
        // no longer matches the document.
        const QByteArray grown = carFile(164, {"Alpha", "Beta", "Delta"});
        writeAll(file, grown);
        // Asked about the outside change first; kept, the document still no longer fits the file.
        prompts->answers.append(QMessageBox::No);
        window->ToolButton2->trigger();
        QCOMPARE(prompts->messages.size(), 2);
        QCOMPARE(prompts->messages[0].caption, QStringLiteral("File changed"));
        QCOMPARE(prompts->messages[1].text, QStringLiteral("Error while saving!"));
        QVERIFY(window->isModified());
        QCOMPARE(textOf(*window->model(), 0), QByteArray("Gamma"));
        // The file keeps the outside content, and no backup or temporary file appears beside it.
        QCOMPARE(readAll(file), grown);
        QCOMPARE(folder(), QStringList(QStringLiteral("carindex.def")));
    }

#ifdef Q_OS_UNIX
    // A link in place of the file: the file it leads to gets the content, the link stays.
    void saveThroughALink()
    {
        start();
        const QString real = makeText(QStringLiteral("real.dat"), 2);
        const QString link = path(QStringLiteral("textdb_en.def"));
        // The link target is the relative name real.dat, so the link resolves inside the test
        // folder.
        QVERIFY(QFile::link(QStringLiteral("real.dat"), link));
        open(link);
        edit(1, "through");
        window->ToolButton2->trigger();
        QVERIFY(prompts->messages.isEmpty());
        // After the save the link is still a link, its target holds the new text, and no third
        // file exists.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(tavro::formats::readtext(tavro::widgets::toFilePath(real)).text(1), "through");
        QCOMPARE(folder(), QStringList({QStringLiteral("real.dat"), QStringLiteral("textdb_en.def")}));
    }
#endif

    // A document without a file makes Save run the Save dialog. After that the document has a
    // path, and a second Save adds nothing to the log.
    void saveOfNewDocumentRunsSaveAs()
    {
        start();
        window->ToolButton6->trigger();
        const QString file = path(QStringLiteral("new.def"));
        prompts->files.append(file);
        window->ToolButton2->trigger();
        QCOMPARE(prompts->log, QStringList({QStringLiteral("file:SaveDialog1")}));
        QCOMPARE(window->session().CurrentFile(), file);
        QCOMPARE(window->GroupBox1->title(), QDir::toNativeSeparators(file));
        QVERIFY(!window->isModified());
        QCOMPARE(tavro::formats::readtext(tavro::widgets::toFilePath(file)).entries(),
                 window->model()->document().entries());

        // From now on Save writes in place without asking.
        edit(0, "Ende");
        window->ToolButton2->trigger();
        QCOMPARE(prompts->log.size(), 1);
        QCOMPARE(tavro::formats::readtext(tavro::widgets::toFilePath(file)).text(0), "Ende");
    }

    void saveAsMovesTheDocumentToTheNewPath()
    {
        start();
        const QString first = makeText(QStringLiteral("first.def"), 2);
        const QString second = makeText(QStringLiteral("second.def"), 7);
        open(first);
        edit(0, "moved");
        // Save as onto an existing file: second.def ends up with first's two entries, while
        // first.def keeps its original first text.
        prompts->files.append(second);
        window->MM15->trigger();
        QVERIFY(prompts->messages.isEmpty());
        QCOMPARE(window->session().CurrentFile(), second);
        QCOMPARE(window->GroupBox1->title(), QDir::toNativeSeparators(second));
        QVERIFY(!window->isModified());
        QCOMPARE(tavro::formats::readtext(tavro::widgets::toFilePath(second)).size(), 2u);
        QCOMPARE(tavro::formats::readtext(tavro::widgets::toFilePath(first)).text(0), "Entry 1");
        // Save as over an existing file leaves no .mte backup beside it.
        QVERIFY(!QFile::exists(path(QStringLiteral("second.mte"))));
    }

    // With Save as cancelled, the new document keeps no file, stays modified and shows no message.
    void saveAsCancelledChangesNothing()
    {
        start();
        window->ToolButton6->trigger();
        prompts->files.append(QString());
        window->ToolButton2->trigger();
        QVERIFY(window->session().CurrentFile().isEmpty());
        QVERIFY(window->isModified());
        QVERIFY(prompts->messages.isEmpty());
    }

    // Under the size limit, Save as to a new name must leave no file at the target and keep the
    // session, the title and the edits on the first file.
    void failedSaveAsLeavesNoFile()
    {
        if (!tavro::test::FileSizeLimit::supported())
            QSKIP("No file size limit on this platform");
        start();
        const QString first = makeText(QStringLiteral("first.def"), 2);
        open(first);
        edit(0, std::string(200000, 'y'));
        const Document edited = window->model()->document();
        const QByteArray firstBytes = readAll(first);
        const QString target = path(QStringLiteral("target.def"));
        prompts->files.append(target);
        {
            // The limit is lifted at the closing brace, before the folder and the file are
            // checked.
            tavro::test::FileSizeLimit limit(65536);
            window->MM15->trigger();
        }
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages[0].text, QStringLiteral("Error while saving!"));
        QCOMPARE(folder(), QStringList(QStringLiteral("first.def")));
        QCOMPARE(readAll(first), firstBytes);
        QCOMPARE(window->session().CurrentFile(), first);
        QCOMPARE(window->GroupBox1->title(), QDir::toNativeSeparators(first));
        QVERIFY(window->isModified());
        QCOMPARE(window->model()->document(), edited);
    }

    // An unmodified document closes with no prompt. With changes, Yes saves, No drops them, and
    // Cancel keeps the window open.
    void closeAsksAboutChanges_data()
    {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("saved");
        QTest::newRow("unmodified closes without asking") << false << QMessageBox::NoButton << true << false;
        QTest::newRow("Yes saves and closes") << true << QMessageBox::Yes << true << true;
        QTest::newRow("No closes without saving") << true << QMessageBox::No << true << false;
        QTest::newRow("Cancel stays open") << true << QMessageBox::Cancel << false << false;
    }
    void closeAsksAboutChanges()
    {
        QFETCH(bool, modified);
        QFETCH(QMessageBox::StandardButton, answer);
        // French is chosen so that the prompt's caption and text are checked in the translated
        // form.
        start(1036);
        const QString file = makeText(QStringLiteral("textdb_fr.def"), 2);
        open(file);
        if (modified) {
            edit(1, "ferme");
            prompts->answers.append(answer);
        }
        window->ToolButton4->trigger();

        QCOMPARE(prompts->messages.size(), modified ? 1 : 0);
        if (modified) {
            QCOMPARE(prompts->messages[0].caption, QStringLiteral("Enregistrement"));
            // French typography puts a no-break space before the question mark.
            QCOMPARE(prompts->messages[0].text, QStringLiteral("Voulez-vous enregistrer les changements\u00a0?"));
        }
        // Closed here means hidden, since the application is kept running when the last window
        // closes.
        QTEST(!window->isVisible(), "closed");
        QFETCH(bool, saved);
        QCOMPARE(tavro::formats::readtext(tavro::widgets::toFilePath(file)).text(1) == "ferme", saved);
        // Only a save clears the modified state; No leaves the changes unsaved.
        QCOMPARE(window->isModified(), modified && answer != QMessageBox::Yes);
    }

    // Yes at the unsaved-changes prompt, then the save fails or its Save as dialog is
    // cancelled: the command stops and the changes stay.
    void failedSaveAtThePromptKeepsTheDocument_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("newDocument");
        for (const char *command : {"New", "Open", "Close"}) {
            QTest::addRow("%s, Save as cancelled", command) << command << true;
            QTest::addRow("%s, save failed", command) << command << false;
        }
    }
    void failedSaveAtThePromptKeepsTheDocument()
    {
        QFETCH(QString, command);
        QFETCH(bool, newDocument);
        start();
        const QString other = makeText(QStringLiteral("other.def"), 4);
        QString current;
        // A new document has no path, so answering Yes opens Save as, which the queued empty name
        // cancels.
        if (newDocument) {
            window->ToolButton6->trigger();
            window->model()->insertEntry(0, {5, "added"});
        } else {
            // The folder goes away, so nothing can be written to the file any more.
            QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("gone")));
            current = makeText(QStringLiteral("gone/textdb.def"), 2);
            open(current);
            edit(0, "changed");
            QVERIFY(QDir(path(QStringLiteral("gone"))).removeRecursively());
        }
        const Document before = window->model()->document();
        prompts->answers.append(QMessageBox::Yes);
        // Open shows its file dialog before the save prompt, so the other file is queued ahead of
        // the empty Save as name.
        if (command == QLatin1String("Open"))
            prompts->files.append(other);
        if (newDocument)
            prompts->files.append(QString());

        if (command == QLatin1String("New"))
            window->ToolButton6->trigger();
        else if (command == QLatin1String("Open"))
            window->ToolButton1->trigger();
        else
            window->ToolButton4->trigger();

        QVERIFY(window->isVisible());
        QVERIFY(window->isModified());
        QCOMPARE(window->model()->document(), before);
        // current stays empty for the new document, which has never had a file.
        QCOMPARE(window->session().CurrentFile(), current);
        // One prompt; when the save itself failed, the notice that the file is gone (with its
        // folder) and the error box.
        QCOMPARE(prompts->messages.size(), newDocument ? 1 : 3);
        if (!newDocument) {
            QCOMPARE(prompts->messages[1].caption, QStringLiteral("File changed"));
            QCOMPARE(prompts->messages[2].text, QStringLiteral("Error while saving!"));
        }
    }

    void languageSwitchKeepsTheDocument_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QString>("idLabel");
        QTest::newRow("French") << Language::French << QStringList({"No", "Id.", "Texte"}) << "Id. :";
        QTest::newRow("German") << Language::German << QStringList({"Nr.", "ID", "Text"}) << "ID:";
        QTest::newRow("English") << Language::English << QStringList({"No.", "ID", "Text"}) << "ID:";
    }
    void languageSwitchKeepsTheDocument()
    {
        QFETCH(Language, language);
        QFETCH(QStringList, headers);
        // Starts in a different language from the one switched to: German when the target is
        // English, English otherwise.
        start(language == Language::English ? 1031 : 1033);
        open(makeText(QStringLiteral("textdb.def"), 4));
        edit(2, "edited");
        // The selection is set on the edited row's text cell to check that the switch keeps it.
        const QModelIndex current = window->model()->index(2, 2);
        window->StringGrid1->setCurrentIndex(current);
        const Document before = window->model()->document();

        window->Form4()->setLanguage(language);

        const EntryTableModel &model = *window->model();
        QCOMPARE(QStringList({model.headerData(0, Qt::Horizontal).toString(),
                              model.headerData(1, Qt::Horizontal).toString(),
                              model.headerData(2, Qt::Horizontal).toString()}),
                 headers);
        QTEST(window->Form3()->Label1->text(), "idLabel");
        // The Find and replace dialog's radio button reuses the ID column's header text.
        QCOMPARE(window->Form2()->RadioButton4->text(), headers[1]);
        QCOMPARE(model.document(), before);
        QCOMPARE(window->StringGrid1->currentIndex(), current);
        QVERIFY(window->isModified());
        QCOMPARE(window->windowTitle(), AppTitle);

        // The clock follows the language at its next tick.
        for (int attempt = 0; attempt < 3; ++attempt) {
            // Ticks are run by hand up to three times, because the time can move on between a tick
            // and the comparison; the final compare still catches a clock that never changed
            // language.
            window->Timer1Timer();
            if (window->StatusBar1->currentMessage() == tavro::texts::clockText(QDateTime::currentDateTime(), language))
                break;
        }
        QCOMPARE(window->StatusBar1->currentMessage(),
                 tavro::texts::clockText(QDateTime::currentDateTime(), language));
    }

    // The dialogs are made on first use: one made before a language switch follows it, one
    // first made after it comes up in the language then in force.
    void dialogsSpeakTheLanguageInForce_data()
    {
        QTest::addColumn<Language>("language");
        QTest::addColumn<bool>("madeBefore");
        const QList<std::pair<const char *, Language>> languages{
            {"German", Language::German}, {"English", Language::English}, {"French", Language::French}};
        for (const auto &[name, language] : languages) {
            QTest::addRow("%s, made before the switch", name) << language << true;
            QTest::addRow("%s, made after the switch", name) << language << false;
        }
    }
    void dialogsSpeakTheLanguageInForce()
    {
        QFETCH(Language, language);
        QFETCH(bool, madeBefore);
        // Starts in French when the target is German, and in German otherwise, so each case really
        // switches language.
        start(language == Language::German ? 1036 : 1031);
        const auto dialogTexts = [this] {
            const QFileDialog *reference = window->Translation->ReferenceDialog();
            const QFileDialog *exporting = window->TranslationFiles->ExportDialog();
            const QFileDialog *importing = window->TranslationFiles->ImportDialog();
            return QStringList{window->Form2()->windowTitle(),
                               window->Form2()->RadioButton4->text(),
                               window->Form3()->windowTitle(),
                               window->Form3()->Label1->text(),
                               window->Form4()->windowTitle(),
                               window->Form5()->windowTitle(),
                               window->Form5()->HTMLabel1->htmlText().value(0),
                               window->OpenDialog1()->windowTitle(),
                               window->SaveDialog1()->windowTitle(),
                               window->SaveDialog1()->nameFilters().join(QStringLiteral(";;")),
                               reference->windowTitle(),
                               reference->nameFilters().join(QStringLiteral(";;")),
                               exporting->windowTitle(),
                               exporting->nameFilters().join(QStringLiteral(";;")),
                               importing->windowTitle(),
                               importing->nameFilters().join(QStringLiteral(";;"))};
        };
        // Reading the texts creates every dialog before the switch; the result is thrown away.
        if (madeBefore)
            dialogTexts();

        window->Form4()->setLanguage(language);

        const tavro::texts::UiTexts &t = tavro::texts::uiTexts(language);
        // Expected texts come from the language's text table; the Add dialog's label is the ID
        // header followed by the language's label separator.
        QCOMPARE(dialogTexts(),
                 QStringList({t.Form2Caption, t.TextIdHeader, t.Form3Caption, t.TextIdHeader + t.labelSeparator,
                              t.Form4Caption, t.Form5Caption, t.TextAbout, t.OpenDialog1Title, t.SaveDialog1Title,
                              t.qtFileFilter, t.ReferenceDialogTitle, t.qtFileFilter, t.ExportDialogTitle,
                              t.qtExportFilter, t.ImportDialogTitle, t.qtImportFilter}));
    }

    // The dialogs that recentre come back centred when their command is triggered again while they
    // are open; About stays where it was moved.
    void dialogsAreCentredOnTheMainWindow_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("recentres");
        QTest::newRow("Find and replace") << "ToolButton5" << "TForm2" << true;
        QTest::newRow("Add string") << "ToolButton7" << "TForm3" << true;
        QTest::newRow("Options") << "ToolButton9" << "TForm4" << true;
        QTest::newRow("About") << "ToolButton3" << "TForm5" << false;
    }
    void dialogsAreCentredOnTheMainWindow()
    {
        QFETCH(QString, command);
        QFETCH(QString, dialog);
        QFETCH(bool, recentres);
        start();
        QAction *action = window->findChild<QAction *>(command);
        QWidget *shown = tavro::test::windowNamed(*window, dialog);
        QVERIFY(action && shown);
        window->ToolButton6->trigger(); // Find and replace and Add string need a document
        // The centre is worked out with the same placement function, inside the available area of
        // all screens.
        const QRect desktop = window->screen()->availableVirtualGeometry();
        const auto centre = [&] {
            return tavro::app::centredOn(window->frameGeometry(), shown->frameGeometry().size(), desktop);
        };

        action->trigger();
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->pos(), centre());

        // An arbitrary offset, so that the moved position differs from the centred one.
        const QPoint elsewhere = shown->pos() + QPoint(37, 23);
        shown->move(elsewhere);
        action->trigger();
        QCOMPARE(shown->pos(), recentres ? centre() : elsewhere);

        // A dialog closed and shown again comes up where it was.
        shown->move(elsewhere);
        shown->close();
        QVERIFY(!shown->isVisible());
        action->trigger();
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->pos(), elsewhere);
    }

    // The outer size, frame included, never goes below 525 x 395, and reaches it exactly.
    void outerSizeHasAMinimum_data()
    {
        QTest::addColumn<QSize>("requested");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("far below") << QSize(300, 200) << QSize(525, 395);
        QTest::newRow("one pixel narrower") << QSize(524, 500) << QSize(525, 500);
        QTest::newRow("one pixel lower") << QSize(600, 394) << QSize(600, 395);
        QTest::newRow("exactly the minimum") << QSize(525, 395) << QSize(525, 395);
        QTest::newRow("larger") << QSize(700, 520) << QSize(700, 520);
    }
    void outerSizeHasAMinimum()
    {
        QFETCH(QSize, requested);
        start();
        window->ToolButton6->trigger();
        // The frame is the outer size less the inner size, so resizing the inner size to requested
        // - frame asks for an outer size of requested. For example, 300 x 200 comes out as 525 x
        // 395.
        const QSize frame = window->frameGeometry().size() - window->size();
        window->resize(requested - frame);
        // Lets the resize and the column layout take effect before the sizes are read.
        QCoreApplication::processEvents();
        QTEST(window->frameGeometry().size(), "outer");
        expectColumns(true);
    }

    void resizingFitsTheTextColumn_data()
    {
        QTest::addColumn<int>("kind"); // -1: no document
        QTest::newRow("no document") << -1;
        QTest::newRow("text") << int(FileKind::Text);
        QTest::newRow("car") << int(FileKind::CarIndex);
    }
    void resizingFitsTheTextColumn()
    {
        QFETCH(int, kind);
        start();
        if (kind == int(FileKind::Text)) {
            window->ToolButton6->trigger();
        } else if (kind == int(FileKind::CarIndex)) {
            const QString cars = path(QStringLiteral("carindex.def"));
            writeAll(cars, carFile(164, {"A", "B"}));
            open(cars);
        }
        // The inner minimum: the 300 x 200 request grows to it, while 900 x 700 and 640 x 480 are
        // kept as given.
        const QSize minimum = window->minimumSize();
        for (const QSize size : {QSize(900, 700), QSize(300, 200), QSize(640, 480)}) {
            window->resize(size);
            QCoreApplication::processEvents();
            QCOMPARE(window->size(), size.expandedTo(minimum));
            // Columns are refitted at every size for a loaded document; with none loaded the model
            // stays without columns.
            if (kind >= 0)
                expectColumns(kind == int(FileKind::Text));
            else
                QCOMPARE(window->model()->columnCount(), 0);
        }
    }
};

// Widgets are under test, so the full QApplication main is used.
QTEST_MAIN(MainWindowTest)
#include "tst_MainWindow.moc"

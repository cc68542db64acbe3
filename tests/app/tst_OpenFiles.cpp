/*
 * Tests opening a document in ways other than the Open dialog: the program's argument, a drop on
 * the window, the Recent files menu and Reload. Before each test, init makes a fresh temporary
 * folder and clears the settings store. Tests then show a window through showWindow or startEditor
 * with a ScriptedPrompts, which answers file prompts and message boxes from queued values and
 * records what was asked. After each test, cleanup requires closeWindow to give 0. Helper members
 * write text databases into the folder, queue their paths for ToolButton1 and read back the table
 * and the Recent files menu.
 */
#include "ScriptedWindow.h"

#include "app/MainWindow.h"
#include "app/RecentFiles.h"
#include "app/Startup.h"
#include "document/DocumentSession.h"
#include "document/EntryTableModel.h"
#include "formats/TextDatabase.h"
#include "texts/OptionsDialog.h"
#include "widgets/FilePath.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QMimeData>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>
#include <QUrl>

#include <memory>
#include <string>

using tavro::app::TForm1;
using tavro::formats::Document;
using tavro::test::ScriptedPrompts;
using tavro::test::textDocument;

namespace {

// A failing check records the test's failure and returns from writeAll only, so the calling test
// carries on after a failed write.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The languages by the system language identifier that starts them.
void languages()
{
    // The row names give each language; the tests compare the texts each window shows against
    // these three rows.
    QTest::addColumn<int>("langId");
    QTest::newRow("de") << 1031;
    QTest::newRow("en") << 1033;
    QTest::newRow("fr") << 1036;
}

} // namespace

// Opening from elsewhere than the Open dialog: the program's argument, a file dropped on the
// window, the Recent files menu, and Reload.
class OpenFilesTest : public QObject
{
    Q_OBJECT

private:
    // Replaced in init, so each test writes into an empty folder; a QTemporaryDir removes its
    // folder when it is destroyed.
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ScriptedPrompts> prompts;
    // Declared after prompts so it is destroyed first, since the window holds a raw pointer to the
    // prompts.
    std::unique_ptr<TForm1> window;

    // Calling it a second time within a test gives a window that reads the same settings, which is
    // how the tests check what is kept for a later run.
    void start(int langId = 1033)
    {
        QVERIFY(tavro::test::showWindow(window, prompts, langId));
    }
    QString path(const QString &name) const { return dir->filePath(name); }
    // Writing an existing name again overwrites the file, which is how the tests imitate a change
    // by another program, e.g. prefix "Outside " gives a first entry of "Outside 1".
    QString makeText(const QString &name, int entries, const std::string &prefix = "Entry ")
    {
        const QString file = path(name);
        tavro::test::writeTextDatabase(file, entries, prefix);
        return file;
    }
    // The queued path is what the file prompt hands back when ToolButton1 asks for a file.
    void open(const QString &file)
    {
        prompts->files.append(file);
        window->ToolButton1->trigger();
    }
    QString firstText() const
    {
        return QString::fromStdString(window->model()->entry(0).text);
    }
    // Drags the data over the window and drops it there; whether the window took it.
    bool drop(const QMimeData &data)
    {
        // Sends the events straight to the window with no real drag under way, at a fixed point
        // inside it.
        QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent dropped(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &dropped);
        // The file opens once the drop has ended.
        QCoreApplication::processEvents();
        // A window that refuses the enter event counts as refusing the drop, even if it accepted
        // the drop event itself.
        return enter.isAccepted() && dropped.isAccepted();
    }
    // Texts are read as the menu holds them, so an ampersand in a path appears doubled, as
    // recentItemOpensItsFile shows.
    QStringList recentItems() const
    {
        QStringList texts;
        for (QAction *action : window->MM18->actions())
            texts << action->text();
        return texts;
    }
    // Builds the expected menu text from a position and a path, e.g. item(1, "/tmp/t/a.def") gives
    // "1 /tmp/t/a.def", with backslashes on Windows.
    static QString item(int number, const QString &file)
    {
        return QStringLiteral("%1 %2").arg(number).arg(QDir::toNativeSeparators(file));
    }

private slots:
    void initTestCase()
    {
        // Each test closes its window; without this the application would quit when the first
        // window closes.
        QApplication::setQuitOnLastWindowClosed(false);
        // The test's settings are never the user's.
        const QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavro"),
                                 QStringLiteral("tavro-text-editor"));
        // A failure in initTestCase skips every test, so init never clears a settings file outside
        // the temporary folder; the message prints the file's name.
        QVERIFY2(settings.fileName().startsWith(QDir::tempPath()), qPrintable(settings.fileName()));
    }
    void init()
    {
        // Cleared so a Recent files list saved by one test is not seen by the next; the temporary
        // QSettings writes the change when it is destroyed.
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavro"),
                  QStringLiteral("tavro-text-editor"))
            .clear();
    }
    void cleanup()
    {
        // Any popup or window left open by a failed check is closed here, and the test fails
        // unless closeWindow gives 0.
        QCOMPARE(tavro::test::closeWindow(window, prompts), 0);
    }

    void fileArgument_data()
    {
        // Only the first name counts, "--" ends the options, and a name starting with a dash is
        // taken as a file even without "--".
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("file");
        QTest::newRow("none") << QStringList{} << QString();
        QTest::newRow("a file") << QStringList{"textdb_de.def"} << "textdb_de.def";
        QTest::newRow("the first of two") << QStringList{"a.def", "b.def"} << "a.def";
        QTest::newRow("after --") << QStringList{"--", "-x.def"} << "-x.def";
        QTest::newRow("-- alone") << QStringList{"--"} << QString();
        QTest::newRow("a name like an option") << QStringList{"-x.def"} << "-x.def";
    }
    void fileArgument()
    {
        QFETCH(QStringList, arguments);
        QTEST(tavro::app::fileArgument(arguments), "file");
    }

    // tavro-editor FILE: the window first, then the file, relative names taken from the
    // working folder; a file no reader takes gets Open's invalid-file box.
    void startsWithTheNamedFile()
    {
        // The working folder is restored straight after startEditor, so the relative name has to
        // be resolved into a full path inside that call.
        makeText(QStringLiteral("textdb_en.def"), 3);
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir->path()));
        prompts = std::make_unique<ScriptedPrompts>();
        window = tavro::app::startEditor({QStringLiteral("textdb_en.def")}, prompts.get());
        QDir::setCurrent(previous);
        QVERIFY(window->isVisible());
        // The window is already shown with no entries, and the file's three entries come only
        // later, hence the waiting compare after it.
        QCOMPARE(window->model()->entryCount(), 0);
        QTRY_COMPARE(window->model()->entryCount(), 3);
        QCOMPARE(window->session().CurrentFile(), path(QStringLiteral("textdb_en.def")));
        // The current file keeps the absolute path; the group box title shows the same path with
        // native separators.
        QCOMPARE(window->GroupBox1->title(), QDir::toNativeSeparators(path(QStringLiteral("textdb_en.def"))));
        QVERIFY(!window->isModified());
        QVERIFY(prompts->messages.isEmpty());
    }
    void startsWithAnInvalidFile()
    {
        const QString file = path(QStringLiteral("broken.def"));
        writeAll(file, QByteArray("not a definition file at all"));
        prompts = std::make_unique<ScriptedPrompts>();
        window = tavro::app::startEditor({file}, prompts.get());
        // The box comes after startEditor returns, so the check waits for it.
        QTRY_COMPARE(prompts->messages.size(), 1);
        const tavro::test::AskedMessage &box = prompts->messages.first();
        QCOMPARE(box.icon, QMessageBox::Critical);
        // The caption is the error text here, while a missing file gets the application's name as
        // its caption.
        QCOMPARE(box.caption, window->uiTexts().TextError);
        QCOMPARE(box.text, window->uiTexts().TextInvalidFile(QStringLiteral("broken.def")));
        QCOMPARE(window->model()->entryCount(), 0);
        QVERIFY(!window->StringGrid1->isEnabled());
        QVERIFY(window->session().CurrentFile().isEmpty());
    }
    void startsWithAMissingFile()
    {
        prompts = std::make_unique<ScriptedPrompts>();
        // No file is written, so opening fails with the system's error and not with the
        // invalid-file box.
        window = tavro::app::startEditor({path(QStringLiteral("absent.def"))}, prompts.get());
        QTRY_COMPARE(prompts->messages.size(), 1);
        // As Open says it: the system's error under the program's title.
        QCOMPARE(prompts->messages.first().icon, QMessageBox::Critical);
        QCOMPARE(prompts->messages.first().caption, QCoreApplication::applicationName());
        QVERIFY(!prompts->messages.first().text.isEmpty());
        QCOMPARE(window->model()->entryCount(), 0);
    }

    void dropOpensOneDefFile_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("opens");
        // The extension test ignores case; a folder named like a definition file and any drop of
        // more than one file are refused.
        QTest::newRow(".def") << QStringList{"textdb_de.def"} << true;
        QTest::newRow(".DEF") << QStringList{"CARINDEX.DEF"} << true;
        QTest::newRow(".txt") << QStringList{"notes.txt"} << false;
        QTest::newRow("no extension") << QStringList{"textdb_de"} << false;
        QTest::newRow("two files") << QStringList{"a.def", "b.def"} << false;
        QTest::newRow("a folder") << QStringList{"folder.def/"} << false;
    }
    void dropOpensOneDefFile()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, opens);
        start();
        QList<QUrl> urls;
        for (const QString &name : names) {
            // A trailing slash marks a folder: chopped(1) turns "folder.def/" into "folder.def",
            // while the URL keeps the slash.
            if (name.endsWith(u'/'))
                QVERIFY(QDir(dir->path()).mkdir(name.chopped(1)));
            else
                makeText(name, 2);
            urls << QUrl::fromLocalFile(path(name));
        }
        QMimeData data;
        data.setUrls(urls);
        QCOMPARE(drop(data), opens);
        // Every file made here holds two entries; a refused drop leaves the window with no
        // document at all.
        QCOMPARE(window->model()->entryCount(), opens ? 2 : 0);
        if (opens)
            QCOMPARE(window->session().CurrentFile(), path(names.first()));
        // A refused drop shows no box either.
        QVERIFY(prompts->messages.isEmpty());
    }
    void dropRefusesWhatIsNoLocalFile()
    {
        start();
        QMimeData web;
        // Only local file URLs count: a remote URL and plain text holding a path are both refused.
        web.setUrls({QUrl(QStringLiteral("https://example.org/textdb_de.def"))});
        QVERIFY(!drop(web));
        QMimeData text;
        text.setText(path(QStringLiteral("textdb_de.def")));
        QVERIFY(!drop(text));
        // The window takes drops, the table lets them through to it.
        QVERIFY(window->acceptDrops());
        QVERIFY(!window->StringGrid1->acceptDrops());
        QVERIFY(!window->StringGrid1->viewport()->acceptDrops());
    }
    void dropAsksAboutUnsavedChanges_data()
    {
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<bool>("opens");
        // No opens the dropped file without saving; Cancel keeps the new document.
        QTest::newRow("No") << QMessageBox::No << true;
        QTest::newRow("Cancel") << QMessageBox::Cancel << false;
    }
    void dropAsksAboutUnsavedChanges()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QFETCH(bool, opens);
        start();
        window->ToolButton6->trigger(); // a new document counts as modified
        const QString file = makeText(QStringLiteral("textdb_de.def"), 4);
        prompts->answers << answer;
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(file)});
        // The drop is accepted even when the answer is Cancel; the save question is the one prompt
        // logged.
        QVERIFY(drop(data));
        QCOMPARE(prompts->log, QStringList{"message:" + window->uiTexts().TextSaveCaption});
        // The new document holds one entry and the dropped file four.
        QCOMPARE(window->model()->entryCount(), opens ? 4 : 1);
        QCOMPARE(window->isModified(), !opens);
    }

    void recentFilesMenuSpeaksTheLanguage_data() { languages(); }
    void recentFilesMenuSpeaksTheLanguage()
    {
        QFETCH(int, langId);
        start(langId);
        // The same text must serve as title and accessible name in each language.
        const QString expected = langId == 1031 ? QStringLiteral("Zuletzt geöffnet")
                                 : langId == 1036 ? QStringLiteral("Fichiers récents")
                                                  : QStringLiteral("Recent files");
        QCOMPARE(window->MM18->title(), expected);
        QCOMPARE(window->MM18->accessibleName(), expected);
        // Empty: nothing to choose.
        QVERIFY(window->MM18->actions().isEmpty());
        // With no recent files the submenu's own action is disabled, so it cannot be opened.
        QVERIFY(!window->MM18->menuAction()->isEnabled());
    }

    // The File menu keeps its items in their order; Reload and Recent files come before Exit.
    void fileMenuOrder()
    {
        start();
        // Each item is named by its menuItem property; separators have none and are skipped.
        QStringList items;
        for (QAction *action : window->MM1->actions()) {
            if (!action->isSeparator())
                items << action->property("menuItem").toString();
        }
        QCOMPARE(items, (QStringList{"MM16", "MM11", "MM12", "MM15", "MM13", "MM17", "MM18", "MM14"}));
    }

    void recentFilesNewestFirstAtMostEight()
    {
        start();
        QStringList files;
        // File i holds i entries, and each is opened right after it is written, so file9.def is
        // the newest.
        for (int i = 1; i <= 9; ++i) {
            files << makeText(QStringLiteral("file%1.def").arg(i), i);
            open(files.last());
        }
        QStringList expected;
        // Newest first, at most eight: i = 9 gives item(1, file9.def) and i = 2 gives item(8,
        // file2.def), so file1.def has dropped off.
        for (int i = 9; i >= 2; --i)
            expected << item(10 - i, files[i - 1]);
        QCOMPARE(recentItems(), expected);
        // Opened again, a file moves to the top, once.
        open(files[4]);
        QCOMPARE(recentItems().first(), item(1, files[4]));
        QCOMPARE(recentItems().size(), 8);
        // The filter counts the entries naming the file, so a second copy of it would give 2.
        QCOMPARE(recentItems().filter(QDir::toNativeSeparators(files[4])).size(), 1);
        // Kept for the next run.
        start();
        QCOMPARE(recentItems().first(), item(1, files[4]));
        QCOMPARE(recentItems().size(), 8);
    }
    void recentFilesTakeSavedAsAndNotInvalid()
    {
        start();
        // ToolButton6 makes a new document; MM15Click then saves it under the queued path.
        window->ToolButton6->trigger();
        const QString saved = path(QStringLiteral("new.def"));
        prompts->files << saved;
        QVERIFY(window->MM15Click());
        QCOMPARE(recentItems(), QStringList{item(1, saved)});
        const QString broken = path(QStringLiteral("broken.def"));
        writeAll(broken, QByteArray("broken"));
        // An unreadable file shows one box and is not added, so the saved file stays the only
        // entry.
        open(broken);
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(recentItems(), QStringList{item(1, saved)});
    }
    void recentItemOpensItsFile()
    {
        start();
        // In a menu text a single ampersand marks a mnemonic, so the name must be shown with it
        // doubled.
        const QString first = makeText(QStringLiteral("a&b.def"), 2);
        const QString second = makeText(QStringLiteral("second.def"), 5);
        open(first);
        open(second);
        // An ampersand is shown as such.
        const QString shown = QDir::toNativeSeparators(first).replace(u'&', QStringLiteral("&&"));
        // Index 1 is the older of the two, since second.def was opened last.
        QCOMPARE(window->MM18->actions().at(1)->text(), QStringLiteral("2 %1").arg(shown));
        window->MM18->actions().at(1)->trigger();
        QCOMPARE(window->session().CurrentFile(), first);
        QCOMPARE(window->model()->entryCount(), 2);
        // Choosing an entry moves it back to the top of the list.
        QCOMPARE(recentItems().first(), item(1, first).replace(u'&', QStringLiteral("&&")));
    }
    void recentItemAsksAboutUnsavedChanges()
    {
        start();
        const QString file = makeText(QStringLiteral("a.def"), 2);
        open(file);
        // The new document replaces the opened file and counts as modified, so choosing a recent
        // file first asks about saving.
        window->ToolButton6->trigger();
        prompts->answers << QMessageBox::Cancel;
        window->MM18->actions().first()->trigger();
        QCOMPARE(prompts->log.last(), "message:" + window->uiTexts().TextSaveCaption);
        // Cancel keeps the new document with its single entry and no current file.
        QCOMPARE(window->model()->entryCount(), 1);
        QVERIFY(window->session().CurrentFile().isEmpty());
    }
    void missingRecentFileIsRemovedWithAMessage_data() { languages(); }
    void missingRecentFileIsRemovedWithAMessage()
    {
        QFETCH(int, langId);
        start(langId);
        const QString kept = makeText(QStringLiteral("kept.def"), 2);
        const QString gone = makeText(QStringLiteral("gone.def"), 3);
        open(kept);
        open(gone);
        window->ToolButton6->trigger(); // modified: a missing file asks nothing about it
        QVERIFY(QFile::remove(gone));
        // The first entry is gone.def, the one opened last.
        window->MM18->actions().first()->trigger();
        QCOMPARE(prompts->messages.size(), 1);
        const tavro::test::AskedMessage &box = prompts->messages.first();
        const QString expected =
            langId == 1031   ? QStringLiteral("gone.def gibt es nicht mehr. Die Datei wurde aus der Liste entfernt.")
            : langId == 1036 ? QStringLiteral("gone.def n'existe plus. Il a été retiré de la liste.")
                             : QStringLiteral("gone.def no longer exists. It was removed from the list.");
        QCOMPARE(box.text, expected);
        // The box takes the submenu's title as its caption.
        QCOMPARE(box.caption, window->MM18->title());
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(recentItems(), QStringList{item(1, kept)});
        QCOMPARE(window->model()->entryCount(), 1); // the new document stays
        // Gone from the stored list too.
        start(langId);
        QCOMPARE(recentItems(), QStringList{item(1, kept)});
    }

    // Its folder replaced by a file ("not a folder"), or only a link to nothing left: gone too.
    void recentFileGoneOtherwise_data()
    {
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("folder now a file") << false;
        QTest::newRow("dangling link") << true;
    }
    void recentFileGoneOtherwise()
    {
        QFETCH(bool, throughLink);
        start();
        QString file;
        // Both cases leave the stored path unusable without the file simply being missing at its
        // place in an existing folder.
        if (throughLink) {
#ifdef Q_OS_WIN
            // Windows skips the link case before any file is made.
            QSKIP("QFile::link makes a shell shortcut on Windows, not a symbolic link");
#endif
            const QString target = makeText(QStringLiteral("target.def"), 2);
            file = path(QStringLiteral("link.def"));
            QVERIFY(QFile::link(target, file));
            open(file);
            QVERIFY(QFile::remove(target));
        } else {
            // A plain file takes the place of the folder "sub", so the stored path runs through a
            // file, not a folder.
            QVERIFY(QDir(dir->path()).mkdir(QStringLiteral("sub")));
            file = makeText(QStringLiteral("sub/x.def"), 2);
            open(file);
            QVERIFY(QDir(path(QStringLiteral("sub"))).removeRecursively());
            writeAll(path(QStringLiteral("sub")), QByteArray("a file"));
        }
        window->MM18->actions().first()->trigger();
        QCOMPARE(prompts->messages.size(), 1);
        QCOMPARE(prompts->messages.first().icon, QMessageBox::Warning);
        // The only entry is removed, so the list is empty afterwards.
        QVERIFY(recentItems().isEmpty());
    }

    // Reload reads the file again, its changes by another program included: nothing to undo,
    // nothing modified.
    void reloadReadsTheFileAgain()
    {
        start();
        // Reload stays disabled until a document has a file behind it.
        QVERIFY(!window->MM17->isEnabled());
        const QString file = makeText(QStringLiteral("textdb_de.def"), 3);
        open(file);
        QVERIFY(window->MM17->isEnabled());
        QCOMPARE(window->MM17->shortcut(), QKeySequence(QKeySequence::Refresh));
        // Row 2, column 2 stays inside the rewritten file's five entries, so the same place can be
        // selected again after the reload.
        window->StringGrid1->setCurrentIndex(window->model()->index(2, 2));
        makeText(QStringLiteral("textdb_de.def"), 5, "Outside ");
        window->MM17->trigger();
        QCOMPARE(window->model()->entryCount(), 5);
        // The first entry's text shows the table holds the rewritten file and not the one opened.
        QCOMPARE(firstText(), QStringLiteral("Outside 1"));
        // Where the user was.
        QCOMPARE(window->StringGrid1->currentIndex(), window->model()->index(2, 2));
        QVERIFY(!window->isModified());
        QVERIFY(prompts->messages.isEmpty());
        QVERIFY(window->StringGrid1->isEnabled());
    }
    void reloadAsksFirstWhenModified_data()
    {
        QTest::addColumn<int>("langId");
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("reload");
        QTest::newRow("de Reload")
            << 1031 << QMessageBox::Yes
            << "Die Datei neu laden? Die ungespeicherten Änderungen des Dokuments gehen verloren." << "Neu laden";
        QTest::newRow("en Cancel") << 1033 << QMessageBox::Cancel
                                   << "Reload the file? The document's unsaved changes are lost." << "Reload";
        QTest::newRow("fr Reload")
            << 1036 << QMessageBox::Yes
            << "Recharger le fichier ? Les modifications non enregistrées du document sont perdues." << "Recharger";
    }
    void reloadAsksFirstWhenModified()
    {
        QFETCH(int, langId);
        QFETCH(QMessageBox::StandardButton, answer);
        start(langId);
        const QString file = makeText(QStringLiteral("textdb_de.def"), 3);
        open(file);
        // Changing the text alone is not what the check relies on; pushing a command on the undo
        // stack is what makes the window report a change.
        window->model()->setText(0, "Edited");
        window->session().undoStack()->push(new QUndoCommand(QStringLiteral("an edit")));
        QVERIFY(window->isModified());
        makeText(QStringLiteral("textdb_de.def"), 4, "Outside ");
        prompts->answers << answer;
        window->MM17->trigger();
        // One question box; the first button text is the translated label of Yes.
        QCOMPARE(prompts->messages.size(), 1);
        const tavro::test::AskedMessage &box = prompts->messages.first();
        QTEST(box.text, "question");
        QCOMPARE(box.caption, window->MM17->text());
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::Cancel);
        QFETCH(QString, reload);
        QCOMPARE(box.buttonTexts.first(), reload);
        // After Yes the rewritten file's four entries replace the edits, and the undo stack is
        // emptied.
        if (answer == QMessageBox::Yes) {
            QCOMPARE(window->model()->entryCount(), 4);
            QCOMPARE(window->session().undoStack()->count(), 0);
            QVERIFY(!window->isModified());
        } else {
            // After Cancel the three entries with the edit stay, still modified.
            QCOMPARE(window->model()->entryCount(), 3);
            QCOMPARE(firstText(), QStringLiteral("Edited"));
            QVERIFY(window->isModified());
        }
    }
    // A file that no reader takes now, or that is gone: the box says so and the document,
    // edits and all, stays.
    void failedReloadKeepsTheDocument_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::newRow("invalid now") << false;
        QTest::newRow("gone") << true;
    }
    void failedReloadKeepsTheDocument()
    {
        QFETCH(bool, removed);
        start();
        const QString file = makeText(QStringLiteral("textdb_de.def"), 3);
        open(file);
        window->model()->setText(0, "Edited");
        // Marked modified directly, so Reload first asks its question, which the queued Yes
        // answers.
        window->setModified(true);
        if (removed)
            QVERIFY(QFile::remove(file));
        else
            writeAll(file, QByteArray("no longer a text database"));
        prompts->answers << QMessageBox::Yes;
        window->MM17->trigger();
        // The first box is the reload question, the second the failure.
        QCOMPARE(prompts->messages.size(), 2);
        const tavro::test::AskedMessage &box = prompts->messages.last();
        QCOMPARE(box.icon, QMessageBox::Critical);
        if (removed) {
            // A missing file gets the system's error text under the application's name, as in
            // startsWithAMissingFile.
            QCOMPARE(box.caption, QCoreApplication::applicationName());
        } else {
            QCOMPARE(box.caption, window->uiTexts().TextError);
            QCOMPARE(box.text, window->uiTexts().TextInvalidFile(QStringLiteral("textdb_de.def")));
        }
        // The failed reload leaves entries, edit, modified state, current file and table as they
        // were.
        QCOMPARE(window->model()->entryCount(), 3);
        QCOMPARE(firstText(), QStringLiteral("Edited"));
        QVERIFY(window->isModified());
        QCOMPARE(window->session().CurrentFile(), file);
        QVERIFY(window->StringGrid1->isEnabled());
    }

    // The commands of the specified menus keep no shortcut keys.
    void specifiedCommandsHaveNoShortcuts()
    {
        start();
        // QVERIFY2 names the item whose shortcut is set.
        for (const char *name : {"MM16", "MM11", "MM12", "MM15", "MM13", "MM14", "MM23", "MM24", "MM25", "MM31"})
            QVERIFY2(window->menuItem(QLatin1String(name))->shortcut().isEmpty(), name);
    }
};

QTEST_MAIN(OpenFilesTest)
#include "tst_OpenFiles.moc"

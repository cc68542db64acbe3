/*
 * Qt Test cases that check how the main window's prompts behave: message boxes and file dialogs
 * opened over dialogs that stay on top, file dialog columns that fit their headings, and a file
 * name completer that leaves no popup behind. Each prompt blocks in its own event loop, so
 * whileModal reaches it from a polling timer that runs inside that loop and answers it from there.
 * init gives every test row a freshly shown main window and cleanup destroys it. The temporary
 * folder lives for the whole run, and initTestCase must come first so that Qt's file dialog
 * settings go to test-mode locations.
 */
#include "app/MainWindow.h"
#include "editing/AddDialog.h"
#include "editing/FindReplaceDialog.h"
#include "texts/OptionsDialog.h"
#include "widgets/UserPrompts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QWindow>

#include <functional>
#include <numeric>
#include <memory>

using tavro::app::TForm1;

namespace {

/// Runs open, which opens a modal window, and runs answer on that window once it shows.
void whileModal(const std::function<void()> &open, const std::function<void(QWidget *)> &answer)
{
    // open() does not return until the modal window closes, so the answer can only come from a
    // timer that fires inside the modal's event loop.
    QTimer poll;
    poll.setInterval(10);
    bool answered = false;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        // Skips the ticks before a modal window is visible, and any tick that arrives after the
        // answer has already run.
        if (answered || !modal || !modal->isVisible())
            return;
        answered = true;
        poll.stop();
        answer(modal);
    });
    poll.start();
    // After ten seconds the polling stops, so a prompt that never opens does not leave the timer
    // running.
    QTimer::singleShot(10000, &poll, &QTimer::stop);
    open();
    // QVERIFY2 returns only from this helper; the failure is recorded, but the calling test goes
    // on to its own checks.
    QVERIFY2(answered, "no modal window came");
}

/// What decides whether a window comes in front: its flags and its platform window's.
struct Stacking
{
    bool onTop = false;
    bool platformOnTop = false;
    bool modal = false;
    bool active = false;
};

// Reads the flag from both the widget and its QWindow, since the platform window can differ from
// the widget. A missing window handle gives platformOnTop false.
Stacking stackingOf(const QWidget *window)
{
    Stacking stacking;
    stacking.onTop = window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    stacking.platformOnTop =
        window->windowHandle() && window->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    stacking.modal = window->isModal();
    // Waits, up to QTest's default timeout, for the window to become active; the const_cast is
    // needed only because this call takes a non-const widget.
    stacking.active = QTest::qWaitForWindowActive(const_cast<QWidget *>(window));
    return stacking;
}

} // namespace

class tst_Prompts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Qt's file dialogs keep their column widths in the user's settings: the tests' own.
        QStandardPaths::setTestModeEnabled(true);
    }
    void init()
    {
        // The real message boxes and file dialogs.
        window = std::make_unique<TForm1>(1033);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup()
    {
        // Destroying the window between rows lets a row's dialogs and prompts start from nothing.
        window.reset();
    }

    void boxesComeInFrontOfDialogsOnTop_data();
    void boxesComeInFrontOfDialogsOnTop();
    void fileDialogsFitTheirColumns_data();
    void fileDialogsFitTheirColumns();
    void noCompletionLeftBehind();

private:
    // Opens one of the three stay-on-top dialogs through its tool button and returns it; any other
    // name, the empty one included, gives nullptr.
    QWidget *showDialog(const QString &name);

    std::unique_ptr<TForm1> window;
    // Shared by all tests; the file-dialog tests add files to it.
    QTemporaryDir folder;
};

QWidget *tst_Prompts::showDialog(const QString &name)
{
    if (name == QLatin1String("TForm2")) {
        window->ToolButton5Click();
        return window->Form2();
    }
    if (name == QLatin1String("TForm3")) {
        window->ToolButton7Click();
        return window->Form3();
    }
    if (name == QLatin1String("TForm4")) {
        window->ToolButton9Click();
        return window->Form4();
    }
    return nullptr;
}

void tst_Prompts::boxesComeInFrontOfDialogsOnTop_data()
{
    QTest::addColumn<QString>("dialog");  // shown before the prompt; empty: none
    QTest::addColumn<QString>("prompt");  // "box" or "file"
    QTest::addColumn<bool>("parentIsDialog");
    // This yields seven box rows (none, over each dialog, parented by each dialog) and four file
    // rows; file prompts have no parent row because chooseFile takes the dialog itself.
    for (const char *prompt : {"box", "file"}) {
        QTest::addRow("%s, no dialog", prompt) << QString() << prompt << false;
        for (const char *dialog : {"TForm2", "TForm3", "TForm4"}) {
            QTest::addRow("%s over %s", prompt, dialog) << dialog << prompt << false;
            if (QLatin1String(prompt) == QLatin1String("box"))
                QTest::addRow("box of %s", dialog) << dialog << prompt << true;
        }
    }
}

void tst_Prompts::boxesComeInFrontOfDialogsOnTop()
{
    QFETCH(QString, dialog);
    QFETCH(QString, prompt);
    QFETCH(bool, parentIsDialog);
    QWidget *shown = dialog.isEmpty() ? nullptr : showDialog(dialog);
    if (shown) {
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        // A precondition: the on-top checks below only mean something if the shown dialog itself
        // stays on top.
        QVERIFY(shown->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    Stacking stacking;
    QWidget *opened = nullptr;
    if (prompt == QLatin1String("box")) {
        // With parentIsDialog false, the main window is the parent even when a dialog is shown.
        QWidget *parent = parentIsDialog ? shown : window.get();
        bool box = false;
        whileModal([&] { window->prompts().message(parent, QMessageBox::Warning, "Error", "text", QMessageBox::Ok); },
                   [&](QWidget *modal) {
                       stacking = stackingOf(modal);
                       auto *message = qobject_cast<QMessageBox *>(modal);
                       box = message != nullptr;
                       if (message)
                           message->button(QMessageBox::Ok)->click();
                   });
        QVERIFY(box);
    } else {
        QFileDialog *files = window->OpenDialog1();
        whileModal([&] { window->prompts().chooseFile(*files); },
                   [&](QWidget *modal) {
                       opened = modal;
                       stacking = stackingOf(modal);
                       // Rejecting ends chooseFile's modal loop, so whileModal's open() returns.
                       qobject_cast<QDialog *>(modal)->reject();
                   });
        // The modal that came must be the very dialog handed to chooseFile, not some other window.
        QCOMPARE(opened, files);
    }
    // Modal and active, and kept on top exactly while a dialog that stays on top is shown, so
    // that the dialog never hides it.
    QVERIFY(stacking.modal);
    QVERIFY(stacking.active);
    QCOMPARE(stacking.onTop, shown != nullptr);
    QCOMPARE(stacking.platformOnTop, shown != nullptr);
}

void tst_Prompts::fileDialogsFitTheirColumns_data()
{
    QTest::addColumn<int>("lcid");
    QTest::newRow("German") << 1031;
    QTest::newRow("English") << 1033;
    QTest::newRow("French") << 1036;
}

void tst_Prompts::fileDialogsFitTheirColumns()
{
    QFETCH(int, lcid);
    // As on a first start: no column widths kept from earlier dialogs.
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
    // Replaces init's window, destroying it, with one built for the row's lcid.
    window = std::make_unique<TForm1>(lcid);
    // One file gives the listing a row to wait for.
    QFile file(folder.filePath(QStringLiteral("textdb_en.def")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    for (QFileDialog *dialog : {window->OpenDialog1(), window->SaveDialog1()}) {
        // Detail mode uses the tree view, whose header holds the measured columns.
        dialog->setViewMode(QFileDialog::Detail);
        dialog->setDirectory(folder.path());
        QTreeView *list = dialog->findChild<QTreeView *>(QStringLiteral("treeView"));
        QVERIFY(list);
        bool listed = false;
        QList<int> sections;
        QList<int> hints;
        int viewport = 0;
        // Starts true so that, if the answer never ran, the scroll bar check fails.
        bool scrollBar = true;
        whileModal([&] { window->prompts().chooseFile(*dialog); },
                   [&](QWidget *) {
                       // QFileSystemModel fills in asynchronously; the column sizes are only read
                       // once the single file is listed, waiting at most five seconds.
                       listed = QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) == 1; }, 5000);
                       const QHeaderView *header = list->header();
                       // Hidden sections are left out, so four visible columns are expected.
                       for (int i = 0; i < header->count(); ++i) {
                           if (header->isSectionHidden(i))
                               continue;
                           sections << header->sectionSize(i);
                           hints << header->sectionSizeHint(i);
                       }
                       viewport = list->viewport()->width();
                       scrollBar = list->horizontalScrollBar()->isVisible();
                       dialog->reject();
                   });
        QVERIFY(listed);
        // Every column shows whole with its heading, without a scroll bar to reach the last.
        QCOMPARE(sections.size(), 4);
        for (int i = 0; i < sections.size(); ++i)
            QVERIFY2(sections[i] >= hints[i], qPrintable(QStringLiteral("column %1").arg(i)));
        // Widths of 200, 80, 100 and 120, for example, sum to 500, which must not exceed the
        // viewport's width.
        QVERIFY(std::accumulate(sections.begin(), sections.end(), 0) <= viewport);
        QVERIFY(!scrollBar);
    }
}

void tst_Prompts::noCompletionLeftBehind()
{
    // A folder the dialog has not listed yet: its names come while the user goes on typing.
    QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("sub")));
    for (const char *name : {"sub/textdb_de.def", "sub/textdb_en.def", "sub/textdb_fr.def"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QFileDialog *dialog = window->OpenDialog1();
    dialog->setDirectory(folder.path());
    auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(name);
    QCompleter *completer = name->completer();
    QVERIFY(completer);
    // The full path is typed, and chooseFile is expected to return exactly this string.
    const QString typed = folder.filePath(QStringLiteral("sub/textdb_en.def"));
    QString chosen;
    whileModal([&] { chosen = window->prompts().chooseFile(*dialog); },
               [&](QWidget *) {
                   name->setFocus();
                   QTest::keyClicks(name, typed);
                   // Return accepts the typed name before the completer has listed the new folder.
                   QTest::keyClick(name, Qt::Key_Return);
                   // A dialog that did not take the name is closed, so the test goes on.
                   if (!QTest::qWaitFor([&] { return !dialog->isVisible(); }, 2000))
                       dialog->reject();
               });
    QCOMPARE(chosen, typed);
    QVERIFY(!dialog->isVisible());
    // Once the folder is listed, no completion list comes up over the main window.
    const auto *files = dialog->findChild<QFileSystemModel *>();
    QVERIFY(files);
    // Waits, with QTRY's default timeout, until the model has listed all three files in sub, the
    // moment a late completion would appear.
    QTRY_VERIFY(files->rowCount(files->index(folder.filePath(QStringLiteral("sub")))) == 3);
    // Leaves a short time for a popup that comes late.
    QTest::qWait(200);
    QVERIFY(!completer->popup()->isVisible());

    // Opened again, the name field completes names as before.
    bool completes = false;
    whileModal([&] { window->prompts().chooseFile(*dialog); },
               [&](QWidget *) {
                   name->clear();
                   name->setFocus();
                   QTest::keyClicks(name, folder.filePath(QStringLiteral("sub/textdb_")));
                   // Typing a prefix that three files share should bring the popup up within five
                   // seconds.
                   completes = QTest::qWaitFor([&] { return completer->popup()->isVisible(); }, 5000);
                   dialog->reject();
               });
    QVERIFY(completes);
    // Rejecting the dialog must also close the popup it showed.
    QVERIFY(!completer->popup()->isVisible());
}

// QTEST_MAIN builds the QApplication that the widgets need; the moc include is required because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(tst_Prompts)
#include "tst_Prompts.moc"

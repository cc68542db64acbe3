#include "EditorFixture.h"

#include "document/DocumentSession.h"
#include "document/EntryTableModel.h"
#include "editing/AddDialog.h"
#include "editing/EditingController.h"
#include "editing/FindReplaceDialog.h"
#include "formats/TextDatabase.h"
#include "texts/OptionsDialog.h"
#include "texts/UiTexts.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <filesystem>
#include <memory>
#include <vector>

using tavro::document::EntryTableModel;
using tavro::editing::test::EditorFixture;
using tavro::formats::Entry;

namespace {

// The entries every command starts from: a text database as a translator has it.
const std::vector<Entry> Start{{10, "t10"}, {20, "t20"}, {30, "t30"}, {40, "t40"}};

// What the test asks for: the entries' IDs and texts, byte for byte.
using Entries = std::vector<Entry>;

} // namespace

Q_DECLARE_METATYPE(Entries)

class tst_Undo : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<EditorFixture> f;
    QTemporaryDir dir;

    EntryTableModel &model() { return *f->form().model(); }
    QTableView &grid() { return *f->form().StringGrid1; }
    QAction &undo() { return *f->form().MM26; }
    QAction &redo() { return *f->form().MM27; }
    Entries entries() { return model().document().entries(); }
    int currentRow() { return grid().currentIndex().row(); }
    // The other row than row that the selection can stand on before an undo or redo, so
    // that following the changed entry shows.
    void standElsewhere(int row) { grid().setCurrentIndex(model().index(row == 0 ? 1 : 0, EntryTableModel::TextColumn)); }

    void editCell(int row, int column, const char *text)
    {
        QLineEdit *editor = f->openEditor(row, column);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromUtf8(text));
        QTest::keyClick(editor, Qt::Key_Return);
        f->settle();
    }
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    QString writeText(const QString &name, const Entries &written)
    {
        const QString path = dir.filePath(name);
        tavro::formats::savetext(std::filesystem::path(path.toStdU16String()),
                                 tavro::formats::Document(tavro::formats::FileKind::Text, written));
        return path;
    }
    // Runs one of the document's commands by name, as the user would.
    void run(const QString &command)
    {
        if (command == "cell text") {
            editCell(1, EntryTableModel::TextColumn, "zwanzig");
        } else if (command == "ID with its move") {
            editCell(0, EntryTableModel::IdColumn, "35");
        } else if (command == "add") {
            f->form().ToolButton7->trigger();
            tavro::editing::TForm3 &add = *f->form().Form3();
            add.Edit1->setText("25");
            add.Edit2->setText("added");
            add.Button2->click();
            add.hide();
        } else if (command == "delete") {
            grid().setCurrentIndex(model().index(1, EntryTableModel::TextColumn));
            f->form().ToolButton8->trigger();
        } else if (command == "replace all") {
            f->form().ToolButton5->trigger();
            tavro::editing::TForm2 &find = *f->form().Form2();
            find.Edit1->setText("T3");
            find.Edit3->setText("x");
            find.Button2->click();
            find.hide();
        } else if (command == "import translation") {
            f->prompts.files = {writeFile("de.csv", "ID,Source,Target\r\n30,,drei\r\n25,,neu\r\n")};
            f->form().MM46->trigger();
        } else if (command == "add missing entries") {
            f->prompts.files = {writeText("textdb_en.def", {{10, "a"}, {15, "b"}, {20, "c"}, {50, "d"}})};
            f->form().MM41->trigger();
            f->form().MM44->trigger();
        } else if (command == "text from the panel") {
            QVERIFY(f->editing().changeText(3, QStringLiteral("vierzig\nZeile")));
        } else {
            QFAIL("unknown command");
        }
        f->takeMessages();
    }

private slots:
    void init()
    {
        f = std::make_unique<EditorFixture>();
        f->openText(Start);
    }
    void cleanup() { f.reset(); }

    // Each command is one step: Undo gives back the entries byte for byte and the saved
    // state, Redo makes the same change again; the changed entry becomes current each time.
    void undoAndRedoEachCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<Entries>("changed");
        QTest::addColumn<int>("rowAfterUndo");
        QTest::addColumn<int>("rowAfterRedo");
        QTest::newRow("cell text") << "cell text"
                                   << Entries{{10, "t10"}, {20, "zwanzig"}, {30, "t30"}, {40, "t40"}} << 1 << 1;
        QTest::newRow("ID with its move") << "ID with its move"
                                          << Entries{{20, "t20"}, {30, "t30"}, {35, "t10"}, {40, "t40"}} << 0 << 2;
        QTest::newRow("add") << "add" << Entries{{10, "t10"}, {20, "t20"}, {25, "added"}, {30, "t30"}, {40, "t40"}}
                             << 2 << 2;
        QTest::newRow("delete") << "delete" << Entries{{10, "t10"}, {30, "t30"}, {40, "t40"}} << 1 << 1;
        QTest::newRow("replace all") << "replace all"
                                     << Entries{{10, "t10"}, {20, "t20"}, {30, "x0"}, {40, "t40"}} << 2 << 2;
        QTest::newRow("import translation")
            << "import translation" << Entries{{10, "t10"}, {20, "t20"}, {25, "neu"}, {30, "drei"}, {40, "t40"}}
            << 2 << 2;
        QTest::newRow("add missing entries")
            << "add missing entries"
            << Entries{{10, "t10"}, {15, "b"}, {20, "t20"}, {30, "t30"}, {40, "t40"}, {50, "d"}} << 1 << 1;
        QTest::newRow("text from the panel")
            << "text from the panel" << Entries{{10, "t10"}, {20, "t20"}, {30, "t30"}, {40, "vierzig\nZeile"}} << 3
            << 3;
    }
    void undoAndRedoEachCommand()
    {
        QFETCH(QString, command);
        QFETCH(Entries, changed);
        QFETCH(int, rowAfterUndo);
        QFETCH(int, rowAfterRedo);
        QVERIFY(!undo().isEnabled());
        QVERIFY(!redo().isEnabled());

        run(command);
        QCOMPARE(entries(), changed);
        QVERIFY(f->form().isModified());
        QVERIFY(undo().isEnabled());
        QVERIFY(!redo().isEnabled());
        QCOMPARE(f->form().session().undoStack()->count(), 1);

        standElsewhere(rowAfterUndo);
        undo().trigger();
        QCOMPARE(entries(), Start);
        QCOMPARE(f->numbers().size(), int(Start.size()));
        QCOMPARE(f->numbers().last(), QString::number(Start.size()));
        QVERIFY(!f->form().isModified());
        QVERIFY(!f->form().ToolButton2->isEnabled());
        QVERIFY(!undo().isEnabled());
        QVERIFY(redo().isEnabled());
        QCOMPARE(currentRow(), rowAfterUndo);

        standElsewhere(rowAfterRedo);
        redo().trigger();
        QCOMPARE(entries(), changed);
        QCOMPARE(f->numbers().last(), QString::number(changed.size()));
        QVERIFY(f->form().isModified());
        QVERIFY(undo().isEnabled());
        QVERIFY(!redo().isEnabled());
        QCOMPARE(currentRow(), rowAfterRedo);
        QVERIFY(f->takeMessages().isEmpty());
    }

    // Add string and Delete string follow the entry count through undo and redo.
    void commandsFollowUndo()
    {
        f->openTextIds({10});
        QVERIFY(!f->form().ToolButton8->isEnabled());
        run("add");
        QVERIFY(f->form().ToolButton8->isEnabled());
        undo().trigger();
        QVERIFY(!f->form().ToolButton8->isEnabled());
        redo().trigger();
        QVERIFY(f->form().ToolButton8->isEnabled());
    }

    // Going back past the saved step or forward to it: modified exactly away from it.
    void savedStepIsTheCleanOne()
    {
        editCell(0, EntryTableModel::TextColumn, "a");
        QVERIFY(f->form().ToolButton2Click());
        QVERIFY(!f->form().isModified());
        editCell(1, EntryTableModel::TextColumn, "b");
        QVERIFY(f->form().isModified());

        const QList<std::pair<QAction *, bool>> steps{
            {&undo(), false}, // back at the saved step
            {&undo(), true},  // before it
            {&redo(), false}, // the saved step again
            {&redo(), true},
        };
        for (const auto &[action, modified] : steps) {
            action->trigger();
            QCOMPARE(f->form().isModified(), modified);
            QCOMPARE(f->form().ToolButton2->isEnabled(), modified);
        }
        // A new change after going back leaves the saved step behind for good.
        undo().trigger();
        undo().trigger();
        editCell(2, EntryTableModel::TextColumn, "c");
        undo().trigger();
        QVERIFY(f->form().isModified());
    }

    // A new document has never been saved: taking its edits back leaves it modified.
    void newDocumentStaysModified()
    {
        f->form().setModified(false);
        f->form().ToolButton6->trigger();
        QVERIFY(!undo().isEnabled());
        editCell(0, EntryTableModel::TextColumn, "Ende");
        undo().trigger();
        QCOMPARE(model().entry(0).text, "EndOfFile!");
        QVERIFY(f->form().isModified());
    }

    // Open and New start with nothing to undo or redo.
    void openAndNewClearTheSteps_data()
    {
        QTest::addColumn<bool>("byNew");
        QTest::newRow("open") << false;
        QTest::newRow("new") << true;
    }
    void openAndNewClearTheSteps()
    {
        QFETCH(bool, byNew);
        editCell(0, EntryTableModel::TextColumn, "a");
        editCell(1, EntryTableModel::TextColumn, "b");
        undo().trigger();
        QVERIFY(undo().isEnabled() && redo().isEnabled());
        if (byNew) {
            f->prompts.answers = {QMessageBox::No};
            f->form().ToolButton6->trigger();
        } else {
            f->openText(Start);
        }
        QCOMPARE(f->form().session().undoStack()->count(), 0);
        QVERIFY(!undo().isEnabled());
        QVERIFY(!redo().isEnabled());
    }

    // What changes nothing is no step: an unchanged cell, a Replace all without a match, a
    // refused edit.
    void noChangeNoStep()
    {
        editCell(0, EntryTableModel::TextColumn, "t10");
        editCell(0, EntryTableModel::IdColumn, "20");
        QCOMPARE(f->takeMessages().size(), 1); // the ID is in use
        QVERIFY(!f->editing().changeText(0, QString()));
        QCOMPARE(f->takeMessages().size(), 1); // a text must not be empty
        f->form().ToolButton5->trigger();
        f->form().Form2()->Edit1->setText("nowhere");
        f->form().Form2()->Button2->click();
        QCOMPARE(f->form().session().undoStack()->count(), 0);
        QVERIFY(!undo().isEnabled());
        QVERIFY(!f->form().isModified());
    }

    // Undo from the menu while a cell is being edited takes that edit in and back.
    void undoDuringAnEdit()
    {
        QLineEdit *editor = f->openEditor(2, EntryTableModel::TextColumn);
        QVERIFY(editor);
        editor->selectAll();
        QTest::keyClicks(editor, "dreißig");
        QVERIFY(undo().isEnabled() == false);
        f->form().MM26Click();
        QCOMPARE(entries(), Start);
        QVERIFY(redo().isEnabled());
        f->form().MM27Click();
        QCOMPARE(model().entry(2).text, "drei\xDF" "ig");
    }

    // The standard keys reach Undo and Redo from the table.
    void standardKeys()
    {
        QCOMPARE(undo().shortcuts(), QKeySequence::keyBindings(QKeySequence::Undo));
        QCOMPARE(redo().shortcuts(), QKeySequence::keyBindings(QKeySequence::Redo));
        QVERIFY(!redo().shortcuts().isEmpty());
        editCell(1, EntryTableModel::TextColumn, "b");
        grid().setFocus();
        QTest::keySequence(&grid(), QKeySequence::Undo);
        QCOMPARE(entries(), Start);
        QTest::keySequence(&grid(), QKeySequence::Redo);
        QCOMPARE(model().entry(1).text, "b");
    }

    // Replace all over a car file: names that would outgrow their field stay, and the step
    // gives back exactly the names that changed.
    void replaceAllInACarFile()
    {
        const QStringList names{"Alpha", "Beta", QString(20, 'a'), "Gamma"};
        f->openCarIndex({"Alpha", "Beta", QByteArray(20, 'a'), "Gamma"});
        f->form().ToolButton5->trigger();
        tavro::editing::TForm2 &find = *f->form().Form2();
        find.Edit1->setText("a");
        find.Edit3->setText("zz");
        find.Button2->click();
        f->takeMessages();
        const QStringList changed{"zzlphzz", "Betzz", QString(20, 'a'), "Gzzmmzz"};
        QCOMPARE(f->texts(), changed);
        undo().trigger();
        QCOMPARE(f->texts(), names);
        QCOMPARE(currentRow(), 0);
        redo().trigger();
        QCOMPARE(f->texts(), changed);
    }

    // Undo and Redo speak the interface's language, in the Edit menu after its other items.
    void captions_data()
    {
        QTest::addColumn<int>("langId");
        QTest::addColumn<QString>("undoText");
        QTest::addColumn<QString>("redoText");
        QTest::newRow("German") << 1031 << QStringLiteral("Rückgängig") << QStringLiteral("Wiederholen");
        QTest::newRow("English") << 1033 << QStringLiteral("Undo") << QStringLiteral("Redo");
        QTest::newRow("French") << 1036 << QStringLiteral("Annuler") << QStringLiteral("Rétablir");
    }
    void captions()
    {
        QFETCH(int, langId);
        QFETCH(QString, undoText);
        QFETCH(QString, redoText);
        tavro::test::ScriptedPrompts prompts;
        tavro::app::TForm1 window(1033, &prompts);
        // Switched to through the Options dialog, as a person would.
        window.ToolButton9->trigger();
        window.Form4()->setLanguage(tavro::texts::languageForLangId(langId));
        QCOMPARE(window.MM26->text(), undoText);
        QCOMPARE(window.MM27->text(), redoText);
        QCOMPARE(window.MM26->objectName(), QStringLiteral("MM26"));
        QCOMPARE(window.menuItem("MM27"), window.MM27);
        QList<QAction *> edit = window.MM2->actions();
        edit.removeIf([](QAction *action) { return action->isSeparator(); });
        QCOMPARE(edit, (QList<QAction *>{window.ToolButton5, window.ToolButton7, window.ToolButton8, window.MM26,
                                        window.MM27}));
    }
};

QTEST_MAIN(tst_Undo)

#include "tst_Undo.moc"

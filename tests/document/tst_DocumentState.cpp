/*
 * Tests DocumentState, which works out the enabled commands from the document in its model and
 * from any loaded reference, and which announces changes to its modified flag. updateCommands
 * recomputes the commands and emits commandsChanged, while disableCommands turns the document
 * commands off. Setting or clearing a reference in the model updates the translation commands
 * without an updateCommands call.
 */
#include "document/DocumentState.h"
#include "document/EntryTableModel.h"

#include <QSignalSpy>
#include <QTest>

using tavro::document::DocumentState;
using tavro::formats::Document;
using tavro::formats::FileKind;

class DocumentStateTest : public QObject
{
    Q_OBJECT

private slots:
    // The commands at the entry limits of Add string and Delete string, for each layout.
    void commandsFollowTheDocument_data()
    {
        QTest::addColumn<int>("kind"); // -1: no document
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("saveAs");
        QTest::addColumn<bool>("find");
        QTest::addColumn<bool>("add");
        QTest::addColumn<bool>("remove");
        const int text = static_cast<int>(FileKind::Text);
        const int car = static_cast<int>(FileKind::CarIndex);
        // With no document, all four commands are off.
        QTest::newRow("no document") << -1 << 0 << false << false << false << false;
        // A one-entry text database allows Add but not Delete, which needs MinEntriesForDelete
        // entries.
        QTest::newRow("new text database") << text << 1 << true << true << true << false;
        QTest::newRow("fewest to delete") << text << DocumentState::MinEntriesForDelete << true << true << true << true;
        QTest::newRow("most to add") << text << DocumentState::MaxEntriesForAdd << true << true << true << true;
        // One entry above MaxEntriesForAdd turns Add off, while Delete stays on.
        QTest::newRow("one above the add limit") << text << DocumentState::MaxEntriesForAdd + 1 << true << true << false << true;
        // A car file allows only Find among these four, whatever its size.
        QTest::newRow("car file") << car << 5 << false << true << false << false;
    }
    void commandsFollowTheDocument()
    {
        QFETCH(int, kind);
        QFETCH(int, entries);
        DocumentState state;
        // A kind of -1 skips setDocument, so the model stays empty.
        if (kind >= 0) {
            Document document;
            document.kind = static_cast<FileKind>(kind);
            // IDs 0 up to entries - 1, ascending, each with the same text.
            for (int i = 0; i < entries; ++i)
                document.append(i, "t");
            state.model()->setDocument(std::move(document));
        }
        // The spy starts after setup; each updateCommands must emit commandsChanged exactly once.
        QSignalSpy changed(&state, &DocumentState::commandsChanged);
        state.updateCommands();
        QCOMPARE(changed.size(), 1);
        QTEST(state.commands().saveAs, "saveAs");
        QTEST(state.commands().find, "find");
        QTEST(state.commands().add, "add");
        QTEST(state.commands().remove, "remove");

        // disableCommands turns all four document commands off whatever the document.
        state.disableCommands();
        QVERIFY(!state.commands().saveAs && !state.commands().find && !state.commands().add
                && !state.commands().remove);
    }

    // The translation commands: Export and Import with a text database, Next untranslated
    // and Add missing entries only beside a reference, Close reference file whenever one is
    // open, also while no document is shown.
    void translationCommandsFollowTheReference()
    {
        DocumentState state;
        state.model()->setDocument(Document(FileKind::Text, {{1, "a"}}));
        state.updateCommands();
        // Picks out the three translation flags in a fixed order for one comparison.
        const auto commands = [&state] {
            const DocumentState::Commands &c = state.commands();
            return QList<bool>{c.closeReference, c.followReference, c.exchange};
        };
        // A text database with no reference has only exchange, meaning Export and Import, on.
        QCOMPARE(commands(), (QList<bool>{false, false, true}));

        QSignalSpy changed(&state, &DocumentState::commandsChanged);
        // setReference alone recomputes the commands and emits once, with no updateCommands call.
        state.model()->setReference(Document(FileKind::Text, {{1, "b"}}), QStringLiteral("ref.def"));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(commands(), (QList<bool>{true, true, true}));

        state.disableCommands();
        // disableCommands leaves closeReference on, since a reference is still open.
        QCOMPARE(commands(), (QList<bool>{true, false, false}));

        // A car file keeps the reference closable but allows neither following it nor exchange.
        state.model()->setDocument(Document(FileKind::CarIndex, {{0, "car"}}));
        state.updateCommands();
        QCOMPARE(commands(), (QList<bool>{true, false, false}));

        // Clearing the reference turns closeReference off without an updateCommands call.
        state.model()->clearReference();
        QCOMPARE(commands(), (QList<bool>{false, false, false}));
    }

    void modifiedAnnouncesOnlyChanges()
    {
        DocumentState state;
        QSignalSpy changed(&state, &DocumentState::modifiedChanged);
        // setModified emits only when the value changes: false on a fresh state emits nothing, and
        // the second true emits nothing.
        state.setModified(false);
        QCOMPARE(changed.size(), 0);
        state.setModified(true);
        state.setModified(true);
        QCOMPARE(changed.size(), 1);
        QVERIFY(state.isModified());
        state.setModified(false);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last().at(0).toBool(), false);
    }
};

QTEST_GUILESS_MAIN(DocumentStateTest)
#include "tst_DocumentState.moc"

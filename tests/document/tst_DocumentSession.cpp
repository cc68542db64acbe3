/*
 * Tests DocumentSession's undoable edits. Each data row loads a start document into the session's
 * model and runs one change. It then checks the entries, the single undo step, the modified flag
 * and the row announced through rowShown, after the change and again after undo and redo. Two more
 * tests check that changes which alter nothing push no step, and that the modified flag follows
 * the undo stack's saved step, including for a new document whose start is never clean.
 */
#include "document/DocumentSession.h"
#include "document/DocumentState.h"
#include "document/EntryTableModel.h"
#include "formats/Document.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <functional>
#include <vector>

using tavro::document::DocumentSession;
using tavro::formats::Document;
using tavro::formats::Entry;
using tavro::formats::FileKind;

namespace {

using Entries = std::vector<Entry>;
using Change = std::function<void(DocumentSession &)>;

} // namespace

// Both types are registered with the meta-type system so they can serve as QTest data columns; a
// Change is a callable run against the session under test.
Q_DECLARE_METATYPE(Entries)
Q_DECLARE_METATYPE(Change)

class DocumentSessionTest : public QObject
{
    Q_OBJECT

private slots:
    // Undo gives back the very entries, in their very order, also where the file's IDs were
    // not ascending; redo makes the same change again. Each change is one step.
    void undoRestoresTheEntries_data()
    {
        QTest::addColumn<Entries>("start");
        QTest::addColumn<Change>("change");
        QTest::addColumn<Entries>("changed");
        QTest::addColumn<int>("shownAfterUndo");
        QTest::addColumn<int>("shownAfterRedo");
        // Not in ascending ID order, so undo must give back the file's own order rather than a
        // sorted one.
        const Entries unsorted{{30, "c"}, {10, "a"}, {50, "e"}, {20, "b"}};
        // changeId returns the row the entry ends on. Without row 0 the rest is 10, 50, 20, and 40
        // goes after 10 and before 50, so the result is row 1. Undo shows row 0 again, and redo
        // shows row 1.
        QTest::newRow("ID moved in a file out of order")
            << unsorted << Change([](DocumentSession &s) { QCOMPARE(s.changeId(0, 40), 1); })
            << Entries{{10, "a"}, {40, "c"}, {50, "e"}, {20, "b"}} << 0 << 1;
        // ID 5 sorts before 10, the first remaining ID, so the entry stays at row 0 and both undo
        // and redo show row 0.
        QTest::newRow("ID kept in place")
            << unsorted << Change([](DocumentSession &s) { QCOMPARE(s.changeId(0, 5), 0); })
            << Entries{{5, "c"}, {10, "a"}, {50, "e"}, {20, "b"}} << 0 << 0;
        // deleteEntry returns the row that becomes current: with row 3 gone, that is the new last
        // row 2. Undo shows the restored row 3.
        QTest::newRow("last entry deleted")
            << unsorted << Change([](DocumentSession &s) { QCOMPARE(s.deleteEntry(3), 2); })
            << Entries{{30, "c"}, {10, "a"}, {50, "e"}} << 3 << 2;
        // The entry goes to the row given, 4, after all others, and redo shows that row.
        QTest::newRow("entry appended")
            << unsorted << Change([](DocumentSession &s) { s.insertEntry(4, {70, "g"}); })
            << Entries{{30, "c"}, {10, "a"}, {50, "e"}, {20, "b"}, {70, "g"}} << 3 << 4;
        // The text is built with an explicit length so the embedded zero byte is kept, checking
        // that texts are handled by length and not cut at the first zero.
        QTest::newRow("text with a zero byte")
            << unsorted << Change([](DocumentSession &s) { s.changeText(1, std::string_view("x\0y", 3)); })
            << Entries{{30, "c"}, {10, std::string("x\0y", 3)}, {50, "e"}, {20, "b"}} << 1 << 1;
        // addEntries places each entry by ascending ID among the existing ones, so 5, 20 and 40
        // land at rows 0, 2 and 4, all in one step.
        QTest::newRow("entries added where ascending IDs put them")
            << Entries{{10, "a"}, {30, "c"}}
            << Change([](DocumentSession &s) {
                   const Entries missing{{5, "x"}, {20, "y"}, {40, "z"}};
                   s.addEntries(missing);
               })
            << Entries{{5, "x"}, {10, "a"}, {20, "y"}, {30, "c"}, {40, "z"}} << 0 << 0;
        // applyMerged takes a document that keeps every current entry in order: ID 10 gets a new
        // text and ID 20 is new, both in one step.
        QTest::newRow("merge of changed and new entries")
            << Entries{{10, "a"}, {30, "c"}}
            << Change([](DocumentSession &s) {
                   QVERIFY(s.applyMerged(Document(FileKind::Text, {{10, "A"}, {20, "b"}, {30, "c"}})));
               })
            << Entries{{10, "A"}, {20, "b"}, {30, "c"}} << 0 << 0;
        // The search matches regardless of case: STRECKE finds both Strecke and strecke, so 2
        // entries change. Row 1, the first changed, is shown.
        QTest::newRow("replace all, the first changed entry shown")
            << Entries{{10, "no"}, {20, "Strecke"}, {30, "eine strecke"}}
            << Change([](DocumentSession &s) { QCOMPARE(s.replaceAll("STRECKE", "Kurs", nullptr), 2); })
            << Entries{{10, "no"}, {20, "Kurs"}, {30, "eine Kurs"}} << 1 << 1;
    }
    void undoRestoresTheEntries()
    {
        QFETCH(Entries, start);
        QFETCH(Change, change);
        QFETCH(Entries, changed);
        QFETCH(int, shownAfterUndo);
        QFETCH(int, shownAfterRedo);
        DocumentSession session;
        session.model()->setDocument(Document(FileKind::Text, start));
        // Commands are computed for the start document first, so the remove check after undo
        // compares against a known state.
        session.state().updateCommands();
        // The spy is created after setup, so only the change, undo and redo can add announcements.
        QSignalSpy shown(&session, &DocumentSession::rowShown);

        change(session);
        QCOMPARE(session.model()->document().entries(), changed);
        QCOMPARE(session.undoStack()->count(), 1);
        QVERIFY(session.isModified());
        QVERIFY(shown.isEmpty()); // the change itself leaves the current row to its command

        // Undo returns to the step the session started at, so the document counts as unmodified
        // again.
        session.undoStack()->undo();
        QCOMPARE(session.model()->document().entries(), start);
        QVERIFY(!session.isModified());
        // Remove is on only with at least two entries; every start document here has two or four.
        QCOMPARE(session.state().commands().remove, start.size() >= 2);
        // takeLast reads only the most recent rowShown, so earlier announcements within the same
        // undo do not matter.
        QCOMPARE(shown.takeLast().at(0).toInt(), shownAfterUndo);

        session.undoStack()->redo();
        QCOMPARE(session.model()->document().entries(), changed);
        QVERIFY(session.isModified());
        QCOMPARE(shown.takeLast().at(0).toInt(), shownAfterRedo);
    }

    // Changes that change nothing, or are refused, push no step.
    void nothingChangedNoStep()
    {
        DocumentSession session;
        session.model()->setDocument(Document(FileKind::Text, {{10, "a"}, {20, "b"}}));
        // A search text that is not found and an empty search text both change nothing and return
        // 0.
        QCOMPARE(session.replaceAll("zzz", "y", nullptr), 0);
        QCOMPARE(session.replaceAll("", "y", nullptr), 0);
        const Entries none;
        session.addEntries(none);
        // Not a merge of this document: an entry is missing.
        QVERIFY(!session.applyMerged(Document(FileKind::Text, {{20, "b"}})));
        // A merge equal to the document is accepted but changes nothing, so it pushes no step.
        QVERIFY(session.applyMerged(Document(FileKind::Text, {{10, "a"}, {20, "b"}})));
        session.changeText(5, "x"); // no such row
        QCOMPARE(session.undoStack()->count(), 0);
        QVERIFY(!session.isModified());
    }

    // Modified while away from the saved step, or marked so with nothing to undo; a new
    // document stays modified however far back it goes.
    void modifiedFollowsTheSavedStep()
    {
        DocumentSession session;
        // The spy counts each flip of the modified flag, not each call.
        QSignalSpy modified(&session.state(), &tavro::document::DocumentState::modifiedChanged);
        // A new document starts modified and holds the single end entry checked below.
        session.newDocument();
        QVERIFY(session.isModified());
        QCOMPARE(session.model()->entry(0), (Entry{99999999, "EndOfFile!"}));
        session.changeText(0, "x");
        // Undoing back to the start of a never-saved document still leaves it modified.
        session.undoStack()->undo();
        QVERIFY(session.isModified());

        // Marking the document saved makes the current step, the one before the text change, the
        // saved step.
        session.setModified(false); // saved
        QVERIFY(!session.isModified());
        session.undoStack()->redo();
        QVERIFY(session.isModified());
        session.undoStack()->undo();
        QVERIFY(!session.isModified());
        // There are four flips: on at newDocument, off at setModified(false), on at redo and off
        // at undo. The first undo left the flag on and so emitted nothing.
        QCOMPARE(modified.size(), 4);

        // close empties the undo stack and leaves the session unmodified.
        session.close();
        QCOMPARE(session.undoStack()->count(), 0);
        QVERIFY(!session.isModified());
    }
};

QTEST_MAIN(DocumentSessionTest)
#include "tst_DocumentSession.moc"

/*
 * Tests EntryTableModel, the table model over a Document. It has a number column, an ID column
 * editable only for text databases, and a text column shown cut after ShownTextLength characters.
 * A fourth, reference column appears only beside a text database. Further tests check that
 * inserts, ID moves, deletes, text changes and merges announce themselves with row-level model
 * signals rather than a reset. They also check that clearing leaves no cells but keeps the header
 * texts.
 */
#include "document/EntryTableModel.h"

#include <QSignalSpy>
#include <QTest>

using tavro::document::EntryTableModel;
using tavro::formats::Document;
using tavro::formats::FileKind;

namespace {

// Three rows with IDs -1, the largest int32 and 99999999, the first two texts holding high-half
// bytes. Only the file kind differs between callers, and it decides which columns are editable.
Document document(FileKind kind)
{
    return Document(kind, {{-1, "Gr\xFC\xDF" "e"}, {2147483647, "\x80 5"}, {99999999, "EndOfFile!"}});
}

} // namespace

// Registered so an entry vector can serve as a QTest data column.
Q_DECLARE_METATYPE(std::vector<tavro::formats::Entry>)

class EntryTableModelTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheEntries_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<bool>("idEditable");
        // The number column counts from 1, and the car layout shows an empty ID.
        QTest::newRow("text") << FileKind::Text << QStringList({"1", "-1", "Grüße"}) << true;
        QTest::newRow("car") << FileKind::CarIndex << QStringList({"1", "", "Grüße"}) << false;
    }
    void showsTheEntries()
    {
        QFETCH(FileKind, kind);
        QFETCH(QStringList, firstRow);
        EntryTableModel model;
        model.setDocument(document(kind));
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.columnCount(), 3);
        for (int column = 0; column < 3; ++column)
            QCOMPARE(model.index(0, column).data().toString(), firstRow[column]);
        // The second text's leading high-half byte must come out as the character expected here,
        // so texts are converted by code page, not byte for byte.
        QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("€ 5"));
        // Row 2 shows number 3 although its ID is 99999999: the number is the row index plus one.
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("3"));
        // The number column is never editable, the ID column only for a text database, and the
        // text column always.
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QTEST(bool(model.flags(model.index(0, 1)) & Qt::ItemIsEditable), "idEditable");
        QVERIFY(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    }

    // A long text shows only its start in the cell; the edit role and the document keep it.
    void longTextShownCut_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("cut");
        // Exactly ShownTextLength characters show whole; one more is cut to ShownTextLength
        // characters followed by an ellipsis.
        QTest::newRow("as long as a cell shows") << EntryTableModel::ShownTextLength << false;
        QTest::newRow("one character longer") << EntryTableModel::ShownTextLength + 1 << true;
        QTest::newRow("a million characters") << 1000000 << true;
    }
    void longTextShownCut()
    {
        QFETCH(int, length);
        QFETCH(bool, cut);
        // Bytes of the code page's high half, so the cut is counted in characters.
        std::string text(static_cast<std::size_t>(length), '\xE4');
        // The last character differs, so a cut in the wrong place or a lost tail shows up in the
        // comparisons.
        text.back() = 'z';
        EntryTableModel model;
        model.setDocument(Document(FileKind::Text, {{1, text}, {2, "short"}}));

        const QString shown = model.index(0, 2).data(Qt::DisplayRole).toString();
        // The edit role keeps the whole text for the editor, however long.
        const QString whole = model.index(0, 2).data(Qt::EditRole).toString();
        QCOMPARE(whole, QString(length - 1, u'ä') + u'z');
        if (cut)
            QCOMPARE(shown, QString(EntryTableModel::ShownTextLength, u'ä') + u'…');
        else
            QCOMPARE(shown, whole);
        // The document still holds the original bytes.
        QCOMPARE(std::string(model.document().text(0)), text);
        // The cut applies per cell, so the short text in the next row shows in full.
        QCOMPARE(model.index(1, 2).data(Qt::DisplayRole).toString(), QStringLiteral("short"));
    }

    void emptyTableHasNoCells()
    {
        EntryTableModel model;
        model.setDocument(document(FileKind::Text));
        model.setHeaderTexts(QStringLiteral("No."), QStringLiteral("ID"), QStringLiteral("Text"));
        // clear leaves the Empty layout with no rows and no columns, even though headers were set.
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        QCOMPARE(model.layout(), EntryTableModel::Layout::Empty);
        // The header texts outlive the document, for the next one.
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ID"));
    }

    void rowChangesAnnounceThemselves()
    {
        EntryTableModel model;
        model.setDocument(document(FileKind::Text));
        // Each spy must see exactly one signal of its kind, so every change is announced as a row
        // operation and not as a reset.
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);

        // insertEntry puts the entry at the row given, 1, even though ID 5 is out of order before
        // 2147483647. rowsInserted reports 1 as its first row.
        model.insertEntry(1, {5, "five"});
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted[0][1].toInt(), 1);
        QCOMPARE(model.entry(1).text, "five");

        // The rest is -1, 2147483647 and 99999999, so -5 goes before -1 and the method returns row
        // 0. The move is one rowsMoved, not a remove and an insert.
        QCOMPARE(model.changeId(1, -5), 0);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(model.entry(0).text, "five");
        QCOMPARE(model.entry(1).id, -1);

        // deleteEntry returns the row that becomes current. An index past the end returns -1 and
        // emits nothing.
        QCOMPARE(model.deleteEntry(0), 0);
        QCOMPARE(model.deleteEntry(7), -1); // no such row
        QCOMPARE(removed.size(), 1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.entry(0).id, -1);
    }

    void referenceColumnOnlyBesideATextDatabase_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<int>("columns");
        QTest::newRow("text") << FileKind::Text << 4;
        QTest::newRow("car") << FileKind::CarIndex << 3;
    }
    void referenceColumnOnlyBesideATextDatabase()
    {
        QFETCH(FileKind, kind);
        QFETCH(int, columns);
        EntryTableModel model;
        model.setDocument(document(kind));
        QSignalSpy inserted(&model, &QAbstractItemModel::columnsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::columnsRemoved);

        model.setReference(Document(FileKind::Text, {{2147483647, "\x80"}}), QStringLiteral("ref.def"));
        QVERIFY(model.hasReference());
        QCOMPARE(model.columnCount(), columns);
        // A car file gets no reference column and so no columnsInserted, although hasReference is
        // true.
        QCOMPARE(inserted.size(), columns - 3);
        if (columns == 4) {
            // Reference texts are matched by ID. Row 1 shares ID 2147483647 and shows the
            // reference text, converted like document texts. Row 0, with ID -1, has no match and
            // shows empty.
            QCOMPARE(model.index(1, 3).data().toString(), QStringLiteral("€"));
            QCOMPARE(model.index(0, 3).data().toString(), QString());
            // The header of the reference column is the name passed with the reference.
            QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QStringLiteral("ref.def"));
        }
        model.clearReference();
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(removed.size(), columns - 3);
        // After clearing, column 3 no longer exists, so its header is empty.
        QCOMPARE(model.headerData(3, Qt::Horizontal).toString(), QString());
    }

    // The reference cell and the tint depend on the row's ID and text, so a change of either
    // repaints the whole row.
    void changesRepaintWholeRows()
    {
        EntryTableModel model;
        model.setDocument(document(FileKind::Text));
        model.setReference(Document(FileKind::Text, {{-1, "x"}, {7, "y"}}), QStringLiteral("ref.def"));
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        const auto lastChange = [&changed] {
            const QModelIndex from = changed.last().at(0).toModelIndex();
            const QModelIndex to = changed.last().at(1).toModelIndex();
            return QList<int>{from.row(), from.column(), to.row(), to.column()};
        };

        // Setting row 1's text repaints columns 0 to 3 of that row only.
        model.setText(1, "y");
        QCOMPARE(lastChange(), (QList<int>{1, 0, 1, 3}));
        // -2 still sorts before the other IDs, so the row stays at 0 and only its cells are
        // repainted.
        QCOMPARE(model.changeId(0, -2), 0); // stays in place
        QCOMPARE(lastChange(), (QList<int>{0, 0, 0, 3}));
        // Only the end entry's text actually changes, so 1 is returned. The single dataChanged
        // covers rows 0 to 2 with all four columns.
        QCOMPARE(model.replaceAllTexts("E", "e"), 1);
        QCOMPARE(lastChange(), (QList<int>{0, 0, 2, 3}));
        // Row 0's ID is now -2, which the reference lacks, so its cell is empty although ID -1 had
        // text there.
        QCOMPARE(model.index(0, 3).data().toString(), QString());
    }

    // A merged document comes in row by row: changed texts and inserted rows, no reset.
    void applyMergedChangesAndInsertsRows_data()
    {
        using Entries = std::vector<tavro::formats::Entry>;
        QTest::addColumn<Entries>("merged");
        QTest::addColumn<bool>("applied");
        QTest::addColumn<int>("inserted");
        QTest::addColumn<int>("changed");
        // A merge may change texts and insert new IDs but must keep every current entry, in the
        // same order. Otherwise it is refused and counts no signals.
        const Entries before{{10, "a"}, {20, "b"}, {30, "c"}};
        QTest::newRow("same") << before << true << 0 << 0;
        QTest::newRow("texts changed") << Entries{{10, "A"}, {20, "b"}, {30, "C"}} << true << 0 << 2;
        QTest::newRow("added first, between and last")
            << Entries{{5, "x"}, {10, "a"}, {15, "y"}, {20, "B"}, {30, "c"}, {40, "z"}} << true << 3 << 1;
        QTest::newRow("an entry missing") << Entries{{10, "a"}, {30, "c"}} << false << 0 << 0;
        QTest::newRow("order changed") << Entries{{20, "b"}, {10, "a"}, {30, "c"}} << false << 0 << 0;
    }
    void applyMergedChangesAndInsertsRows()
    {
        using Entries = std::vector<tavro::formats::Entry>;
        QFETCH(Entries, merged);
        QFETCH(bool, applied);
        EntryTableModel model;
        model.setDocument(Document(FileKind::Text, {{10, "a"}, {20, "b"}, {30, "c"}}));
        const Document before = model.document();
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

        QCOMPARE(model.applyMerged(Document(FileKind::Text, merged)), applied);

        // A refused merge must leave the document exactly as it was.
        QCOMPARE(model.document(), applied ? Document(FileKind::Text, merged) : before);
        QTEST(int(inserted.size()), "inserted");
        QTEST(int(changed.size()), "changed");
        // No row of the table triggers a modelReset.
        QCOMPARE(reset.size(), 0);
    }
};

QTEST_MAIN(EntryTableModelTest)
#include "tst_EntryTableModel.moc"

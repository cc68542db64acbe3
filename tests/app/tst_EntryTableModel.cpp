/*
 * Checks EntryTableModel over a Document: three columns holding the 1-based row number, the ID and
 * the text decoded from the entry's bytes; which cells are editable by column and file kind; edits
 * through setData, which are checked, converted and announced by cellEdited only on a real change;
 * and inserts, moves and removals reported through the standard row signals. Every test builds its
 * model from the same three-entry document.
 */
#include "app/EntryTableModel.h"

#include <QSignalSpy>
#include <QTest>

using tavro::app::EntryTableModel;
using tavro::formats::Document;
using tavro::formats::FileKind;

namespace {

Document document(FileKind kind)
{
    Document result;
    result.kind = kind;
    // The literal is split so the hex escape does not swallow the "e", which is itself a hex
    // digit; the IDs include -1 and 2147483647, the largest int, and the texts hold bytes above
    // 0x7F that the model must decode.
    result.entries = {{-1, "Gr\xFC\xDF" "e"}, {2147483647, "\x80 5"}, {99999999, "EndOfFile!"}};
    return result;
}

} // namespace

class EntryTableModelTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheEntries_data()
    {
        QTest::addColumn<FileKind>("kind");
        QTest::addColumn<QStringList>("firstRow");
        QTest::addColumn<bool>("idEditable");
        QTest::newRow("text") << FileKind::Text << QStringList({"1", "-1", "Grüße"}) << true;
        // A car index shows no ID, so the ID cell is empty and not editable.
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
        QCOMPARE(model.index(1, 2).data().toString(), QStringLiteral("€ 5"));
        QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("3"));
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        QTEST(bool(model.flags(model.index(0, 1)) & Qt::ItemIsEditable), "idEditable");
        QVERIFY(model.flags(model.index(0, 2)) & Qt::ItemIsEditable);
    }

    void emptyTableHasNoCells()
    {
        EntryTableModel model;
        model.setDocument(document(FileKind::Text));
        model.setHeaderTexts(QStringLiteral("No."), QStringLiteral("ID"), QStringLiteral("Text"));
        // clear drops the document and leaves zero columns as well as zero rows.
        model.clear();
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        QCOMPARE(model.layout(), EntryTableModel::Layout::Empty);
        // The header texts outlive the document, for the next one.
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("ID"));
    }

    void editsConvertThroughTheCodePage_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("edited");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text in the code page") << 2 << QStringLiteral("Œuvre €") << true << true
                                               << QStringLiteral("Œuvre €");
        QTest::newRow("text outside the code page") << 2 << QStringLiteral("Ω") << false << false
                                                    << QStringLiteral("Grüße");
        // Setting the text that is already there is accepted but emits no cellEdited.
        QTest::newRow("unchanged text") << 2 << QStringLiteral("Grüße") << true << false
                                        << QStringLiteral("Grüße");
        QTest::newRow("ID") << 1 << QStringLiteral("42") << true << true << QStringLiteral("42");
        QTest::newRow("ID not a number") << 1 << QStringLiteral("4x") << false << false << QStringLiteral("-1");
        // One past the largest int is rejected, and the ID stays -1.
        QTest::newRow("ID past 32 bits") << 1 << QStringLiteral("2147483648") << false << false
                                         << QStringLiteral("-1");
        QTest::newRow("number column") << 0 << QStringLiteral("9") << false << false << QStringLiteral("1");
    }
    void editsConvertThroughTheCodePage()
    {
        QFETCH(int, column);
        QFETCH(QString, input);
        EntryTableModel model;
        model.setDocument(document(FileKind::Text));
        QSignalSpy edited(&model, &EntryTableModel::cellEdited);
        QTEST(model.setData(model.index(0, column), input), "accepted");
        // cellEdited fires only for an accepted change, so an unchanged value also leaves the spy
        // empty.
        QTEST(!edited.isEmpty(), "edited");
        QTEST(model.index(0, column).data().toString(), "shown");
    }

    void rowChangesAnnounceThemselves()
    {
        EntryTableModel model;
        model.setDocument(document(FileKind::Text));
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);

        model.insertEntry(1, {5, "five"});
        QCOMPARE(inserted.size(), 1);
        // Argument 1 of rowsInserted is the first inserted row.
        QCOMPARE(inserted[0][1].toInt(), 1);
        QCOMPARE(model.entry(1).text, "five");

        // The IDs are now -1, 5, 2147483647, 99999999; moving row 1 to 3 gives -1, 2147483647,
        // 99999999, 5.
        model.moveEntry(1, 3);
        QCOMPARE(moved.size(), 1);
        QCOMPARE(model.entry(3).text, "five");
        QCOMPARE(model.entry(1).id, 2147483647);

        model.removeEntry(0);
        model.removeEntry(7); // no such row
        // Removing row 7 of four does nothing and emits nothing; after row 0 is removed, three
        // rows remain, starting with 2147483647.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.entry(0).id, 2147483647);
    }
};

QTEST_MAIN(EntryTableModelTest)
#include "tst_EntryTableModel.moc"

// The path a file dialog's choice stands for: on POSIX the bytes of the name the dialog
// listed, also where they are not UTF-8 and Qt shows them as U+FFFD.
#include "widgets/FilePath.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class tst_FilePath : public QObject
{
    Q_OBJECT

private slots:
#ifndef _WIN32
    void namesAsListed_data()
    {
        QTest::addColumn<QList<QByteArray>>("files");   // made in a fresh folder
        QTest::addColumn<QByteArray>("chosen");         // as the dialog lists it
        QTest::addColumn<QByteArray>("expected");       // the bytes used

        QTest::newRow("UTF-8 name") << QList<QByteArray>{"caf\xC3\xA9.def"} << QByteArray("caf\xC3\xA9.def")
                                    << QByteArray("caf\xC3\xA9.def");
        QTest::newRow("byte 0xE9 in the name") << QList<QByteArray>{"textdb_\xE9.def"}
                                               << QByteArray("textdb_\xE9.def")
                                               << QByteArray("textdb_\xE9.def");
        QTest::newRow("in a folder of such a name")
            << QList<QByteArray>{"d\xFC/", "d\xFC/t\xE9.def"} << QByteArray("d\xFC/t\xE9.def")
            << QByteArray("d\xFC/t\xE9.def");
        QTest::newRow("a new name in such a folder")
            << QList<QByteArray>{"d\xFC/"} << QByteArray("d\xFC/new.def")
            << QByteArray("d\xFC/new.def");
        // Two names shown alike: no guess, the name as shown, which exists nowhere.
        QTest::newRow("two names shown alike")
            << QList<QByteArray>{"x\xE9.def", "x\xE8.def"} << QByteArray("x\xE9.def")
            << QByteArray("x\xEF\xBF\xBD.def");
        // A name that really is U+FFFD is the one shown as chosen.
        QTest::newRow("the shown name exists")
            << QList<QByteArray>{"y\xE9.def", "y\xEF\xBF\xBD.def"} << QByteArray("y\xE9.def")
            << QByteArray("y\xEF\xBF\xBD.def");
    }

    void namesAsListed()
    {
        QFETCH(QList<QByteArray>, files);
        QFETCH(QByteArray, chosen);
        QFETCH(QByteArray, expected);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const std::string folder = QFile::encodeName(dir.path()).toStdString() + "/";
        for (const QByteArray &file : files) {
            if (file.endsWith('/'))
                QVERIFY(fs::create_directory(folder + file.toStdString()));
            else
                QVERIFY(std::ofstream(folder + file.toStdString()).good());
        }
        const QString shown = QFile::decodeName(QByteArray::fromStdString(folder) + chosen);
        QCOMPARE(QByteArray::fromStdString(tavro::widgets::toFilePath(shown).native()),
                 QByteArray::fromStdString(folder) + expected);
        fs::remove_all(folder);
    }
#endif
};

QTEST_GUILESS_MAIN(tst_FilePath)
#include "tst_FilePath.moc"

// The commands that only read open their files read-only: run by a user who may not write the
// files (as root, the tool runs as the user "nobody"), each works as it does for the owner.
#include "DefinitionBytes.h"
#include "ToolProcess.h"

#include <QFile>
#include <QTest>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using tavro::cli::test::Result;
using tavro::cli::test::runTool;
using tavro::cli::test::ScratchFolder;
using tavro::cli::test::textDatabase;

class ReadOnlyToolTest : public QObject
{
    Q_OBJECT

private:
    ScratchFolder m_folder;

#ifdef Q_OS_UNIX
    // In the child: a user who may not write the files (root writes anything, so root becomes
    // "nobody"; anyone else already may not write a file marked read-only).
    static void becomeReader()
    {
        if (::geteuid() != 0)
            return;
        constexpr uid_t Nobody = 65534;
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(99);
    }
#endif

private slots:
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    void readingCommands_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("output");
        QTest::newRow("info") << QStringList{"info", "de.def"} << 0 << QByteArray("entries: 2");
        QTest::newRow("check") << QStringList{"check", "de.def", "en.def"} << 0 << QByteArray();
        QTest::newRow("dump") << QStringList{"dump", "de.def"} << 0 << QByteArray("\"Optionen\"");
        QTest::newRow("export") << QStringList{"export", "de.def", "--source", "en.def", "--format", "csv"} << 0
                                << QByteArray("1,Options,Optionen");
        QTest::newRow("compare") << QStringList{"compare", "en.def", "de.def"} << 1
                                 << QByteArray("ID 3: missing from");
    }

    void readingCommands()
    {
#ifndef Q_OS_UNIX
        QSKIP("needs a second user or POSIX permissions");
#else
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, output);
        m_folder.place("de.def", textDatabase({{1, "Optionen"}, {2, "Ende"}}));
        m_folder.place("en.def", textDatabase({{1, "Options"}, {2, "End"}, {3, "Quit"}}));
        QVERIFY(::chmod(QFile::encodeName(m_folder.folder()).constData(), 0755) == 0);
        QStringList paths;
        for (const QString &argument : arguments)
            paths << (argument.endsWith(".def") ? m_folder.path(argument) : argument);
        for (const char *name : {"de.def", "en.def"})
            QVERIFY(::chmod(QFile::encodeName(m_folder.path(name)).constData(), 0444) == 0);

        const Result r = runTool(paths, {}, becomeReader);
        QVERIFY2(r.exitCode != 99, "could not become another user");
        QVERIFY2(r.exitCode == exitCode, r.err.constData());
        QVERIFY2(r.err.isEmpty() || exitCode != 0, r.err.constData());
        QVERIFY2(r.out.contains(output), r.out.constData());
#endif
    }
};

QTEST_GUILESS_MAIN(ReadOnlyToolTest)
#include "ReadOnlyToolTest.moc"

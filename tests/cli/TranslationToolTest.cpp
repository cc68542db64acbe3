// End-to-end tests of tavro-def export, merge and compare: each case runs the built executable
// on files written into a fresh temporary folder.
#include "DefinitionBytes.h"
#include "ToolProcess.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <cstdint>

using tavro::cli::test::carFile;
using tavro::cli::test::linesOf;
using tavro::cli::test::readAll;
using tavro::cli::test::Result;
using tavro::cli::test::runTool;
using tavro::cli::test::ScratchFolder;
using tavro::cli::test::textDatabase;

namespace {

using Entries = QList<std::pair<std::int32_t, QByteArray>>;

// Every CSV export starts with these bytes, so each expected CSV begins with Bom.
const QByteArray Bom = "\xEF\xBB\xBF";

// One entry has placeholders, one has a line break, and one has a comma and quotes. ID 3 and ID 5
// exist only in this table.
const Entries English{{1, "Options"}, {2, "%s has %d points"}, {3, "Line one\nLine two"}, {5, "Quit, \"now\""},
                      {99999999, "EndOfFile!"}};
// Lacks IDs 3 and 5 and adds ID 4, so the export must show rows with a source only and rows with a
// target only. ID 4's single-byte text has to come out as UTF-8.
const Entries German{{1, "Optionen"}, {2, "%s hat %d Punkte"}, {4, "Nur deutsch \x84\x93\x81"}, {99999999, "EndOfFile!"}};

// The export of German with English as the source, as CSV with the given separator.
QByteArray germanCsv(char separator = ',')
{
    const QByteArray s(1, separator);
    // Rows are sorted by ID and end in CRLF. ID 3 has no German text, so its Target is empty, and
    // ID 4 has no English text, so its Source is empty. The field with a line break is quoted, and
    // the quotes inside ID 5's field are doubled.
    return Bom + "ID" + s + "Source" + s + "Target\r\n"
           + "1" + s + "Options" + s + "Optionen\r\n"
           + "2" + s + "%s has %d points" + s + "%s hat %d Punkte\r\n"
           + "3" + s + "\"Line one\nLine two\"" + s + "\r\n"
           + "4" + s + s + "Nur deutsch \xE2\x80\x9E\xE2\x80\x9C\xC2\x81\r\n"
           + "5" + s + (separator == ',' ? "\"Quit, \"\"now\"\"\"" : "\"Quit, \"\"now\"\"\"") + s + "\r\n"
           + "99999999" + s + "EndOfFile!" + s + "EndOfFile!\r\n";
}

#ifdef TAVRO_MSGFMT
// gettext's msgfmt of the host; a cross-built test (Windows under Wine) cannot run it, so the
// build leaves TAVRO_MSGFMT undefined there and the PO files go unchecked by msgfmt.
bool msgfmtAccepts(const QString &path, QByteArray &output)
{
    QProcess process;
    // Both streams go into one channel, so output carries msgfmt's diagnostics for the QVERIFY2
    // message.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // --check validates the file, and the compiled catalogue is discarded into /dev/null.
    process.start(QStringLiteral(TAVRO_MSGFMT), {"--check", "-o", "/dev/null", path});
    process.waitForFinished(60000);
    output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}
#endif

} // namespace

// Each slot is one case. cleanup empties the shared folder after each one, so every case sees only
// the files it placed.
class TranslationToolTest : public QObject
{
    Q_OBJECT

private:
    // One temporary folder serves all cases. QTemporaryDir removes it when the test object is
    // destroyed.
    ScratchFolder m_folder;

    QString path(const QString &name) const { return m_folder.path(name); }
    QString place(const QString &name, const QByteArray &bytes) const { return m_folder.place(name, bytes); }
    QStringList filesInFolder() const { return m_folder.files(); }

private slots:
    // The folder is created with the test object. If it is not valid, no case is started.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    // Each case starts in an empty folder.
    void cleanup() { QVERIFY(m_folder.clear()); }

    void toolUsageNamesTheCommands()
    {
        const Result r = runTool({"--help"});
        QCOMPARE(r.exitCode, 0);
        // The leading spaces match the indented command lines of the usage text, not a mention of
        // the word elsewhere.
        for (const char *command : {"  export FILE", "  merge TRANSLATION --to FILE", "  compare SOURCE FILE"})
            QVERIFY2(r.out.contains(command), command);
    }

    // Each row is a command line the tool must reject before touching any file. The named files
    // never exist.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("export no file") << QStringList{"export", "--format", "csv"} << "exactly one FILE";
        QTest::newRow("export two files") << QStringList{"export", "a.def", "b.def", "-o", "x.csv"} << "exactly one FILE";
        QTest::newRow("export stdout no format") << QStringList{"export", "a.def"} << "needs --format";
        QTest::newRow("export unknown extension") << QStringList{"export", "a.def", "-o", "x.txt"} << "cannot tell the format";
        QTest::newRow("export bad format") << QStringList{"export", "a.def", "--format", "xlsx"} << "--format takes csv or po";
        QTest::newRow("export bad separator") << QStringList{"export", "a.def", "-o", "x.csv", "--separator", ":"} << "--separator takes";
        QTest::newRow("export separator with po") << QStringList{"export", "a.def", "-o", "x.po", "--separator", ";"} << "CSV only";
        QTest::newRow("export language with csv") << QStringList{"export", "a.def", "-o", "x.csv", "--language", "de"} << "PO only";
        QTest::newRow("export bad language") << QStringList{"export", "a.def", "-o", "x.po", "--language", "de\"x"} << "--language takes";
        QTest::newRow("export source missing value") << QStringList{"export", "a.def", "-o", "x.po", "--source"} << "--source needs a value";
        QTest::newRow("export json option") << QStringList{"export", "a.def", "--json"} << "unknown option --json";
        QTest::newRow("export format twice") << QStringList{"export", "a.def", "--format", "po", "--format=csv"} << "given twice";
        QTest::newRow("merge no to") << QStringList{"merge", "de.csv"} << "needs --to FILE";
        QTest::newRow("merge empty to") << QStringList{"merge", "de.csv", "--to="} << "needs --to FILE";
        QTest::newRow("merge no translation") << QStringList{"merge", "--to", "a.def"} << "exactly one TRANSLATION";
        QTest::newRow("merge unknown extension") << QStringList{"merge", "de.txt", "--to", "a.def"} << "cannot tell the format";
        QTest::newRow("merge standard input") << QStringList{"merge", "-", "--to", "a.def", "--format", "csv"} << "not standard input";
        QTest::newRow("merge switch with value") << QStringList{"merge", "de.po", "--to", "a.def", "--dry-run=yes"} << "unknown option";
        QTest::newRow("merge dry run twice") << QStringList{"merge", "de.po", "--to", "a.def", "--dry-run", "--dry-run"} << "given twice";
        QTest::newRow("compare one file") << QStringList{"compare", "a.def"} << "SOURCE and FILE";
        QTest::newRow("compare three files") << QStringList{"compare", "a.def", "b.def", "c.def"} << "SOURCE and FILE";
        QTest::newRow("compare to option") << QStringList{"compare", "a.def", "b.def", "--to", "c"} << "unknown option --to";
    }

    // Usage errors exit with 2, which is kept apart from the exit code 1 the refusal tests expect.
    // They write nothing to standard output.
    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // Working in the scratch folder means any relative output such as x.csv would land there,
        // so the final check catches a stray file.
        QVERIFY(QDir::setCurrent(m_folder.folder()));
        const Result r = runTool(arguments);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.startsWith("tavro-def: "), r.err);
        QVERIFY2(r.err.contains(message.toUtf8()), r.err);
        // The usage hint names the subcommand that was given, for example "Usage: tavro-def
        // merge".
        QVERIFY2(r.err.contains("Usage: tavro-def " + arguments.front().toUtf8()), r.err);
        QCOMPARE(filesInFolder(), QStringList());
    }

    // Without -o the CSV goes to standard output, so --format is required. --separator changes the
    // separator of every row, the header included.
    void export_csv_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("comma") << QStringList{"--format", "csv"} << germanCsv(',');
        QTest::newRow("semicolon") << QStringList{"--format=csv", "--separator", ";"} << germanCsv(';');
    }

    void export_csv()
    {
        QFETCH(QStringList, options);
        QFETCH(QByteArray, expected);
        const QString en = place("textdb_en.def", textDatabase(English));
        const QString de = place("textdb_de.def", textDatabase(German));
        const Result r = runTool(QStringList{"export", de, "--source", en} + options);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expected);
    }

    void export_withoutSourceIsATemplate()
    {
        // Rows come out in ID order, with -1 before 7. Only the first of the two ID 7 entries
        // ("b") appears. With no --source, the file's text fills Source and Target stays empty.
        const QString en = place("textdb_en.def", textDatabase({{7, "b"}, {-1, "a"}, {7, "repeat"}}));
        const Result r = runTool({"export", en, "-o", path("en.csv")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(readAll(path("en.csv")), Bom + "ID,Source,Target\r\n-1,a,\r\n7,b,\r\n");
    }

    // The format comes from the output's extension, whatever its case. A .pot output gives a
    // template whose header is marked fuzzy.
    void export_po_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("headerPart");
        // --language fills the Language header; without it the header value is empty, as in the
        // next row.
        QTest::newRow("po") << "de.po" << QStringList{"--language", "de"} << QByteArray("\"Language: de\\n\"");
        QTest::newRow("po uppercase extension") << "DE.PO" << QStringList{} << QByteArray("\"Language: \\n\"");
        QTest::newRow("template") << "textdb.pot" << QStringList{} << QByteArray("#, fuzzy\nmsgid \"\"");
    }

    void export_po()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, headerPart);
        const QString en = place("textdb_en.def", textDatabase(English));
        const QString de = place("textdb_de.def", textDatabase(German));
        const Result r = runTool(QStringList{"export", de, "--source", en, "-o", path(name)} + options);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        const QByteArray po = readAll(path(name));
        QVERIFY2(po.contains(headerPart), po);
        // The project version names the exported file by its file name alone, not its full path.
        QVERIFY(po.contains("\"Project-Id-Version: textdb_de.def\\n\""));
        // ID 4 has no English text, so its msgid holds a placeholder text; in PO an empty msgid
        // would be read as the header entry.
        QVERIFY(po.contains("\nmsgctxt \"4\"\nmsgid \"(no source text)\"\nmsgstr \"Nur deutsch \xE2\x80\x9E\xE2\x80\x9C\xC2\x81\"\n"));
        // ID 5's target is empty because German lacks it, and its quotes are backslash-escaped in
        // the msgid.
        QVERIFY(po.contains("\nmsgctxt \"5\"\nmsgid \"Quit, \\\"now\\\"\"\nmsgstr \"\"\n"));
#ifdef TAVRO_MSGFMT
        QByteArray output;
        QVERIFY2(msgfmtAccepts(path(name), output), output);
#endif
    }

    // file is the exported database, and source the optional --source. A null source means no
    // --source argument is passed.
    void export_refused_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("reason");
        const QByteArray good = textDatabase(English);
        QTest::newRow("car file") << carFile(164, {"Car"}) << QByteArray() << "x.csv" << "is a car index file";
        QTest::newRow("car source") << good << carFile(204, {"Car"}) << "x.csv" << "is a car cyclopedia file";
        QTest::newRow("invalid file") << QByteArray("\0\0\0\0", 4) << QByteArray() << "x.po" << "not a valid text database";
        // A PO string cannot hold the 0x00 byte, so the export refuses it. The CSV case below
        // accepts the same text.
        QTest::newRow("zero byte in po") << textDatabase({{1, QByteArray("a\0b", 3)}}) << QByteArray() << "x.po" << "0x00";
        // The source text is checked as well, because it becomes the msgid.
        QTest::newRow("0x04 in po") << good << textDatabase({{1, "\x04"}}) << "x.po" << "0x04";
    }

    void export_refused()
    {
        QFETCH(QByteArray, file);
        QFETCH(QByteArray, source);
        QFETCH(QString, out);
        QFETCH(QString, reason);
        QStringList arguments{"export", place("file.def", file), "-o", path(out)};
        // QByteArray() is null, while a real source table never is, so only the rows that carry a
        // source add the option.
        if (!source.isNull())
            arguments << "--source" << place("source.def", source);
        const QStringList before = filesInFolder();
        const Result r = runTool(arguments);
        QCOMPARE(r.exitCode, 1);
        // A refusal is one line on standard error, naming the reason and ending with the notice
        // that nothing was created.
        QCOMPARE(linesOf(r.err).size(), 1);
        QVERIFY2(r.err.contains(reason.toUtf8()), r.err);
        QVERIFY2(r.err.endsWith("; nothing was created\n"), r.err);
        // The folder listing is taken after placing the inputs, so any new file, even a partial
        // output, makes this fail.
        QCOMPARE(filesInFolder(), before);
    }

    void export_refusesToWriteOverAnInput()
    {
        const QByteArray english = textDatabase(English);
        const QByteArray german = textDatabase(German);
        const QString en = place("textdb_en.def", english);
        const QString de = place("textdb_de.def", german);
        // Both the exported file and the source are refused as -o targets. The file check below
        // shows neither was truncated.
        for (const QString &out : {de, en}) {
            const Result r = runTool({"export", de, "--source", en, "--format", "csv", "-o", out});
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.err.contains("itself, an input of the export; the file is unchanged"), r.err);
        }
        QCOMPARE(readAll(de), german);
        QCOMPARE(readAll(en), english);
    }

    void export_zeroBytesInCsv()
    {
        const QString file = place("file.def", textDatabase({{1, QByteArray("a\0b", 3)}}));
        const Result r = runTool({"export", file, "--format", "csv"});
        QCOMPARE(r.exitCode, 0);
        // CSV carries the 0x00 byte through unchanged inside the field.
        QCOMPARE(r.out, Bom + "ID,Source,Target\r\n1," + QByteArray("a\0b", 3) + ",\r\n");
    }

    void exportThenMerge_givesTheFileBack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("csv") << "de.csv";
        QTest::newRow("po") << "de.po";
    }

    void exportThenMerge_givesTheFileBack()
    {
        QFETCH(QString, name);
        QByteArray every;
        // Every byte except 0x00 and 0x04, which a PO export refuses. This lets one round trip
        // cover the rest in both formats.
        for (int b = 1; b < 256; ++b) {
            if (b != 4)
                every.append(static_cast<char>(b));
        }
        // German and English share IDs 1, 3 and 8. ID -7 is German only and ID 2 English only, so
        // the export has five rows.
        const QByteArray german = textDatabase({{-7, every}, {1, "\n"}, {3, "x"}, {8, "\r\n%d\n"}});
        const QString en = place("textdb_en.def", textDatabase({{1, "a\n"}, {2, every}, {3, "\n"}, {8, "%s\n"}}));
        const QString de = place("textdb_de.def", german);
        const Result exported = runTool({"export", de, "--source", en, "-o", path(name)});
        QCOMPARE(exported.exitCode, 0);
        // --use-fuzzy is passed because the PO export may mark entries fuzzy; without it some
        // targets would not come back.
        const Result merged = runTool({"merge", path(name), "--to", de, "--use-fuzzy"});
        QCOMPARE(merged.err, QByteArray());
        // All five rows come back unchanged. ID 2's row has an empty target, so it adds nothing to
        // German.
        QCOMPARE(merged.out, QByteArray("0 changed, 0 added, 5 unchanged\n"));
        QCOMPARE(merged.exitCode, 0);
        // The merged file must be byte for byte the file that was exported.
        QCOMPARE(readAll(de), german);
    }

    void merge_outcomes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("translation");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QByteArray>("summary");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArray>("note");

        // The file every row of this table merges into, as written at the start of merge_outcomes.
        const Entries file{{10, "Ten"}, {20, "Twenty"}, {99999999, "EndOfFile!"}};
        // ID 20 changes, ID 10 keeps its text, and ID 15 is added with its UTF-8 target stored as
        // a single byte. ID 30's empty target counts as unchanged, not added. The stored entries
        // are sorted by ID.
        QTest::newRow("csv changed added unchanged")
            << "de.csv" << QByteArray("ID,Source,Target\r\n20,,Zwanzig\r\n10,,Ten\r\n15,,F\xC3\xBC" "nfzehn\r\n30,,\r\n")
            << QStringList{} << QByteArray("1 changed, 1 added, 2 unchanged\n")
            << textDatabase({{10, "Ten"}, {15, "F\xFCnfzehn"}, {20, "Zwanzig"}, {99999999, "EndOfFile!"}}) << QByteArray();
        // Header names match in any case and order, and extra columns are ignored. Semicolons are
        // taken as the separator, and the quoted "a;b" stays one field.
        QTest::newRow("csv columns reordered semicolons")
            << "de.csv" << Bom + "Note;target;id\n;\"a;b\";10\n" << QStringList{}
            << QByteArray("1 changed, 0 added, 0 unchanged\n")
            << textDatabase({{10, "a;b"}, {20, "Twenty"}, {99999999, "EndOfFile!"}}) << QByteArray();
        // The summary is what a real merge would report, with X changing ID 10 and Y adding ID 11,
        // but the file stays as written.
        QTest::newRow("dry run")
            << "de.csv" << QByteArray("ID,Target\n10,X\n11,Y\n") << QStringList{"--dry-run"}
            << QByteArray("1 changed, 1 added, 0 unchanged\n") << textDatabase(file) << QByteArray();
        // The .txt extension alone would be refused, as the usage error row shows; --format csv
        // makes the file readable.
        QTest::newRow("format option")
            << "de.txt" << QByteArray("ID,Target\n10,X\n") << QStringList{"--format", "csv"}
            << QByteArray("1 changed, 0 added, 0 unchanged\n")
            << textDatabase({{10, "X"}, {20, "Twenty"}, {99999999, "EndOfFile!"}}) << QByteArray();
        // ID 10 is marked fuzzy, and ID 30 appears only in "#~" lines, which mark an obsolete
        // entry in PO.
        const QByteArray po = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                              "#, fuzzy\nmsgctxt \"10\"\nmsgid \"Ten\"\nmsgstr \"Zehn\"\n\n"
                              "msgctxt \"20\"\nmsgid \"Twenty\"\nmsgstr \"Zwanzig\"\n\n"
                              "#~ msgctxt \"30\"\n#~ msgid \"Thirty\"\n#~ msgstr \"Drei\xC3\x9Fig\"\n";
        // The fuzzy ID 10 is skipped and reported on standard error, yet the exit code stays 0.
        // The obsolete ID 30 is neither added nor counted.
        QTest::newRow("po fuzzy left out")
            << "de.po" << po << QStringList{} << QByteArray("1 changed, 0 added, 0 unchanged\n")
            << textDatabase({{10, "Ten"}, {20, "Zwanzig"}, {99999999, "EndOfFile!"}})
            << QByteArray("1 fuzzy entry left out (--use-fuzzy takes them)");
        // A leading byte order mark is skipped, and the result is the same as without it.
        QTest::newRow("po byte order mark")
            << "de.po" << Bom + po << QStringList{} << QByteArray("1 changed, 0 added, 0 unchanged\n")
            << textDatabase({{10, "Ten"}, {20, "Zwanzig"}, {99999999, "EndOfFile!"}})
            << QByteArray("1 fuzzy entry left out (--use-fuzzy takes them)");
        // With --use-fuzzy, ID 10 takes "Zehn", so both entries change.
        QTest::newRow("po use fuzzy")
            << "de.po" << po << QStringList{"--use-fuzzy"} << QByteArray("2 changed, 0 added, 0 unchanged\n")
            << textDatabase({{10, "Zehn"}, {20, "Zwanzig"}, {99999999, "EndOfFile!"}}) << QByteArray();
    }

    void merge_outcomes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, translation);
        QFETCH(QStringList, options);
        QFETCH(QByteArray, summary);
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, note);
        const QString de = place("textdb_de.def", textDatabase({{10, "Ten"}, {20, "Twenty"}, {99999999, "EndOfFile!"}}));
        // place writes the translation and returns its path for the command line.
        const Result r = runTool(QStringList{"merge", place(name, translation), "--to", de} + options);
        QCOMPARE(r.out, summary);
        QCOMPARE(r.exitCode, 0);
        // An empty note means standard error must stay silent.
        if (note.isEmpty())
            QCOMPARE(r.err, QByteArray());
        else
            QVERIFY2(r.err.contains(note), r.err);
        QCOMPARE(readAll(de), expected);
        // The merge leaves no backup or temporary file next to its inputs.
        QCOMPARE(filesInFolder(), QStringList({name, "textdb_de.def"}));
    }

    // A translation is read once, so one from a pipe (here standard input) serves in both formats.
    void merge_fromStandardInput_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QByteArray>("translation");
        QTest::newRow("po") << "po"
                            << QByteArray("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                          "msgctxt \"10\"\nmsgid \"Ten\"\nmsgstr \"Zehn\"\n");
        QTest::newRow("csv") << "csv" << QByteArray("ID,Target\n10,Zehn\n");
    }

    void merge_fromStandardInput()
    {
#ifndef Q_OS_UNIX
        // The literal "-" is refused as a translation, so standard input is reached through this
        // path instead.
        QSKIP("/dev/stdin is Unix's");
#endif
        QFETCH(QString, format);
        QFETCH(QByteArray, translation);
        const QString de = place("textdb_de.def", textDatabase({{10, "Ten"}, {20, "Twenty"}}));
        // The translation is sent as the child's standard input, which the tool reads through
        // /dev/stdin.
        const Result r = runTool({"merge", "/dev/stdin", "--format", format, "--to", de}, translation);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.out, QByteArray("1 changed, 0 added, 0 unchanged\n"));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(readAll(de), textDatabase({{10, "Zehn"}, {20, "Twenty"}}));
    }

    void merge_createsANewFile()
    {
        // The rows are unsorted and include a negative ID and one row with an empty target.
        const QString csv = place("de.csv", "ID,Source,Target\r\n5,,five\r\n-3,,minus three\r\n6,,\r\n");
        const Result r = runTool({"merge", csv, "--to", path("new.def")});
        // Two targets are added, and ID 6's empty target counts as unchanged. The new file holds
        // -3 before 5.
        QCOMPARE(r.out, QByteArray("0 changed, 2 added, 1 unchanged\n"));
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(readAll(path("new.def")), textDatabase({{-3, "minus three"}, {5, "five"}}));
    }

    void merge_newFileNeedsATarget()
    {
        const QString csv = place("de.csv", "ID,Source,Target\r\n5,five,\r\n");
        // The only row has a source but an empty target, so a new file would have no entries.
        const Result r = runTool({"merge", csv, "--to", path("new.def")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("no unit has a target"), r.err);
        // The refused merge leaves no file behind, not even an empty one.
        QVERIFY(!QFile::exists(path("new.def")));
    }

    // message is a part of standard error. It names the file at fault and, for content errors, the
    // line.
    void merge_refused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("translation");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("message");

        const QByteArray good = textDatabase({{10, "Ten"}, {20, "Twenty"}});
        QTest::newRow("empty csv") << "de.csv" << QByteArray() << good << "de.csv: the file is empty";
        QTest::newRow("unclosed quote") << "de.csv" << QByteArray("ID,Target\n10,\"x\n20,y\n") << good
                                        << "de.csv: line 2: a quoted field is not closed";
        QTest::newRow("no ID column") << "de.csv" << QByteArray("Key,Target\n10,x\n") << good
                                      << "de.csv: line 1: the header row has no ID column";
        QTest::newRow("no Target column") << "de.csv" << QByteArray("ID,Source\n10,x\n") << good
                                          << "de.csv: line 1: the header row has no Target column";
        QTest::newRow("ID not a number") << "de.csv" << QByteArray("ID,Target\n10,x\n\"1\n2\",y\n") << good
                                         << "de.csv: line 3: the ID \"1\\x0A2\" is not a whole number";
        // The value is out of the std::int32_t range the entries use, so it is not accepted as a
        // whole number.
        QTest::newRow("ID too large") << "de.csv" << QByteArray("ID,Target\n4294967295,x\n") << good
                                      << "de.csv: line 2: the ID \"4294967295\" is not a whole number";
        QTest::newRow("same ID twice") << "de.csv" << QByteArray("ID,Target\n10,x\n20,y\n010,z\n") << good
                                       << "de.csv: line 4: ID 10 comes again (first on line 2)";
        QTest::newRow("outside Windows-1252") << "de.csv" << QByteArray("ID,Target\n10,\xE2\x82\xAC\n20,\xE4\xB8\xAD\n")
                                              << good << "de.csv: line 3: the target holds U+4E2D";
        QTest::newRow("not UTF-8") << "de.csv" << QByteArray("ID,Target\n10,\xE4\n") << good
                                   << "de.csv: line 2: the target is not valid UTF-8";
        QByteArray many = "ID,Target\n";
        // Odd IDs 3, 5, ..., 19997, so none meets good's IDs 10 and 20.
        for (int id = 1; id <= 9998; ++id)
            many += QByteArray::number(id * 2 + 1) + ",t\n";
        QTest::newRow("more than 9999 entries") << "de.csv" << many << good
                                                << "de.csv: line 9999: ID 19997 would be entry 10000";
        QTest::newRow("po no msgctxt") << "de.po" << QByteArray("msgid \"a\"\nmsgstr \"b\"\n") << good
                                       << "de.po: line 1: the entry has no msgctxt";
        QTest::newRow("po syntax") << "de.po" << QByteArray("msgctxt \"1\"\nmsgid \"a\"\nmsgstr b\n") << good
                                   << "de.po: line 3:";
        QTest::newRow("po latin1") << "de.po"
                                   << QByteArray("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n")
                                   << good << "de.po: line 1: the file is in ISO-8859-1, not UTF-8; save it as UTF-8";
        QTest::newRow("po escaped zero byte") << "de.po" << QByteArray("msgctxt \"10\"\nmsgid \"Ten\"\nmsgstr \"\\0def\"\n")
                                              << good << "de.po: line 3: a string holds a 0x00 byte (\\0)";
        QTest::newRow("po other domain")
            << "de.po" << QByteArray("msgctxt \"10\"\nmsgid \"Ten\"\nmsgstr \"Zehn\"\n\ndomain \"other\"\nmsgctxt \"20\"\nmsgid \"T\"\nmsgstr \"Z\"\n")
            << good << "de.po: line 5: domain \"other\": only the default domain is read";
        // The explicit length keeps the zero bytes of the UTF-16 text.
        QTest::newRow("csv in UTF-16") << "de.csv" << QByteArray("\xFF\xFEI\0D\0,\0T\0", 10) << good
                                       << "de.csv: the file is in UTF-16 (little-endian, with a byte order mark), not UTF-8; save it as UTF-8";
        // No file is placed for this row, so the path names nothing.
        QTest::newRow("translation missing") << "absent.csv" << QByteArray() << good << "absent.csv: cannot be read";
        QTest::newRow("car file") << "de.csv" << QByteArray("ID,Target\n1,x\n") << carFile(168, {"Car"})
                                  << "textdb_de.def: is a car index file";
        QTest::newRow("invalid file") << "de.csv" << QByteArray("ID,Target\n1,x\n") << QByteArray("\xFF\xFF\xFF\xFF", 4)
                                      << "textdb_de.def: not a valid text database";
    }

    void merge_refused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, translation);
        QFETCH(QByteArray, file);
        QFETCH(QString, message);
        // Skipped for the absent row, so its translation path does not exist.
        if (name != QLatin1String("absent.csv"))
            place(name, translation);
        const QString de = place("textdb_de.def", file);
        const QStringList before = filesInFolder();
        // A dry run must refuse in exactly the same way, so both runs are checked against the same
        // untouched files.
        for (const QStringList &extra : {QStringList{}, QStringList{"--dry-run"}}) {
            const Result r = runTool(QStringList{"merge", path(name), "--to", de} + extra);
            QCOMPARE(r.exitCode, 1);
            QCOMPARE(r.out, QByteArray());
            QVERIFY2(r.err.startsWith("tavro-def: "), r.err);
            QVERIFY2(r.err.contains(message.toUtf8()), r.err);
            QVERIFY2(r.err.endsWith("; the file is unchanged\n"), r.err);
            QCOMPARE(readAll(de), file);
            QCOMPARE(filesInFolder(), before);
        }
    }

    void merge_unchangedFileIsNotRewritten()
    {
        // A file the editor would write otherwise (a nonzero reserved word) stays as it is.
        QByteArray odd = textDatabase({{1, "a"}});
        odd[4] = 'R';
        const QString de = place("textdb_de.def", odd);
        // Both rows match the file: ID 1 keeps "a", and ID 2's empty target adds nothing, so there
        // is nothing to write.
        const Result r = runTool({"merge", place("de.csv", "ID,Target\n1,a\n2,\n"), "--to", de});
        QCOMPARE(r.out, QByteArray("0 changed, 0 added, 2 unchanged\n"));
        // Comparing the bytes shows the file was not rewritten, so the changed byte survives.
        QCOMPARE(readAll(de), odd);
    }

    void compare_findings()
    {
        // ID 9 is only in English and ID 11 only in German. IDs 4 and 6 have the same text in both
        // files.
        const QString en = place("textdb_en.def", textDatabase({{9, "gone"}, {1, "Options"}, {2, "%s has %d points"},
                                                                {3, "One\nTwo"}, {4, "1234"}, {6, "Ready\x85"}}));
        const QString de = place("textdb_de.def", textDatabase({{1, "Options"}, {2, "%s hat %s Punkte"}, {3, "Eins Zwei"},
                                                                {4, "1234"}, {6, "Ready\x85"}, {11, "extra"}}));
        const Result r = runTool({"compare", en, de});
        QCOMPARE(r.err, QByteArray());
        // Findings make compare exit with 1, even though it ran without error.
        QCOMPARE(r.exitCode, 1);
        const QByteArray enName = en.toUtf8();
        const QByteArray deName = de.toUtf8();
        // Reports come in groups: missing, extra, identical, placeholders, line breaks, then the
        // totals. ID 4's identical "1234" is not reported, so the identical count stays 2. Text is
        // printed as UTF-8, so ID 6's stored byte appears as three bytes.
        QCOMPARE(linesOf(r.out), (QList<QByteArray>{
                                     "ID 9: missing from " + deName,
                                     "ID 11: not in " + enName,
                                     "ID 1: the same text in both (untranslated?): Options",
                                     "ID 6: the same text in both (untranslated?): Ready\xE2\x80\xA6",
                                     "ID 2: placeholders differ: %s %d in " + enName + ", %s %s in " + deName,
                                     "ID 3: line breaks differ: 1 in " + enName + ", 0 in " + deName,
                                     "1 missing, 1 extra, 2 identical, 1 with other placeholders, 1 with other line breaks",
                                 }));

        const Result json = runTool({"compare", en, de, "--json"});
        QCOMPARE(json.exitCode, 1);
        QJsonParseError error;
        const QJsonObject object = QJsonDocument::fromJson(json.out, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        // The source value is the path exactly as given on the command line.
        QCOMPARE(object["source"].toString(), en);
        QCOMPARE(object["missing"].toArray(), QJsonArray({9}));
        QCOMPARE(object["extra"].toArray(), QJsonArray({11}));
        QCOMPARE(object["identical"].toArray().size(), 2);
        QCOMPARE(object["identical"].toArray()[1].toObject()["text"].toString(), QString::fromUtf8("Ready\xE2\x80\xA6"));
        // "file" holds the placeholders found in the German text, in order.
        QCOMPARE(object["placeholders"].toArray()[0].toObject()["file"].toArray(), QJsonArray({"%s", "%s"}));
        QCOMPARE(object["lineBreaks"].toArray()[0].toObject()["source"].toInt(), 1);
        // 1 missing + 1 extra + 2 identical + 1 placeholders + 1 line breaks = 6.
        QCOMPARE(object["findings"].toInt(), 6);
    }

    void compare_nothingToReport()
    {
        // Every entry is translated or all digits, with matching placeholders and line breaks, so
        // nothing is reported.
        const QString en = place("textdb_en.def", textDatabase({{1, "Yes"}, {2, "%d km\n"}, {3, "42"}}));
        const QString de = place("textdb_de.def", textDatabase({{1, "Ja"}, {2, "%d Kilometer\n"}, {3, "42"}}));
        const Result r = runTool({"compare", en, de});
        QCOMPARE(r.out, QByteArray("0 missing, 0 extra, 0 identical, 0 with other placeholders, 0 with other line breaks\n"));
        // With no findings compare exits with 0, in text and JSON alike.
        QCOMPARE(r.exitCode, 0);
        const Result json = runTool({"compare", en, de, "--json"});
        QCOMPARE(json.exitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(json.out).object()["findings"].toInt(), 0);
    }

    void compare_refusesACarFile()
    {
        const QString en = place("textdb_en.def", textDatabase({{1, "Yes"}}));
        const QString car = place("carindex.def", carFile(164, {"Car"}));
        // A car file is refused even in the FILE position of compare, and nothing goes to standard
        // output.
        const Result r = runTool({"compare", en, car});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.contains("is a car index file"), r.err);
    }
};

// Builds a main with a QCoreApplication, which is enough because the tests use no GUI.
QTEST_GUILESS_MAIN(TranslationToolTest)
#include "TranslationToolTest.moc"

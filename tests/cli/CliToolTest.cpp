// End-to-end tests of tavro-def: every case runs the built executable as a separate process
// on files written into a fresh temporary folder.
#include "DefinitionBytes.h"
#include "ToolProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using tavro::cli::test::carFile;
using tavro::cli::test::carNameOffset;
using tavro::cli::test::linesOf;
using tavro::cli::test::readAll;
using tavro::cli::test::Result;
using tavro::cli::test::runTool;
using tavro::cli::test::ScratchFolder;
using tavro::cli::test::textDatabase;
using tavro::cli::test::toolPath;
using tavro::cli::test::writeAll;

namespace {

// Builds a compact text document with each pair as one entry object, in the given order. The ids
// are qint64 so that rows can carry values such as INT_MIN and INT_MAX exactly; the tool, not this
// helper, decides which ids are allowed.
QByteArray textDocumentJson(const QList<std::pair<qint64, QString>> &entries)
{
    QJsonArray array;
    for (const auto &[id, text] : entries)
        array.append(QJsonObject{{"id", id}, {"text", text}});
    return QJsonDocument(QJsonObject{{"kind", "text"}, {"entries", array}})
        .toJson(QJsonDocument::Compact);
}

// Car entries carry only a "text" key and no "id". The kind is passed in so that a row can pair a
// document of one kind with a file of the other.
QByteArray carDocumentJson(const QString &kind, const QStringList &names)
{
    QJsonArray array;
    for (const QString &name : names)
        array.append(QJsonObject{{"text", name}});
    return QJsonDocument(QJsonObject{{"kind", kind}, {"entries", array}})
        .toJson(QJsonDocument::Compact);
}

// Strides up to 168 belong to car index files and larger ones to car cyclopedias. With the Strides
// list, 164 and 168 give "carindex", and 200 and 204 give "carcyclopedia".
QString kindOfStride(int stride)
{
    return stride <= 168 ? QStringLiteral("carindex") : QStringLiteral("carcyclopedia");
}

// A string of Windows-1252 bytes as the characters dump gives them.
QString fromCp1252(const QByteArray &bytes)
{
    // Characters for the bytes 0x80 to 0x9F, indexed by the byte minus 0x80. Only this range is
    // looked up; every other byte is taken as the code point of the same value.
    static const char16_t high[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text;
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes below 0x80 and from 0xA0 up map to the character with the same number; for
        // example, 0xFF becomes U+00FF, as the check in dump_text expects.
        text += (b >= 0x80 && b < 0xA0) ? QChar(high[b - 0x80]) : QChar(b);
    }
    return text;
}

// All 256 byte values in ascending order, NUL and the high bytes included, so that a round trip
// has to carry each of them.
QByteArray everyByte()
{
    QByteArray bytes;
    for (int b = 0; b < 256; ++b)
        bytes.append(static_cast<char>(b));
    return bytes;
}

// Two strides for each car kind, one on each side of the 168 bound in kindOfStride, so that every
// car test runs against both kinds.
const QList<int> Strides{164, 168, 200, 204};

#ifdef Q_OS_UNIX
// Runs tavro-def with arguments that are any bytes: QProcess passes only UTF-8, so a shell
// puts each argument together from octal escapes.
Result runToolWithBytes(const QList<QByteArray> &arguments, const std::function<void()> &childSetup = {})
{
    // "exec" replaces the shell with the tool, so the exit code and output are the tool's own. The
    // tool's path reaches the script as $0 through the argument after the script in setArguments.
    QByteArray script = "exec \"$0\"";
    for (const QByteArray &argument : arguments) {
        script += " \"$(printf '";
        for (const char c : argument)
            script += '\\' + QByteArray::number(static_cast<unsigned char>(c), 8).rightJustified(3, '0');
        script += "')\"";
    }
    QProcess process;
    process.setProgram(QStringLiteral("/bin/sh"));
    // The script holds only ASCII once every argument byte is escaped, so the Latin-1 conversion
    // keeps it exactly.
    process.setArguments({"-c", QString::fromLatin1(script), toolPath()});
    // The modifier runs in the forked child before sh starts. Resource limits and signal settings
    // made there carry through the exec into the tool.
    if (childSetup)
        process.setChildProcessModifier(childSetup);
    process.start();
    // qFatal stops the whole test run rather than failing just this case, because the process
    // could not be run at all.
    if (!process.waitForStarted(30000))
        qFatal("sh did not start: %s", qPrintable(process.errorString()));
    // Standard input is closed at once, so a tool that reads "-" sees the end of the input instead
    // of waiting for more.
    process.closeWriteChannel();
    // A timeout, or an end by a signal or a crash, is fatal here. Tests that use this helper
    // therefore only ever see a normal exit code.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        qFatal("tavro-def did not finish normally");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

// Files by their names as bytes, which QFile cannot reach when they are not UTF-8.
std::filesystem::path bytePath(const QByteArray &bytes)
{
    // On POSIX, a path built from a std::string keeps its bytes as they are, with no encoding
    // conversion. This lets names that are not UTF-8 be created and read.
    return std::filesystem::path(bytes.toStdString());
}

void writeBytes(const QByteArray &path, const QByteArray &bytes)
{
    // Truncation replaces whatever the file held before, so the file holds exactly the bytes
    // written.
    std::ofstream out(bytePath(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.constData(), bytes.size());
    // The stream's state after the flush reports a failure to open as well as a failure to write.
    if (!out.flush())
        qFatal("cannot write %s", path.constData());
}

QByteArray readBytes(const QByteArray &path)
{
    std::ifstream in(bytePath(path), std::ios::binary);
    // The null array marks a missing file apart from the bytes of any file, so a comparison
    // against an expected database fails when the file is absent.
    if (!in)
        return QByteArray(); // null: no such file
    // Binary mode together with istreambuf_iterator reads every byte unchanged, NUL and CR
    // included.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// The names in a folder, as bytes, sorted.
QList<QByteArray> namesIn(const QString &folder)
{
    QList<QByteArray> names;
    // filename().string() gives the native bytes on POSIX, so names that are not UTF-8 are listed
    // exactly. Sorting makes the result independent of the order in which the directory lists its
    // entries.
    for (const auto &entry : std::filesystem::directory_iterator(folder.toStdString()))
        names << QByteArray::fromStdString(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Sets both the soft and the hard limit, so the limited process cannot raise its own limit again.
// It is called only from a child process modifier, so the test process keeps its address space.
void limitAddressSpace(rlim_t bytes)
{
    const rlimit limit{bytes, bytes};
    setrlimit(RLIMIT_AS, &limit);
}
#endif

} // namespace

// QtTest class: each private slot is one test, and a slot named with "_data" supplies the rows for
// the slot of the same name without the suffix. All cases share m_folder, which cleanup empties
// after each case.
class CliToolTest : public QObject
{
    Q_OBJECT

private:
    // One scratch folder for the whole run. Every file a case writes, and every target the tool
    // writes, lies inside it.
    ScratchFolder m_folder;

    // path only names a file in the folder and creates nothing. place writes the bytes there and
    // returns the same full path, which the tests then pass to the tool.
    QString path(const QString &name) const { return m_folder.path(name); }
    QString place(const QString &name, const QByteArray &bytes) const { return m_folder.place(name, bytes); }

    // Backup copies and temporary files a save left behind, links and folders included.
    QStringList leftoverBackups() const
    {
        // "*mte" matches backup names such as "textdb.mte", which import_failedWrite makes on
        // purpose. The filters include hidden and system entries and broken links, so nothing left
        // behind escapes the check. An empty list means a save cleaned up after itself.
        return QDir(m_folder.folder())
            .entryList({"*mte", "*.tmp"}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Files the editor refuses, by name; a null array stands for a file that does not exist.
    static void addRefusedFiles()
    {
        // Shared by info_refused, check_oneBad and dump_refused. Only check_oneBad fetches the
        // reason column and looks for it in the message.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");

        // The first four bytes of a text database hold the entry count as a little-endian integer.
        // With one entry the count reads 1, so clearing byte 0 alone makes it 0.
        QByteArray countZero = textDatabase({{1, "a"}});
        countZero[0] = 0;
        QByteArray countMinusOne = textDatabase({{1, "a"}});
        // Four 0xFF bytes read as -1 in a signed 32-bit count.
        countMinusOne.replace(0, 4, QByteArray(4, '\xFF'));
        QByteArray count10000 = textDatabase({{1, "a"}});
        // 0x10, 0x27 is 0x2710, which is 10000, one more than the 9999 entries import_text_data
        // still accepts.
        count10000.replace(0, 4, QByteArray("\x10\x27\0\0", 4));
        QByteArray startsDescending = textDatabase({{1, "abc"}, {2, "de"}, {3, "f"}});
        // Offset 8 * 2 + 4 = 20 is overwritten with 40, giving the effect the trailing comment
        // states.
        startsDescending[8 * 2 + 4] = 40; // entry 2 starts after entry 3
        // Twelve bytes in all, whose leading count asks for 5 entries while only 8 bytes follow
        // it.
        QByteArray slotPastEnd = QByteArray("\x05\0\0\0\0\0\0\0\x01\0\0\0", 12);

        // A null array makes placeRefused return a path without creating anything there.
        QTest::newRow("missing file") << QByteArray() << "cannot be opened";
        // An empty but non-null array, so a file of zero bytes is really created.
        QTest::newRow("empty file") << QByteArray("") << "text database";
        QTest::newRow("text count 0") << countZero << "entry count";
        QTest::newRow("text count -1") << countMinusOne << "entry count";
        QTest::newRow("text count 10000") << count10000 << "entry count";
        QTest::newRow("text starts descend") << startsDescending << "text database";
        QTest::newRow("text slot past end") << slotPastEnd << "text database";
        // 102 strides give 100 records, 410 bytes at stride 164 give 0.
        QTest::newRow("carindex 100 records")
            << carFile(164, QList<QByteArray>(100, "x")) << "car records";
        QTest::newRow("carindex 0 records") << carFile(164, {"x"}).left(410) << "car records";
        // 100 records are refused at stride 204 as well, while check_everyKind accepts 99 at that
        // stride. The record bound therefore does not depend on the stride.
        QTest::newRow("carcyclopedia 100 records")
            << carFile(204, QList<QByteArray>(100, "x")) << "car records";
    }

    // Writes the bytes unless they are null, so the same refusal rows can stand for a missing
    // file.
    QString placeRefused(const QByteArray &bytes, const QString &name) const
    {
        if (bytes.isNull())
            return path(name);
        return place(name, bytes);
    }

private slots:
    // Stops every case from running if the temporary folder could not be made.
    void initTestCase() { QVERIFY(m_folder.isValid()); }

    // Each case starts in an empty folder.
    void cleanup() { QVERIFY(m_folder.clear()); }

    // The expected text follows the "file:" line. Sizes come from the generated bytes, so they
    // follow whatever the builders produce. Only car files print a stride line.
    void info_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected"); // after the "file:" line

        // Ids -1 and INT_MAX, and an empty text, must still count as three entries.
        const QByteArray text = textDatabase({{7, "one"}, {-1, ""}, {INT_MAX, "three"}});
        QTest::newRow("text") << text
                              << "kind: text\nentries: 3\nsize: " + QByteArray::number(text.size())
                                     + "\n";
        for (const int stride : Strides) {
            const QByteArray car = carFile(stride, {"A", "B", "C", "D", "E"});
            QTest::addRow("%s stride %d", qPrintable(kindOfStride(stride)), stride)
                << car
                << "kind: " + kindOfStride(stride).toLatin1() + "\nentries: 5\nstride: "
                       + QByteArray::number(stride) + "\nsize: " + QByteArray::number(car.size())
                       + "\n";
        }
    }

    // The "file:" line repeats the argument exactly as given, encoded as UTF-8, and a successful
    // run writes nothing to standard error.
    void info()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        const QString file = place("some.def", bytes);
        const Result r = runTool({"info", file});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, "file: " + file.toUtf8() + "\n" + expected);
    }

    void info_refused_data() { addRefusedFiles(); }

    // A refused file gives exit code 1, no output, and one error line that names the file.
    void info_refused()
    {
        QFETCH(QByteArray, bytes);
        const QString file = placeRefused(bytes, "bad.def");
        const Result r = runTool({"info", file});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(linesOf(r.err).size(), 1);
        QVERIFY(r.err.contains(file.toUtf8()));
    }

    // All four kinds in one call. The 99 records at stride 204 are the most that pass, since
    // addRefusedFiles refuses 100.
    void check_everyKind()
    {
        const QStringList files{
            place("textdb_en.def", textDatabase({{1, "a"}})),
            place("carindex.def", carFile(164, {"Car"})),
            place("carindex2.def", carFile(168, {"Car", "Van"})),
            place("carcyclopedia.def", carFile(200, {"Car"})),
            place("carcyclopedia2.def", carFile(204, QList<QByteArray>(99, "Bus")))};
        const Result r = runTool(QStringList{"check"} + files);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
    }

    void check_oneBad_data() { addRefusedFiles(); }

    // The bad file sits between two good ones, yet only one line comes out. That line names the
    // bad file and the reason, and the good files never appear on standard error.
    void check_oneBad()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString good1 = place("good1.def", textDatabase({{1, "a"}, {2, "b"}}));
        const QString bad = placeRefused(bytes, "bad.def");
        const QString good2 = place("good2.def", carFile(168, {"Car"}));
        const Result r = runTool({"check", good1, bad, good2});
        QCOMPARE(r.exitCode, 1);
        const QList<QByteArray> lines = linesOf(r.err);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(bad.toUtf8()), lines[0]);
        QVERIFY2(lines[0].contains(reason.toUtf8()), lines[0]);
        QVERIFY(!r.err.contains(good1.toUtf8()));
        QVERIFY(!r.err.contains(good2.toUtf8()));
    }

#ifdef Q_OS_UNIX
    // info and check take a file's count and table, never its texts: a sparse file of
    // 2 GiB - 1 bytes is checked within an address space far smaller than the file.
    void info_hugeFile_data()
    {
        // head is written at the start of the file before it is stretched. said is searched for in
        // standard output and standard error together.
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("said");
        // One entry whose text runs to the end of the file.
        QTest::newRow("one huge text") << textDatabase({{1, "a"}}) << 0 << QByteArray("entries: 1\n");
        // The count alone is enough to refuse this file, however large the rest of it is.
        QTest::newRow("count 10000") << textDatabase({{1, "a"}}).replace(0, 4, QByteArray("\x10\x27\0\0", 4))
                                     << 1 << QByteArray("not a valid");
    }

    // Runs both info and check on a 2147483647-byte file under a memory limit that is far smaller
    // than that.
    void info_hugeFile()
    {
        QFETCH(QByteArray, head);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, said);
        const QString file = place("huge.def", head);
        // The resize adds a hole on file systems that support sparse files. Where it fails, the
        // case is skipped instead of failing.
        if (!QFile::resize(file, qint64(INT_MAX)))
            QSKIP("cannot make a sparse file here");
        // The limit is applied in the child process only. 512u << 20 is 536870912 bytes, 512 MiB,
        // a quarter of the file, so the file's texts cannot all be held in memory.
        const auto limit = [] {
            const rlimit memory{512u << 20, 512u << 20};
            setrlimit(RLIMIT_AS, &memory);
        };
        // The third argument of runTool is the child setup; the empty second argument leaves
        // standard input without data.
        const Result info = runTool({"info", file}, {}, limit);
        QCOMPARE(info.exitCode, exitCode);
        // A success prints on standard output and a refusal prints on standard error, so both are
        // searched.
        QVERIFY2((info.out + info.err).contains(said), info.out + info.err);
        // check prints nothing worth matching here, so only its exit code is compared.
        const Result check = runTool({"check", file}, {}, limit);
        QCOMPARE(check.exitCode, exitCode);
    }
#endif

    // Two bad files around a good one give two lines, in argument order. Checking goes on after
    // the first failure, and the good file gets no line.
    void check_reportsEveryBadFile()
    {
        const QString bad1 = place("bad1.def", QByteArray(""));
        const QString good = place("good.def", textDatabase({{1, "a"}}));
        const QString bad2 = path("missing.def");
        const Result r = runTool({"check", bad1, good, bad2});
        QCOMPARE(r.exitCode, 1);
        const QList<QByteArray> lines = linesOf(r.err);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].contains(bad1.toUtf8()));
        QVERIFY(lines[1].contains(bad2.toUtf8()));
    }

    // The texts cover quote and backslash escapes, a tab, an empty text, an embedded NUL and high
    // bytes, with ids at both 32-bit extremes.
    void dump_text()
    {
        const QList<std::pair<std::int32_t, QByteArray>> entries{
            {INT_MIN, "quote \" backslash \\ tab \t"},
            {-1, ""},
            {0, QByteArray("a\0b", 3)},
            {INT_MAX, "\x80\x81\x8D\x8F\x90\x9D\x9F\xA0\xFF"}};
        const QString file = place("textdb.def", textDatabase(entries));
        const Result r = runTool({"dump", file});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        // The raw output has to begin with "kind" and then "entries", with no spaces. A parsed
        // QJsonObject would lose this key order.
        QVERIFY2(r.out.startsWith(R"({"kind":"text","entries":[)"), r.out.left(40));
        QVERIFY(r.out.contains(R"(a\u0000b)"));

        QJsonParseError error{};
        const QJsonDocument json = QJsonDocument::fromJson(r.out, &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        const QJsonObject root = json.object();
        // keys() returns the names sorted, so this checks that exactly the keys "entries" and
        // "kind" are present.
        QCOMPARE(root.keys(), QStringList({"entries", "kind"}));
        const QJsonArray array = root.value("entries").toArray();
        QCOMPARE(array.size(), entries.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QJsonObject entry = array[i].toObject();
            QCOMPARE(entry.keys(), QStringList({"id", "text"}));
            // toInteger keeps INT_MIN and INT_MAX exact for the comparison with the 32-bit ids.
            QCOMPARE(entry.value("id").toInteger(), entries[i].first);
            QCOMPARE(entry.value("text").toString(), fromCp1252(entries[i].second));
        }
        // Spells out the last text directly, so the expectation does not rest only on the
        // fromCp1252 helper.
        QCOMPARE(array[3].toObject().value("text").toString(),
                 QString::fromUtf8("€\u0081\u008D\u008F\u0090\u009DŸ\u00A0ÿ"));
    }

    void dump_car_data()
    {
        QTest::addColumn<int>("stride");
        for (const int stride : Strides)
            QTest::addRow("stride %d", stride) << stride;
    }

    void dump_car()
    {
        QFETCH(int, stride);
        const QByteArray full32("ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
        const QString file = place("car.def", carFile(stride, {"Tavro GT", QByteArray("AB\0C", 4),
                                                               "", full32, "\xC4\x80"}));
        const Result r = runTool({"dump", file});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        // A car dump puts the stride between kind and entries, which a text dump does not.
        const QByteArray head = "{\"kind\":\"" + kindOfStride(stride).toLatin1()
                                + "\",\"stride\":" + QByteArray::number(stride)
                                + R"(,"entries":[)";
        QVERIFY2(r.out.startsWith(head), r.out.left(60));

        const QJsonObject root = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(root.value("stride").toInt(), stride);
        QStringList names;
        for (const QJsonValue &entry : root.value("entries").toArray()) {
            // Car entries carry only "text"; a record has no id to dump.
            QCOMPARE(entry.toObject().keys(), QStringList{"text"});
            names << entry.toObject().value("text").toString();
        }
        QCOMPARE(names, QStringList({"Tavro GT", QString::fromUtf8("AB\0C", 4), "",
                                     QString::fromLatin1(full32), QString::fromUtf8("Ä€")}));
    }

    void dump_refused_data() { addRefusedFiles(); }

    // Checks the same as info_refused, for the dump command.
    void dump_refused()
    {
        QFETCH(QByteArray, bytes);
        const QString file = placeRefused(bytes, "bad.def");
        const Result r = runTool({"dump", file});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(r.out, QByteArray());
        QCOMPARE(linesOf(r.err).size(), 1);
        QVERIFY(r.err.contains(file.toUtf8()));
    }

    // Every byte, the same bytes reversed, an empty text and three NULs must survive a dump
    // followed by an import, with the result byte for byte equal to the original.
    void roundTrip_everyByte()
    {
        QByteArray reversed = everyByte();
        std::reverse(reversed.begin(), reversed.end());
        const QByteArray original = textDatabase({{INT_MIN, everyByte()},
                                                  {0, ""},
                                                  {-1, reversed},
                                                  {INT_MAX, QByteArray(3, '\0')}});
        const QString file = place("textdb_xx.def", original);
        const Result dumped = runTool({"dump", file});
        QCOMPARE(dumped.exitCode, 0);

        // Through a JSON file into a new path, and through standard input over the original.
        const QString json = place("dump.json", dumped.out);
        const QString copy = path("copy.def");
        // Imports with "--to" as a separate argument into a path that does not exist yet.
        const Result imported = runTool({"import", json, "--to", copy});
        QCOMPARE(imported.err, QByteArray());
        QCOMPARE(imported.exitCode, 0);
        QCOMPARE(readAll(copy), original);

        // The original file is overwritten first, so matching it afterwards can only come from the
        // import.
        writeAll(file, textDatabase({{5, "something else entirely"}}));
        // Tests the joined "--to=" form, with "-" reading the JSON from the bytes that runTool
        // feeds to standard input.
        const Result piped = runTool({"import", "-", "--to=" + file}, dumped.out);
        QCOMPARE(piped.err, QByteArray());
        QCOMPARE(piped.exitCode, 0);
        QCOMPARE(readAll(file), original);
        QCOMPARE(leftoverBackups(), QStringList());
    }

    void import_text_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("expected");

        // Characters in the document map back to the bytes in the expected column, the inverse of
        // the mapping that dump_text checks.
        QTest::newRow("extreme ids and undefined bytes")
            << textDocumentJson({{INT_MIN, QString::fromUtf8("€\u0081")},
                                 {INT_MAX, ""},
                                 {-1, QString::fromUtf8("ÿŸ")}})
            << textDatabase({{INT_MIN, "\x80\x81"}, {INT_MAX, ""}, {-1, "\xFF\x9F"}});
        // An id written as 12.0 is accepted because its value is a whole number; 1.5 is refused in
        // import_text_refused_data.
        QTest::newRow("integral id written as a decimal")
            << QByteArray(R"({"kind":"text","entries":[{"id":12.0,"text":"x"}]})")
            << textDatabase({{12, "x"}});
        // Duplicate ids and descending ids are written as given, not sorted or merged.
        QTest::newRow("ids kept in document order")
            << textDocumentJson({{9, "b"}, {3, "a"}, {9, "c"}})
            << textDatabase({{9, "b"}, {3, "a"}, {9, "c"}});

        // 9999 entries with ids 0 to 9998 and decimal texts. This is the largest count accepted,
        // since 10000 is refused.
        QList<std::pair<qint64, QString>> most;
        QList<std::pair<std::int32_t, QByteArray>> mostBytes;
        for (int i = 0; i < 9999; ++i) {
            most.append({i, QString::number(i)});
            mostBytes.append({i, QByteArray::number(i)});
        }
        QTest::newRow("9999 entries") << textDocumentJson(most) << textDatabase(mostBytes);
    }

    // Each row runs twice: once with no file at the target, and once over an existing file.
    void import_text()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, expected);
        const QString input = place("in.json", json);
        // A new file, and an existing longer one that is replaced whole.
        for (const bool exists : {false, true}) {
            const QString target = path("textdb.def");
            if (exists)
                writeAll(target, QByteArray(200000, 'z'));
            else
                QFile::remove(target);
            const Result r = runTool({"import", input, "--to", target});
            QCOMPARE(r.err, QByteArray());
            QCOMPARE(r.exitCode, 0);
            // A successful import prints nothing on standard output.
            QCOMPARE(r.out, QByteArray());
            QCOMPARE(readAll(target), expected);
            QCOMPARE(leftoverBackups(), QStringList());
        }
    }

    void import_text_refused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QStringList>("fragments"); // each must be in the message

        QList<std::pair<qint64, QString>> tooMany;
        for (int i = 0; i < 10000; ++i)
            tooMany.append({i, "t"});
        // Puts one valid entry first, so the bad entry is always reported as entries[1], counting
        // from 0.
        const auto one = [](const char *entry) {
            return QByteArray(R"({"kind":"text","entries":[{"id":1,"text":"ok"},)") + entry
                   + "]}";
        };

        // The message must give the allowed range and the count that was found.
        QTest::newRow("no entries") << QByteArray(R"({"kind":"text","entries":[]})")
                                    << QStringList{"1 to 9999", "has 0"};
        QTest::newRow("10000 entries") << textDocumentJson(tooMany) << QStringList{"10000"};
        // 2147483648 is INT_MAX + 1, and -2147483649 is INT_MIN - 1; each falls just outside the
        // 32-bit range.
        QTest::newRow("id 2147483648") << one(R"({"id":2147483648,"text":"x"})")
                                       << QStringList{"entries[1]", "2147483648", "32-bit"};
        QTest::newRow("id -2147483649") << one(R"({"id":-2147483649,"text":"x"})")
                                        << QStringList{"entries[1]", "-2147483649"};
        QTest::newRow("id 1e300") << one(R"({"id":1e300,"text":"x"})")
                                  << QStringList{"entries[1]", "32-bit"};
        QTest::newRow("id 1.5") << one(R"({"id":1.5,"text":"x"})")
                                << QStringList{"entries[1]", "not an integer"};
        QTest::newRow("id as string") << one(R"({"id":"7","text":"x"})")
                                      << QStringList{"entries[1]", "not an integer"};
        QTest::newRow("id null") << one(R"({"id":null,"text":"x"})")
                                 << QStringList{"entries[1]", "not an integer"};
        QTest::newRow("id missing") << one(R"({"text":"x"})")
                                    << QStringList{"entries[1]", "\"id\""};
        QTest::newRow("text missing") << one(R"({"id":2})")
                                      << QStringList{"entries[1]", "\"text\""};
        QTest::newRow("text a number") << one(R"({"id":2,"text":5})")
                                       << QStringList{"entries[1]", "not a string"};
        QTest::newRow("entry not an object") << one("[2,\"x\"]")
                                             << QStringList{"entries[1]", "not an object"};
        QTest::newRow("unknown entry key") << one(R"({"id":2,"text":"x","txt":"y"})")
                                           << QStringList{"entries[1]", "\"txt\""};
        QTest::newRow("U+0100") << one(R"({"id":2,"text":"ab\u0100"})")
                                << QStringList{"entries[1]", "U+0100", "character 3"};
        QTest::newRow("CJK") << one("{\"id\":2,\"text\":\"\xE4\xB8\xAD\"}")
                             << QStringList{"entries[1]", "U+4E2D"};
        // The message counts the character outside the BMP as one character, at position 2, not as
        // two UTF-16 units.
        QTest::newRow("outside the BMP") << one("{\"id\":2,\"text\":\"a\xF0\x9F\x98\x80\"}")
                                         << QStringList{"entries[1]", "U+1F600", "character 2"};
        // A lone surrogate is refused as invalid JSON, with its position, and the message names
        // the code point.
        QTest::newRow("lone surrogate") << one(R"({"id":2,"text":"\ud800"})")
                                        << QStringList{"not valid JSON at line 1", "U+D800"};
        QTest::newRow("invalid UTF-8") << one("{\"id\":2,\"text\":\"\xFF\"}")
                                       << QStringList{"not valid JSON"};
        QTest::newRow("malformed") << QByteArray(R"({"kind":"text","entries":[)")
                                   << QStringList{"not valid JSON"};
        // One "}" more after a complete document is refused; the whole input must be one JSON
        // value.
        QTest::newRow("trailing garbage") << one(R"({"id":2,"text":"x"})") + "}"
                                          << QStringList{"not valid JSON"};
        // A null array is written as an empty file.
        QTest::newRow("empty input") << QByteArray() << QStringList{"not valid JSON"};
        QTest::newRow("array at the top") << QByteArray(R"([{"id":1,"text":"x"}])")
                                          << QStringList{"not an object"};
        QTest::newRow("kind missing") << QByteArray(R"({"entries":[{"id":1,"text":"x"}]})")
                                      << QStringList{"\"kind\""};
        QTest::newRow("unknown kind")
            << QByteArray(R"({"kind":"Text","entries":[{"id":1,"text":"x"}]})")
            << QStringList{"unknown kind", "\"Text\""};
        QTest::newRow("entries an object")
            << QByteArray(R"({"kind":"text","entries":{"id":1,"text":"x"}})")
            << QStringList{"\"entries\""};
        // "stride" is refused on a text document; only car documents may carry it.
        QTest::newRow("stride on a text database")
            << QByteArray(R"({"kind":"text","stride":164,"entries":[{"id":1,"text":"x"}]})")
            << QStringList{"\"stride\""};
    }

    // The same refused document is imported over an existing file and toward a missing path. The
    // existing file must keep its bytes, the missing path must stay missing, and the one line
    // names the JSON input.
    void import_text_refused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QStringList, fragments);
        const QString input = place("in.json", json);
        const QByteArray before = textDatabase({{1, "kept"}});
        const QString existing = place("textdb_de.def", before);
        const QString absent = path("textdb_fr.def");

        for (const QString &target : {existing, absent}) {
            const Result r = runTool({"import", input, "--to", target});
            QCOMPARE(r.exitCode, 1);
            QCOMPARE(r.out, QByteArray());
            const QList<QByteArray> lines = linesOf(r.err);
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines[0].contains(input.toUtf8()), lines[0]);
            for (const QString &fragment : fragments)
                QVERIFY2(lines[0].contains(fragment.toUtf8()), lines[0]);
        }
        QCOMPARE(readAll(existing), before);
        QVERIFY(!QFile::exists(absent));
        QCOMPARE(leftoverBackups(), QStringList());
    }

    void import_car_data()
    {
        QTest::addColumn<int>("stride");
        for (const int stride : Strides)
            QTest::addRow("stride %d", stride) << stride;
    }

    // Only the name fields change: block 0, the final block and the other record data keep
    // their bytes, long names are cut to 32 bytes, short ones padded with 0x00.
    void import_car()
    {
        QFETCH(int, stride);
        const QByteArray before =
            carFile(stride, {"Old one", "Old two", "Old three", "Old four", "Old five"});
        const QString target = place("car.def", before);
        // Forty characters, 8 past the 32-byte field, so this name is cut and produces the one
        // warning.
        const QString name40 = QString(40, u'L');
        const QStringList names{QString::fromUtf8("Neu €"), "", QString(32, u'F'), name40,
                                QString::fromUtf8("A\0B", 3)};
        const QString input = place("in.json", carDocumentJson(kindOfStride(stride), names));

        const Result r = runTool({"import", input, "--to", target});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray());
        // The one cut name is reported as a warning.
        const QList<QByteArray> warnings = linesOf(r.err);
        // Cutting a name only warns, so the exit code stays 0. entries[3] is name40.
        QCOMPARE(warnings.size(), 1);
        QVERIFY2(warnings[0].contains("entries[3]"), warnings[0]);

        QByteArray expected = before;
        const QList<QByteArray> fields{
            QByteArray("Neu \x80"), "", QByteArray(32, 'F'), QByteArray(32, 'L'),
            QByteArray("A\0B", 3)};
        // Patches only the name field of each record into the old bytes. Records are numbered from
        // 1 in carNameOffset because block 0 comes before them.
        for (qsizetype i = 0; i < fields.size(); ++i) {
            QByteArray field = fields[i];
            // Pads with zeros up to 32 bytes; for example, "Neu \x80" is 5 bytes, followed by 27
            // zeros.
            field.append(QByteArray(32 - field.size(), '\0'));
            expected.replace(carNameOffset(stride, static_cast<int>(i) + 1), 32, field);
        }
        QCOMPARE(readAll(target), expected);
        QCOMPARE(leftoverBackups(), QStringList());
    }

    void import_car_stride_from_file()
    {
        // A stride in the document does not override the file's own.
        const QByteArray before = carFile(168, {"Old"});
        const QString target = place("carindex.def", before);
        const QString input =
            place("in.json", R"({"kind":"carindex","stride":164,"entries":[{"text":"New"}]})");
        const Result r = runTool({"import", input, "--to", target});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QByteArray expected = before;
        // "New" is 3 bytes, so 29 zeros fill the 32-byte field. The offset uses stride 168, the
        // file's own stride, not the 164 in the document.
        expected.replace(carNameOffset(168, 1), 32, QByteArray("New").append(QByteArray(29, '\0')));
        QCOMPARE(readAll(target), expected);
    }

    void import_car_refused_data()
    {
        QTest::addColumn<QByteArray>("target"); // null: no file at the target path
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("fragment");
        QTest::addColumn<QString>("named"); // the file the message is about

        const QByteArray index3 = carFile(164, {"a", "b", "c"});
        const QByteArray cyclopedia3 = carFile(204, {"a", "b", "c"});
        const QStringList three{"x", "y", "z"};
        // The entry count must equal the file's record count exactly; importing renames existing
        // records and never adds or removes one.
        QTest::newRow("fewer entries than records")
            << index3 << carDocumentJson("carindex", {"x", "y"}) << "holds 3 car records"
            << "car.def";
        QTest::newRow("more entries than records")
            << index3 << carDocumentJson("carindex", {"w", "x", "y", "z"}) << "has 4 entries"
            << "car.def";
        QTest::newRow("no entries")
            << index3 << carDocumentJson("carindex", {}) << "has 0" << "car.def";
        // The document's kind must match the kind of the file it is written into, and the message
        // says which kind the file is.
        QTest::newRow("carindex into a car cyclopedia")
            << cyclopedia3 << carDocumentJson("carindex", three) << "car cyclopedia file"
            << "car.def";
        QTest::newRow("carcyclopedia into a car index")
            << index3 << carDocumentJson("carcyclopedia", three) << "car index file" << "car.def";
        QTest::newRow("carindex into a text database")
            << textDatabase({{1, "a"}, {2, "b"}, {3, "c"}}) << carDocumentJson("carindex", three)
            << "text database" << "car.def";
        QTest::newRow("car file that does not read")
            << carFile(164, QList<QByteArray>(100, "n")) << carDocumentJson("carindex", three)
            << "car records" << "car.def";
        // A car import needs an existing file, since it only rewrites name fields.
        QTest::newRow("no file") << QByteArray() << carDocumentJson("carindex", three)
                                 << "no such file" << "car.def";
        // These three rows are faults in the JSON, so the message names in.json rather than the
        // car file.
        QTest::newRow("id on a car entry")
            << index3 << QByteArray(R"({"kind":"carindex","entries":[{"id":1,"text":"x"}]})")
            << "\"id\"" << "in.json";
        QTest::newRow("stride not a number")
            << index3 << QByteArray(R"({"kind":"carindex","stride":"164","entries":[]})")
            << "stride" << "in.json";
        QTest::newRow("name not in Windows-1252")
            << index3 << carDocumentJson("carindex", {"x", QString::fromUtf8("y\u0100"), "z"})
            << "entries[1]" << "in.json";
    }

    void import_car_refused()
    {
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, json);
        QFETCH(QString, fragment);
        QFETCH(QString, named);
        // A null target leaves the path empty, so the tool finds no file there.
        const QString file = target.isNull() ? path("car.def") : place("car.def", target);
        const QString input = place("in.json", json);
        const Result r = runTool({"import", input, "--to", file});
        QCOMPARE(r.exitCode, 1);
        const QList<QByteArray> lines = linesOf(r.err);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].contains(fragment.toUtf8()), lines[0]);
        // The line starts with "tavro-def: ", then the path of the file at fault, then ": ".
        QVERIFY2(lines[0].startsWith("tavro-def: " + path(named).toUtf8() + ": "), lines[0]);
        if (target.isNull()) {
            // The ending tells the user whether anything was created or changed, and the file
            // system must agree with it.
            QVERIFY2(lines[0].endsWith("; nothing was created"), lines[0]);
            QVERIFY(!QFile::exists(file));
        } else {
            QVERIFY2(lines[0].endsWith("; the file is unchanged"), lines[0]);
            QCOMPARE(readAll(file), target);
        }
        QCOMPARE(leftoverBackups(), QStringList());
    }

    void import_text_unwritableTarget_data()
    {
        QTest::addColumn<QString>("target"); // relative to the test folder
        // An empty array places nothing, so the path stays absent; any other array is placed as
        // the file's bytes.
        QTest::addColumn<QByteArray>("existing"); // what is at the target first; null: a folder
        QTest::addColumn<QString>("left");
        const QByteArray index = carFile(164, {"a", "b"});
        const QByteArray cyclopedia = carFile(204, {"a", "b"});
        QTest::newRow("a folder") << "folder.def" << QByteArray() << "it is unchanged";
        QTest::newRow("in a missing folder") << "missing/textdb.def" << QByteArray("")
                                             << "nothing was created";
        // A trailing slash after the name of a plain file is refused; the file "textdb.def"
        // holding "old" must survive.
        QTest::newRow("trailing separator on a file") << "textdb.def/" << QByteArray("old")
                                                      << "nothing was created";
        QTest::newRow("a car index file") << "carindex.def" << index << "the file is unchanged";
        QTest::newRow("a car cyclopedia file") << "carcyclopedia.def" << cyclopedia
                                               << "the file is unchanged";
    }

    // A text database never replaces a folder or a car file; the one line says what is left.
    void import_text_unwritableTarget()
    {
        QFETCH(QString, target);
        QFETCH(QByteArray, existing);
        QFETCH(QString, left);
        QString file = target;
        // The name without the slash is the one used for placing and reading the file. The tool
        // itself gets the path with the slash kept.
        file.remove(QRegularExpression("/$"));
        // For the folder row, a real empty folder stands at the target.
        if (existing.isNull())
            QVERIFY(QDir(m_folder.folder()).mkdir(target));
        else if (!existing.isEmpty())
            place(file, existing);
        const QString input = place("in.json", textDocumentJson({{1, "x"}}));
        const Result r = runTool({"import", input, "--to", path(target)});
        // Records whether the folder still holds nothing, taken before rmdir removes it. On rows
        // whose target is not a folder, rmdir removes nothing.
        const bool folderKept = existing.isNull() && QDir(path(target)).isEmpty();
        QDir(m_folder.folder()).rmdir(target);
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(linesOf(r.err).size(), 1);
        QVERIFY2(r.err.contains(path(target).toUtf8()), r.err);
        // Every row's message ends with what was left, and the file system checks below must match
        // it.
        QVERIFY2(r.err.endsWith("; " + left.toUtf8() + "\n"), r.err);
        if (existing.isNull())
            QVERIFY(folderKept);
        else if (!existing.isEmpty())
            QCOMPARE(readAll(path(file)), existing);
        else
            QVERIFY(!QFileInfo::exists(path(target)));
        QCOMPARE(leftoverBackups(), QStringList());
    }

    // A JSON file that cannot be read creates no target, and the message names the JSON file.
    void import_unreadableJson()
    {
        const QString target = path("textdb.def");
        const Result r = runTool({"import", path("no.json"), "--to", target});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(linesOf(r.err).size(), 1);
        QVERIFY(r.err.contains("no.json"));
        QVERIFY(!QFile::exists(target));
        QVERIFY2(r.err.endsWith("; nothing was created\n"), r.err);
    }

#ifdef Q_OS_UNIX
    void import_failedWrite_data()
    {
        QTest::addColumn<QByteArray>("before"); // null: no file at the target
        QTest::addColumn<QByteArray>("json");
        // With the default disposition, SIGXFSZ ends a process that writes past the file size
        // limit. With it ignored, the write fails instead. Both rows expect the same exit code 1
        // and one line.
        QTest::addColumn<bool>("signalIgnored"); // SIGXFSZ as the tool is started
        QTest::addColumn<bool>("backupBlocked"); // a folder stands where the backup would go
        QTest::addColumn<QString>("left");       // what the message says is left

        const QByteArray text = textDatabase({{1, "short"}});
        // Two 20000-character texts make a file well past the 8192-byte limit set below.
        const QByteArray large = textDocumentJson({{1, QString(20000, u'x')}, {2, QString(20000, u'y')}});
        QByteArray cars = carFile(164, QList<QByteArray>(60, "car"));
        QTest::newRow("text, signal ignored") << text << large << true << false << "the file is unchanged";
        QTest::newRow("text, signal default") << text << large << false << false << "the file is unchanged";
        QTest::newRow("new file, signal default") << QByteArray() << large << false << false
                                                  << "nothing was created";
        // A folder stands at the backup name, and a child inside it keeps the folder from being
        // removed while empty.
        QTest::newRow("backup name is a folder") << text << large << true << true << "the file is unchanged";
        // Ten kilobytes of car records against an eight kilobyte limit.
        QTest::newRow("car file") << cars << carDocumentJson("carindex", QStringList(60, "renamed"))
                                  << false << false << "the file is unchanged";
    }

    // A write cut short by a real file size limit, whatever the signal's handling: the file is
    // left as it was, nothing is left beside it, and the one line says so.
    void import_failedWrite()
    {
        QFETCH(QByteArray, before);
        QFETCH(QByteArray, json);
        QFETCH(bool, signalIgnored);
        QFETCH(bool, backupBlocked);
        QFETCH(QString, left);
        const QString target = before.isNull() ? path("textdb.def") : place("textdb.def", before);
        if (backupBlocked) {
            QVERIFY(QDir(m_folder.folder()).mkpath("textdb.mte/keep"));
        }
        const QString input = place("in.json", json);
        // Both settings are made in the child, where they carry through exec into the tool. An
        // ignored signal stays ignored after exec.
        const Result r = runTool({"import", input, "--to", target}, {}, [signalIgnored] {
            std::signal(SIGXFSZ, signalIgnored ? SIG_IGN : SIG_DFL);
            // 8192 bytes is the largest file the tool may write, under both the soft and the hard
            // limit.
            const rlimit limit{8192, 8192};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
        if (backupBlocked) {
            // The tool must leave the blocking folder in place. It is then removed so that
            // leftoverBackups, which matches "*mte", checks only what the tool left.
            QVERIFY(QDir(path("textdb.mte/keep")).exists());
            QVERIFY(QDir(path("textdb.mte")).removeRecursively());
        }
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(linesOf(r.err).size(), 1);
        // A failed write is reported as "cannot be written", followed by the reason.
        QVERIFY2(r.err.startsWith("tavro-def: " + target.toUtf8() + ": cannot be written: "), r.err);
        QVERIFY2(r.err.endsWith("; " + left.toUtf8() + "\n"), r.err);
        if (before.isNull())
            QVERIFY(!QFileInfo::exists(target));
        else
            QCOMPARE(readAll(target), before);
        QCOMPARE(leftoverBackups(), QStringList());
    }
#endif

    // Usage errors exit with 2, apart from the 1 of a refused file, and print the usage line of
    // the command involved.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("usage"); // the usage line printed

        QTest::newRow("nothing") << QStringList{} << "Usage: tavro-def <command>";
        QTest::newRow("unknown command") << QStringList{"show", "a.def"}
                                         << "Usage: tavro-def <command>";
        QTest::newRow("info without file") << QStringList{"info"} << "Usage: tavro-def info";
        QTest::newRow("info with two files") << QStringList{"info", "a", "b"}
                                             << "Usage: tavro-def info";
        QTest::newRow("dump without file") << QStringList{"dump"} << "Usage: tavro-def dump";
        QTest::newRow("dump unknown option") << QStringList{"dump", "--pretty", "a.def"}
                                             << "Usage: tavro-def dump";
        QTest::newRow("check without file") << QStringList{"check"} << "Usage: tavro-def check";
        QTest::newRow("import without --to") << QStringList{"import", "a.json"}
                                             << "Usage: tavro-def import";
        QTest::newRow("import --to without file") << QStringList{"import", "a.json", "--to"}
                                                  << "Usage: tavro-def import";
        QTest::newRow("import without JSON") << QStringList{"import", "--to", "a.def"}
                                             << "Usage: tavro-def import";
        // "--to" given once separate and once joined still counts as given twice.
        QTest::newRow("import --to twice")
            << QStringList{"import", "a.json", "--to", "a.def", "--to=b.def"}
            << "Usage: tavro-def import";
        // "--to" belongs to import only.
        QTest::newRow("--to on info") << QStringList{"info", "a.def", "--to", "b.def"}
                                      << "Usage: tavro-def info";
    }

    void usageErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, usage);
        const Result r = runTool(arguments);
        QCOMPARE(r.exitCode, 2);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(r.err.startsWith("tavro-def: "), r.err);
        QVERIFY2(r.err.contains(usage.toUtf8()), r.err);
    }

    // Help goes to standard output with exit 0, for the tool and for every command, including
    // export, merge and compare.
    void help_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("usage");

        QTest::newRow("tool") << QStringList{"--help"} << "Usage: tavro-def <command>";
        QTest::newRow("tool -h") << QStringList{"-h"} << "Usage: tavro-def <command>";
        QTest::newRow("help dump") << QStringList{"help", "dump"} << "Usage: tavro-def dump";
        for (const char *command : {"info", "check", "dump", "import", "export", "merge", "compare"})
            QTest::addRow("%s", command)
                << QStringList{command, "--help"}
                << QStringLiteral("Usage: tavro-def %1").arg(command);
        // "--help" wins over file arguments that come before it.
        QTest::newRow("help beside a file") << QStringList{"check", "a.def", "--help"}
                                            << "Usage: tavro-def check";
    }

    void help()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, usage);
        const Result r = runTool(arguments);
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(usage.toUtf8()), r.out);
    }

#ifdef Q_OS_UNIX
    // A name holding the byte 0xE9 (no UTF-8) reaches the file system unchanged. Beside it
    // stands the file its name would become through UTF-8 (U+FFFD in place of the byte),
    // holding something else, so that reading or writing the wrong one shows.
    void nonUtf8Names_read()
    {
        // The folder path is UTF-8, and raw bytes are appended to it as they are.
        const QByteArray folder = m_folder.folder().toUtf8() + "/";
        const QByteArray name = folder + "textdb_\xE9.def";
        const QByteArray real = textDatabase({{1, "one"}, {2, "two"}});
        writeBytes(name, real);
        writeBytes(folder + "textdb_\xEF\xBF\xBD.def", textDatabase({{9, "decoy"}}));
        // The tool shows the byte 0xE9 as the four characters "\xE9", so the output stays
        // readable.
        const QByteArray shown = folder + "textdb_\\xE9.def";

        const Result info = runToolWithBytes({"info", name});
        QCOMPARE(info.err, QByteArray());
        QCOMPARE(info.exitCode, 0);
        QCOMPARE(info.out, "file: " + shown + "\nkind: text\nentries: 2\nsize: "
                               + QByteArray::number(real.size()) + "\n");

        // The missing file's name is escaped in the same way in its error line.
        const Result check = runToolWithBytes({"check", name, folder + "gone_\xE9.def"});
        QCOMPARE(check.exitCode, 1);
        QCOMPARE(linesOf(check.err).size(), 1);
        QVERIFY2(check.err.startsWith("tavro-def: " + folder + "gone_\\xE9.def: cannot be opened"),
                 check.err);

        const Result dump = runToolWithBytes({"dump", name});
        QCOMPARE(dump.err, QByteArray());
        QCOMPARE(dump.exitCode, 0);
        // The texts must come from the real file, not from the decoy.
        QVERIFY2(dump.out.contains(R"({"id":1,"text":"one"})") && !dump.out.contains("decoy"), dump.out);
    }

    void nonUtf8Names_import()
    {
        const QByteArray folder = m_folder.folder().toUtf8() + "/";
        const QByteArray json = folder + "in_\xFC.json";
        const QByteArray target = folder + "textdb_\xE9.def";
        const QByteArray decoy = folder + "textdb_\xEF\xBF\xBD.def";
        const QByteArray decoyBytes = textDatabase({{9, "decoy"}});
        writeBytes(json, textDocumentJson({{5, "new"}}));
        writeBytes(decoy, decoyBytes);

        // Both "--to" forms are tested. The second run writes the same content again over the
        // target of the first.
        for (const QList<QByteArray> &arguments :
             {QList<QByteArray>{"import", json, "--to", target}, {"import", json, "--to=" + target}}) {
            const Result r = runToolWithBytes(arguments);
            QCOMPARE(r.err, QByteArray());
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(readBytes(target), textDatabase({{5, "new"}}));
            QCOMPARE(readBytes(decoy), decoyBytes);
            // Exactly three names: no backup, temporary file or re-encoded copy is left in the
            // folder.
            QCOMPARE(namesIn(m_folder.folder()), QList<QByteArray>({"in_\xFC.json", "textdb_\xE9.def",
                                                               "textdb_\xEF\xBF\xBD.def"}));
        }

        // A refusal names the JSON readably, in one line of valid UTF-8.
        writeBytes(json, "{\"kind\":\"text\"\x01");
        const Result r = runToolWithBytes({"import", json, "--to", target});
        QCOMPARE(r.exitCode, 1);
        QCOMPARE(linesOf(r.err).size(), 1);
        QVERIFY2(r.err.startsWith("tavro-def: " + folder + "in_\\xFC.json: not valid JSON at line 1, column 15: "),
                 r.err);
        // Decoding as UTF-8 and encoding again returns the same bytes only if the message is valid
        // UTF-8.
        QVERIFY(QString::fromUtf8(r.err).toUtf8() == r.err);
        // The refused import leaves the target as the previous import wrote it.
        QCOMPARE(readBytes(target), textDatabase({{5, "new"}}));
    }

    void import_hostileInput_data()
    {
        QTest::addColumn<QString>("argument");  // the JSON argument
        QTest::addColumn<QString>("stdinFile"); // what standard input reads, if anything
        QTest::addColumn<qint64>("sparseSize"); // a sparse in.json of this size, if not 0
        QTest::addColumn<QByteArray>("text");   // or an in.json starting a text of this many bytes
        QTest::addColumn<QString>("message");   // after "tavro-def: <name>: "

        // /dev/zero gives endless NUL bytes; the first one is refused.
        QTest::newRow("/dev/zero") << "/dev/zero" << "" << qint64(0) << QByteArray()
                                   << "not valid JSON at line 1, column 1: a NUL byte";
        QTest::newRow("/dev/zero on standard input")
            << "-" << "/dev/zero" << qint64(0) << QByteArray()
            << "not valid JSON at line 1, column 1: a NUL byte";
        // One byte more than any dump: refused without being read.
        QTest::newRow("past the size bound")
            << "in.json" << "" << (qint64(6) << 31) + 1 << QByteArray()
            << "is 12884901889 bytes, more than the 12884901888 of a dump of any definition file";
        // A text larger than the memory the process may have: one clear line, no abort.
        QTest::newRow("out of memory")
            << "in.json" << "" << qint64(0) << QByteArray(40 << 20, 'a')
            << "out of memory while reading the JSON";
    }

    // Under an address-space limit of 32 MiB: none of these reads more than it needs.
    void import_hostileInput()
    {
        QFETCH(QString, argument);
        QFETCH(QString, stdinFile);
        QFETCH(qint64, sparseSize);
        QFETCH(QByteArray, text);
        QFETCH(QString, message);
        // The sparse file is stretched from empty by resize; where the file system cannot hold it,
        // the case is skipped.
        if (sparseSize > 0) {
            QFile sparse(path("in.json"));
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            if (!sparse.resize(sparseSize))
                QSKIP("this file system holds no sparse file of 12 GiB");
        } else if (!text.isNull()) {
            // Writes the start of one entry whose text runs on to the end of the file with no
            // closing quote.
            place("in.json", "{\"kind\":\"text\",\"entries\":[{\"id\":1,\"text\":\"" + text);
        }
        // "in.json" means the file in the scratch folder; other arguments, such as /dev/zero or
        // "-", are passed as they are.
        const QString json = argument == "in.json" ? path("in.json") : argument;
        const QString target = path("textdb.def");

        // Started directly so that standard input can come from a file such as the endless
        // /dev/zero, which cannot be passed as a byte array.
        QProcess process;
        process.setProgram(toolPath());
        process.setArguments({"import", json, "--to", target});
        if (!stdinFile.isEmpty())
            process.setStandardInputFile(stdinFile);
        // 32 << 20 is 33554432 bytes, 32 MiB, applied in the child only.
        process.setChildProcessModifier([] { limitAddressSpace(rlim_t(32) << 20); });
        process.start();
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), 1);
        const QByteArray err = process.readAllStandardError();
        QCOMPARE(linesOf(err).size(), 1);
        // When reading from "-", the message names "standard input" instead of a path.
        const QString name = argument == "-" ? QStringLiteral("standard input") : json;
        QVERIFY2(err.startsWith(("tavro-def: " + name + ": " + message).toUtf8()), err);
        QVERIFY2(err.endsWith("; nothing was created\n"), err);
        QVERIFY(!QFile::exists(target));
        QCOMPARE(leftoverBackups(), QStringList());
    }
#endif

    // After "--", "-dash.def" counts as a file name, not an option.
    void fileNamesAfterDoubleDash()
    {
        place("-dash.def", textDatabase({{1, "a"}}));
        // The child inherits the test's working folder, so the relative name resolves inside the
        // scratch folder.
        QVERIFY(QDir::setCurrent(m_folder.folder()));
        const Result r = runTool({"check", "--", "-dash.def"});
        QCOMPARE(r.err, QByteArray());
        QCOMPARE(r.exitCode, 0);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(CliToolTest)
#include "CliToolTest.moc"

// merge, import and export -o when a system call fails on their target, when another program
// changes it meanwhile, and what they say about a backup copy left behind: run in-process,
// with failures through the file layer's seam.
#include "PlatformCalls.h"
#include "TempDir.h"

#include "cli/Commands.h"
#include "cli/TranslationCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>

#ifndef _WIN32

namespace tavro::cli {
namespace {

namespace fs = std::filesystem;
using formats::SystemCall;
using formats::test::SystemCallSeam;

std::string fileBytes(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path &path, const std::string &bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Outcome
{
    int code = -1;
    std::string out;
    std::string err;
};

class TargetFaultTest : public ::testing::Test
{
protected:
    formats::test::TempDir dir;
    fs::path text = dir.file("textdb_de.def");
    fs::path car = dir.file("carindex.def");
    fs::path csv = dir.file("de.csv");
    fs::path json = dir.file("new.json");
    std::string textBytes;
    std::string carBytes;

    void SetUp() override
    {
        writeBytes(csv, "ID,Source,Target\n1,,one\n3,,three\n");
        writeBytes(json, "{\"kind\":\"text\",\"entries\":[\n{\"id\":5,\"text\":\"five\"}\n]}\n");
        // Two entries, then a car index file of one record (first byte 0x2D, byte 164 set).
        textBytes = std::string("\x02\0\0\0\0\0\0\0\x01\0\0\0\x18\0\0\0\x02\0\0\0\x1d\0\0\0eins\0zwei\0", 34);
        carBytes.assign(3 * 164, '\0');
        carBytes[0] = 0x2D;
        carBytes[164] = 1;
        writeBytes(text, textBytes);
        writeBytes(car, carBytes);
    }

    static Outcome run(const std::function<int(Streams)> &command)
    {
        std::istringstream in;
        std::ostringstream out;
        std::ostringstream err;
        Outcome result;
        result.code = command(Streams{in, out, err});
        result.out = out.str();
        result.err = err.str();
        return result;
    }

    Outcome merge(const fs::path &target) const
    {
        MergeRequest request;
        request.translation = csv.string();
        request.target = target.string();
        return run([&](Streams io) { return mergeCommand(request, io); });
    }
    Outcome import(const fs::path &target) const
    {
        return run([&](Streams io) { return importCommand(json.string(), target.string(), io); });
    }
    Outcome exportTo(const fs::path &output) const
    {
        ExportRequest request;
        request.file = text.string();
        request.output = output.string();
        return run([&](Streams io) { return exportCommand(request, io); });
    }

    std::vector<std::string> folder() const { return dir.names(); }
};

// A failed look at the target, at whatever step and however long it lasts, fails the command
// with the system's reason and changes nothing: it is never taken for "no such file".
TEST_F(TargetFaultTest, AFailedLookIsNeverAbsence)
{
    fs::create_symlink("textdb_de.def", dir.file("link.def"));
    fs::create_symlink("carindex.def", dir.file("carlink.def"));
    const fs::path out = dir.file("out.csv");
    writeBytes(out, "old export");
    struct Case
    {
        const char *name;
        std::function<Outcome()> command;
        const char *failing; // the name whose look fails
    };
    const Case table[] = {
        {"merge into a text database", [&] { return merge(text); }, "textdb_de.def"},
        {"import into a text database", [&] { return import(text); }, "textdb_de.def"},
        {"import over the car file", [&] { return import(car); }, "carindex.def"},
        {"merge into the car file", [&] { return merge(car); }, "carindex.def"},
        {"merge through a link", [&] { return merge(dir.file("link.def")); }, "link.def"},
        {"import through a link", [&] { return import(dir.file("link.def")); }, "link.def"},
        {"import through a link to the car file", [&] { return import(dir.file("carlink.def")); }, "carlink.def"},
        {"export -o over a file", [&] { return exportTo(out); }, "out.csv"},
    };
    const std::vector<std::string> before = folder();
    for (const Case &c : table) {
        for (const int error : {EIO, EPERM, EBUSY}) {
            const std::string reason = std::generic_category().message(error);
            for (int nth = 1;; ++nth) {
                SetUp();
                writeBytes(out, "old export");
                SystemCallSeam seam(SystemCall::Lstat, c.failing, error, nth);
                const Outcome result = c.command();
                if (seam.hits() == 0)
                    break;
                const std::string where = std::string(c.name) + ", " + reason + " from look " + std::to_string(nth);
                EXPECT_EQ(result.code, 1) << where;
                EXPECT_NE(result.err.find(reason), std::string::npos) << where << ": " << result.err;
                for (const char *untrue : {"no such file", "nothing was created", "added"})
                    EXPECT_EQ(result.err.find(untrue), std::string::npos) << where << ": " << result.err;
                EXPECT_TRUE(result.out.empty()) << where;
                EXPECT_EQ(fileBytes(text), textBytes) << where;
                EXPECT_EQ(fileBytes(car), carBytes) << where;
                EXPECT_EQ(fileBytes(out), "old export") << where;
                EXPECT_TRUE(fs::is_symlink(dir.file("link.def"))) << where;
                EXPECT_EQ(folder(), before) << where;
            }
        }
    }
    // Without a failure each command works (the car file refuses the text database).
    SetUp();
    EXPECT_EQ(merge(dir.file("link.def")).code, 0);
    EXPECT_TRUE(fs::is_symlink(dir.file("link.def")));
    EXPECT_EQ(import(car).code, 1);
    EXPECT_EQ(fileBytes(car), carBytes);
}

// Another program's change between the command's read or check and the replace: the command
// says so and the file is left as the other program made it.
TEST_F(TargetFaultTest, AFileChangedMeanwhileIsLeftAsItIs)
{
    const std::string theirs = std::string("\x01\0\0\0\0\0\0\0\x09\0\0\0\x10\0\0\0theirs\0", 23);
    struct Case
    {
        const char *name;
        std::function<Outcome()> command;
        SystemCall moment;
        const char *at;
        int nth;
        std::function<void()> change;
        std::string expected; // the file afterwards
    };
    const auto swapInCar = [&] {
        writeBytes(dir.file("moved"), carBytes);
        fs::rename(dir.file("moved"), text);
    };
    const auto rewrite = [&] { writeBytes(text, theirs); };
    const Case table[] = {
        // The car file moved into place after the kind check, before the replace.
        {"import, car file moved in", [&] { return import(text); }, SystemCall::Open, ".mte", 1, swapInCar, carBytes},
        {"merge, car file moved in", [&] { return merge(text); }, SystemCall::Open, ".mte", 1, swapInCar, carBytes},
        // Rewritten in place while merge reads it (the look after its reading).
        {"merge, rewritten while read", [&] { return merge(text); }, SystemCall::Fstat, "textdb_de.def", 6, rewrite, theirs},
        // Rewritten in place after merge read it.
        {"merge, rewritten after the read", [&] { return merge(text); }, SystemCall::Lstat, "textdb_de.def", 2, rewrite, theirs},
        {"export -o, rewritten", [&] { return exportTo(text.parent_path() / "x.csv"); }, SystemCall::Lstat, "x.csv", 3,
         [&] { writeBytes(dir.file("x.csv"), theirs); }, theirs},
    };
    for (const Case &c : table) {
        SetUp();
        fs::remove(dir.file("x.csv"));
        SystemCallSeam seam(c.moment, c.at, c.change, c.nth);
        const Outcome result = c.command();
        EXPECT_EQ(seam.hits(), 1) << c.name;
        EXPECT_EQ(result.code, 1) << c.name;
        EXPECT_NE(result.err.find("changed"), std::string::npos) << c.name << ": " << result.err;
        const fs::path changed = std::string(c.name).starts_with("export") ? dir.file("x.csv") : text;
        EXPECT_EQ(fileBytes(changed), c.expected) << c.name;
        for (const auto &name : folder())
            EXPECT_TRUE(name.ends_with(".def") || name.ends_with(".csv") || name.ends_with(".json")) << name;
    }
}

// A backup copy that cannot be removed after a good save: one warning line naming it, exit 0.
TEST_F(TargetFaultTest, ABackupLeftBehindIsNamedOnce)
{
    struct Case
    {
        const char *name;
        std::function<Outcome()> command;
    };
    const Case table[] = {
        {"merge", [&] { return merge(text); }},
        {"import", [&] { return import(text); }},
        {"export -o", [&] { return exportTo(dir.file("x.csv")); }},
    };
    for (const Case &c : table) {
        SetUp();
        writeBytes(dir.file("x.csv"), "old");
        SystemCallSeam seam(SystemCall::Unlink, ".mte", EBUSY);
        const Outcome result = c.command();
        EXPECT_EQ(result.code, 0) << c.name;
        const std::string backup = std::string(c.name) == "export -o" ? "x.mte" : "textdb_de.mte";
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.name << ": " << result.err;
        EXPECT_NE(result.err.find("warning"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(backup), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(std::generic_category().message(EBUSY)), std::string::npos) << result.err;
        EXPECT_TRUE(fs::exists(dir.file(backup))) << c.name;
        fs::remove(dir.file(backup));
    }
}

} // namespace
} // namespace tavro::cli

#endif

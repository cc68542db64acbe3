#include "Bytes.h"
#include "FileSizeLimit.h"
#include "PlatformCalls.h"
#include "SmallFileSystem.h"
#include "TempDir.h"

#include "formats/Errors.h"
#include "formats/SafeSave.h"
#include "formats/SaveSignalScope.h"
#include "formats/TextDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <ctime>
#include <cstdlib>
#include <functional>
#include <optional>
#include <stdexcept>

namespace tavro::formats {
namespace {

namespace fs = std::filesystem;
using Left = SaveError::Left;
using tavro::test::FileSizeLimit;

fs::path u8path(const char *utf8)
{
    return fs::path(reinterpret_cast<const char8_t *>(utf8));
}

TEST(BackupPath, ReplacesAThreeCharacterExtensionOrAppends)
{
    const std::pair<const char *, const char *> table[] = {
        {"dir/textdb_en.def", "dir/textdb_en.mte"},
        {"dir/carindex.txt", "dir/carindex.mte"},
        {"textdb_en.def", "textdb_en.mte"},
        {"dir/x.DEF", "dir/x.mte"},
        // Any other name gets ".mte" appended, so the backup never stands for another file.
        {"dir/a.b", "dir/a.b.mte"},
        {"dir/a.bc", "dir/a.bc.mte"},
        {"dir/a.defs", "dir/a.defs.mte"},
        {"dir/noext", "dir/noext.mte"},
        {"dir/abc", "dir/abc.mte"},
        {"dir/ab", "dir/ab.mte"},
        {"ab", "ab.mte"},
        {"dir/.def", "dir/.def.mte"},
        {"dir/name.", "dir/name..mte"},
        {"dir.d/noext", "dir.d/noext.mte"},
        // The plain rule would make the file its own backup.
        {"dir/x.mte", "dir/x.mte.mte"},
        {"dir/SHOUT.MTE", "dir/SHOUT.MTE.mte"},
        // Characters, not bytes, are counted.
        {"dir/name.d\xC3\xA4z", "dir/name.mte"},
        {"dir/name.d\xC3\xA4", "dir/name.d\xC3\xA4.mte"},
        // A character beyond the first 65536 is two UTF-16 units on Windows, yet one character.
        {"dir/x.ab\xF0\x9F\x9A\x97", "dir/x.mte"},
        {"dir/x.a\xF0\x9F\x9A\x97", "dir/x.a\xF0\x9F\x9A\x97.mte"},
    };
    for (const auto &[file, backup] : table)
        EXPECT_EQ(backupPath(u8path(file)), u8path(backup)) << file;
}

class SaveDocumentTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    fs::path path = dir.file("textdb_en.def");
    fs::path backup = dir.file("textdb_en.mte");
    const std::string original = test::rawTextDb(1, {{7, 16}}, std::string("old\0", 4));
    const Document document{FileKind::Text, {{1, "new"}, {2, "content"}}, 0};
    const std::string saved = serializeText(document);

    // Everything in a folder, by name.
    static std::vector<std::string> folder(const fs::path &where) { return test::namesIn(where); }
    std::vector<std::string> folder() const { return dir.names(); }

    // After a failed save: the old file as it was and nothing beside it, or, where there was
    // none, an empty folder.
    void expectOldFileOrNothing(bool existing) const
    {
        if (existing) {
            EXPECT_EQ(test::readFile(path), original);
            EXPECT_EQ(folder(), std::vector<std::string>{"textdb_en.def"});
        } else {
            EXPECT_TRUE(folder().empty());
        }
    }

    // Saves and returns what the failure said was left; fails the test when the save succeeds.
    static Left failedSave(const fs::path &where, const Document &what)
    {
        try {
            saveDocument(where, what);
        } catch (const SaveError &error) {
            EXPECT_EQ(error.path(), where);
            EXPECT_TRUE(error.aside().empty());
            return error.left();
        }
        ADD_FAILURE() << "the save did not fail";
        return Left::NewFileAside;
    }

    // A document whose file is far larger than the limits below.
    static Document largeDocument()
    {
        Document large;
        for (std::int32_t i = 0; i < 100; ++i)
            large.append(i, std::string(400, static_cast<char>('a' + i % 26)));
        return large;
    }
};

TEST_F(SaveDocumentTest, ReplacesTheFileAndLeavesNothingElse)
{
    test::writeFile(path, original);
    saveDocument(path, document);
    EXPECT_EQ(test::readFile(path), saved);
    EXPECT_EQ(folder(), std::vector<std::string>{"textdb_en.def"});
}

TEST_F(SaveDocumentTest, NewPathGetsOnlyTheFile)
{
    saveDocument(path, document);
    EXPECT_EQ(test::readFile(path), saved);
    EXPECT_EQ(folder(), std::vector<std::string>{"textdb_en.def"});
}

TEST_F(SaveDocumentTest, FileNamedLikeABackupIsSavedWithoutTouchingOthers)
{
    const fs::path mte = dir.file("notes.mte");
    test::writeFile(mte, original);
    // "a.b" has no three-character extension: a file named "mte" is unrelated to it.
    const fs::path ab = dir.file("a.b");
    const fs::path unrelated = dir.file("mte");
    test::writeFile(ab, original);
    test::writeFile(unrelated, "unrelated");
    saveDocument(mte, document);
    saveDocument(ab, document);
    EXPECT_EQ(test::readFile(mte), saved);
    EXPECT_EQ(test::readFile(ab), saved);
    EXPECT_EQ(test::readFile(unrelated), "unrelated");
    EXPECT_EQ(folder(), (std::vector<std::string>{"a.b", "mte", "notes.mte"}));
}

#ifndef _WIN32
TEST_F(SaveDocumentTest, KeepsThePermissionBitsAndClearsReadOnly)
{
    const std::pair<fs::perms, fs::perms> table[] = {
        {fs::perms(0640), fs::perms(0640)},
        {fs::perms(0604), fs::perms(0604)},
        {fs::perms(0755), fs::perms(0755)},
        // Read-only is cleared for the owner, as the editor always did.
        {fs::perms(0444), fs::perms(0644)},
    };
    for (const auto &[before, after] : table) {
        test::writeFile(path, original);
        fs::permissions(path, before);
        saveDocument(path, document);
        EXPECT_EQ(fs::status(path).permissions(), after) << static_cast<int>(before);
        EXPECT_EQ(test::readFile(path), saved);
    }
}

TEST_F(SaveDocumentTest, SavesThroughLinksToTheirFile)
{
    const fs::path elsewhere = dir.file("real");
    fs::create_directory(elsewhere);
    const fs::path file = elsewhere / "file.dat";
    test::writeFile(file, original);
    // A relative link to a relative link to the file.
    fs::create_symlink("real/file.dat", dir.file("hop"));
    fs::create_symlink("hop", path);

    saveDocument(path, document);
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_TRUE(fs::is_symlink(dir.file("hop")));
    EXPECT_EQ(fs::read_symlink(path), fs::path("hop"));
    EXPECT_EQ(test::readFile(file), saved);
    EXPECT_EQ(folder(), (std::vector<std::string>{"hop", "real", "textdb_en.def"}));
    EXPECT_EQ(folder(elsewhere), std::vector<std::string>{"file.dat"});

    // A link to no file yet: the file is made where it points.
    const fs::path dangling = dir.file("new.def");
    fs::create_symlink("real/made.def", dangling);
    saveDocument(dangling, document);
    EXPECT_TRUE(fs::is_symlink(dangling));
    EXPECT_EQ(test::readFile(elsewhere / "made.def"), saved);
}

#endif

// Whatever stands at the backup name is never written through, removed or replaced.
TEST_F(SaveDocumentTest, NothingAtTheBackupNameIsTouched)
{
    const fs::path victim = dir.file("victim");
    std::optional<test::OtherHandle> held;
    struct Case
    {
        const char *name;
        std::function<void()> place;
        std::function<void()> check;
    };
    const Case cases[] = {
        {"unrelated file", [&] { test::writeFile(backup, "unrelated"); },
         [&] { EXPECT_EQ(test::readFile(backup), "unrelated"); }},
        // Another program holds it and lets nobody else in: no copy can be made there.
        {"file held by another program",
         [&] {
             test::writeFile(backup, "held");
             held.emplace(backup, test::OtherHandle::Read, test::OtherHandle::ShareNone);
             ASSERT_TRUE(held->isOpen()) << held->error();
         },
         [&] {
             EXPECT_EQ(held->readAll(), "held");
             held.reset();
             EXPECT_EQ(test::readFile(backup), "held");
         }},
#ifndef _WIN32
        // Making a symbolic link takes a privilege on Windows: these rows are POSIX's.
        {"link to another file",
         [&] {
             test::writeFile(victim, "victim");
             fs::create_symlink("victim", backup);
         },
         [&] {
             EXPECT_TRUE(fs::is_symlink(backup));
             EXPECT_EQ(test::readFile(victim), "victim");
         }},
        {"link to nothing", [&] { fs::create_symlink("victim", backup); },
         [&] {
             EXPECT_TRUE(fs::is_symlink(backup));
             EXPECT_FALSE(fs::exists(victim));
         }},
#endif
        {"folder", [&] {
             fs::create_directory(backup);
             test::writeFile(backup / "keep", "kept");
         },
         [&] { EXPECT_EQ(test::readFile(backup / "keep"), "kept"); }},
        {"empty folder", [&] { fs::create_directory(backup); },
         [&] { EXPECT_TRUE(fs::is_empty(backup)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = [&] {
            fs::remove_all(backup);
            fs::remove(victim);
            test::writeFile(path, original);
            c.place();
            return folder();
        }();
        saveDocument(path, document);
        EXPECT_EQ(test::readFile(path), saved);
        c.check();
        EXPECT_EQ(folder(), before);
    }
}

TEST_F(SaveDocumentTest, RefusedTargetsSayWhatIsLeft)
{
    // A folder at the path stays as it is.
    fs::create_directory(path);
    test::writeFile(path / "inside", "x");
    EXPECT_EQ(failedSave(path, document), Left::OldFile);
    EXPECT_EQ(test::readFile(path / "inside"), "x");

    // No folder to write in: nothing is created.
    const fs::path missing = dir.file("missing") / "textdb.def";
    EXPECT_EQ(failedSave(missing, document), Left::NoFile);

    // A file used as a folder (a trailing separator on a file name).
    const fs::path file = dir.file("plain.def");
    test::writeFile(file, original);
    EXPECT_EQ(failedSave(dir.file("plain.def") / "", document), Left::NoFile);
    EXPECT_EQ(failedSave(file / "textdb.def", document), Left::NoFile);
    EXPECT_EQ(test::readFile(file), original);

    EXPECT_EQ(folder(), (std::vector<std::string>{"plain.def", "textdb_en.def"}));
}

#ifndef _WIN32
// The backup copy is only a first step: a size limit that stops it, but not the new content,
// lets the save go on.
TEST_F(SaveDocumentTest, SaveNeverDependsOnTheBackup)
{
    const std::string large(3 * 4096, 'L');
    test::writeFile(path, large);
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        saveDocument(path, document);
    }
    EXPECT_EQ(test::readFile(path), saved);
    EXPECT_EQ(folder(), std::vector<std::string>{"textdb_en.def"});
}
#endif

struct StreamCase
{
    const char *name;
    bool existing;
    std::size_t failAfter; // pieces handed over before produce fails; 0: it does not fail
};

void PrintTo(const StreamCase &c, std::ostream *os)
{
    *os << c.name;
}

class SaveStreamTest : public SaveDocumentTest, public ::testing::WithParamInterface<StreamCase>
{
};

// The pieces become the file in order; a produce that fails leaves the file as it was and no
// temporary file behind.
TEST_P(SaveStreamTest, WritesThePiecesOrLeavesTheFile)
{
    const StreamCase &c = GetParam();
    if (c.existing)
        test::writeFile(path, original);
    const std::vector<std::string> pieces = {"first ", std::string(3 << 20, 'x'), "", "last"};
    const auto produce = [&](const ByteSink &sink) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            if (c.failAfter && i == c.failAfter)
                throw std::runtime_error("no more");
            sink(pieces[i]);
        }
    };
    if (!c.failAfter) {
        saveStream(path, produce);
        EXPECT_EQ(test::readFile(path), pieces[0] + pieces[1] + pieces[2] + pieces[3]);
        EXPECT_EQ(folder(), std::vector<std::string>{"textdb_en.def"});
        return;
    }
    try {
        saveStream(path, produce);
        ADD_FAILURE() << "the save did not fail";
    } catch (const SaveError &error) {
        EXPECT_EQ(error.left(), c.existing ? Left::OldFile : Left::NoFile);
    }
    expectOldFileOrNothing(c.existing);
}

INSTANTIATE_TEST_SUITE_P(
    Streams, SaveStreamTest,
    ::testing::Values(StreamCase{"NewFile", false, 0}, StreamCase{"ExistingFile", true, 0},
                      StreamCase{"FailsAfterOnePieceNew", false, 1},
                      StreamCase{"FailsAfterThreePiecesExisting", true, 3}),
    [](const auto &info) { return std::string(info.param.name); });

#ifndef _WIN32
struct LimitCase
{
    const char *name;
    bool existing;
    FileSizeLimit::Signal signal;
};

void PrintTo(const LimitCase &c, std::ostream *os)
{
    *os << c.name;
}

class FileSizeLimitTest : public SaveDocumentTest, public ::testing::WithParamInterface<LimitCase>
{
};

// A real limit below the new file's size, with the limit's signal ignored or left to its
// default (which would end the process mid-write): the save fails cleanly either way. It runs
// in a child process so that a save that lets the signal through cannot take the tests down.
TEST_P(FileSizeLimitTest, FailedSaveLeavesTheOldFileOrNothing)
{
    const LimitCase &c = GetParam();
    if (c.existing)
        test::writeFile(path, original);
    const Left expected = c.existing ? Left::OldFile : Left::NoFile;
    constexpr int SaveFailedAsExpected = 3;
    EXPECT_EXIT(
        {
            FileSizeLimit limit(4096, c.signal);
            if (!limit.active())
                std::_Exit(1);
            try {
                saveDocument(path, largeDocument());
            } catch (const SaveError &error) {
                std::_Exit(error.left() == expected && error.path() == path ? SaveFailedAsExpected : 4);
            }
            std::_Exit(5);
        },
        ::testing::ExitedWithCode(SaveFailedAsExpected), "");
    expectOldFileOrNothing(c.existing);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, FileSizeLimitTest,
    ::testing::Values(LimitCase{"ExistingSignalIgnored", true, FileSizeLimit::Signal::Ignored},
                      LimitCase{"ExistingSignalDefault", true, FileSizeLimit::Signal::Default},
                      LimitCase{"NewSignalIgnored", false, FileSizeLimit::Signal::Ignored},
                      LimitCase{"NewSignalDefault", false, FileSizeLimit::Signal::Default}),
    [](const auto &info) { return std::string(info.param.name); });
#endif

#ifndef _WIN32
class HeldSignalTest : public ::testing::TestWithParam<int>
{
};

// A request to end the program during a save waits for the save's end, then ends it as it
// would have; asked twice, the program ends at once. Runs in a child process.
TEST_P(HeldSignalTest, EndsTheProgramOnlyAfterTheSave)
{
    const int signal = GetParam();
    test::TempDir dir;
    const fs::path marker = dir.file("after the signal");
    EXPECT_EXIT(
        {
            {
                const SaveSignalScope held;
                std::raise(signal);
                test::writeFile(marker, "still running");
            }
            std::_Exit(0);
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_EQ(test::readFile(marker), "still running");

    const fs::path second = dir.file("after the second signal");
    EXPECT_EXIT(
        {
            const SaveSignalScope held;
            std::raise(signal);
            std::raise(signal);
            test::writeFile(second, "still running");
            std::_Exit(0);
        },
        ::testing::KilledBySignal(signal), "");
    EXPECT_FALSE(fs::exists(second));
}

// A termination request that comes while saves run over and over: the program ends with it,
// and the file is afterwards one complete version with nothing left beside it.
TEST_F(SaveDocumentTest, TerminationDuringSavesLeavesOneCompleteFile)
{
    Document first;
    Document second;
    for (std::int32_t i = 0; i < 64; ++i) {
        first.append(i, std::string(16 * 1024, 'f'));
        second.append(i, std::string(16 * 1024, 's'));
    }
    test::writeFile(path, original);
    EXPECT_EXIT(
        {
            // The request comes from a timer, at a moment the saves do not choose.
            sigevent event{};
            event.sigev_notify = SIGEV_SIGNAL;
            event.sigev_signo = SIGTERM;
            timer_t timer;
            itimerspec when{};
            when.it_value.tv_nsec = 30'000'000;
            if (timer_create(CLOCK_MONOTONIC, &event, &timer) != 0 || timer_settime(timer, 0, &when, nullptr) != 0)
                std::_Exit(1);
            for (int round = 0; round < 10000; ++round)
                saveDocument(path, round % 2 ? second : first);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
    const std::string now = test::readFile(path);
    EXPECT_TRUE(now == serializeText(first) || now == serializeText(second) || now == original);
    EXPECT_EQ(folder(), std::vector<std::string>{"textdb_en.def"});
}

INSTANTIATE_TEST_SUITE_P(Signals, HeldSignalTest, ::testing::Values(SIGHUP, SIGINT, SIGTERM),
                         [](const auto &info) { return std::string(strsignal(info.param)); });
#endif

struct FullDiskCase
{
    const char *name;
    std::int64_t fileSystemBytes;
    std::size_t oldBytes;
    std::size_t newBytes;
    bool fits; // whether the new content fits beside the old file (the backup may not)
};

void PrintTo(const FullDiskCase &c, std::ostream *os)
{
    *os << c.name;
}

class FullDiskTest : public SaveDocumentTest, public ::testing::WithParamInterface<FullDiskCase>
{
};

// A real full file system: a small tmpfs where the tests may mount one.
TEST_P(FullDiskTest, SavesOrLeavesTheOldFile)
{
    const FullDiskCase &c = GetParam();
    const fs::path mountPoint = dir.file("small");
    fs::create_directory(mountPoint);
    tavro::test::SmallFileSystem small(mountPoint, c.fileSystemBytes);
    if (!small.mounted())
        GTEST_SKIP() << small.whyNot();

    const fs::path file = mountPoint / "textdb_en.def";
    const std::string old = test::rawTextDb(1, {{7, 16}}, std::string(c.oldBytes - 16, 'o'));
    test::writeFile(file, old);
    const Document next{FileKind::Text, {{1, std::string(c.newBytes - 17, 'n')}}, 0};
    if (c.fits) {
        saveDocument(file, next);
        EXPECT_EQ(test::readFile(file), serializeText(next));
    } else {
        EXPECT_EQ(failedSave(file, next), Left::OldFile);
        EXPECT_EQ(test::readFile(file), old);
    }
    EXPECT_EQ(folder(mountPoint), std::vector<std::string>{"textdb_en.def"});
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, FullDiskTest,
    ::testing::Values(FullDiskCase{"NoRoomForTheNewFile", 64 * 1024, 40 * 1024, 40 * 1024, false},
                      FullDiskCase{"NoRoomForTheBackup", 96 * 1024, 40 * 1024, 40 * 1024, true},
                      FullDiskCase{"SmallerNewFile", 64 * 1024, 40 * 1024, 8 * 1024, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavro::formats

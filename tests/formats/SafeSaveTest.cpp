#include "Bytes.h"
#include "FileSizeLimit.h"
#include "TempDir.h"

#include "formats/Errors.h"
#include "formats/SafeSave.h"
#include "formats/TextDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace tavro::formats {
namespace {

namespace fs = std::filesystem;

fs::path u8path(const char *utf8)
{
    return fs::path(reinterpret_cast<const char8_t *>(utf8));
}

TEST(BackupPath, ReplacesTheLastThreeCharactersOrAppends)
{
    const std::pair<const char *, const char *> table[] = {
        {"dir/textdb_en.def", "dir/textdb_en.mte"},
        {"dir/carindex.txt", "dir/carindex.mte"},
        {"dir/noext", "dir/nomte"},
        {"dir/abc", "dir/mte"},
        {"textdb_en.def", "textdb_en.mte"},
        // The plain rule would make the file its own backup.
        {"dir/textdb_en.mte", "dir/textdb_en.mte.mte"},
        {"dir/plain_mte", "dir/plain_mte.mte"},
        {"dir/SHOUT.MTE", "dir/SHOUT.MTE.mte"},
        {"dir/mte", "dir/mte.mte"},
        // The plain rule would reach into the folder's name.
        {"dir/ab", "dir/ab.mte"},
        {"dir/a", "dir/a.mte"},
        {"ab", "ab.mte"},
        // Characters, not bytes, are counted.
        {"dir/name.d\xC3\xA4", "dir/namemte"},
        {"dir/x\xC3\xA4", "dir/x\xC3\xA4.mte"},
        {"dir/\xE2\x82\xAC\xC3\xA4z", "dir/mte"},
    };
    for (const auto &[file, backup] : table)
        EXPECT_EQ(backupPath(u8path(file)), u8path(backup)) << file;
}

class ProtectedSaveTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    fs::path path = dir.file("textdb_en.def");
    fs::path backup = dir.file("textdb_en.mte");
    const std::string original = test::rawTextDb(1, {{7, 16}}, std::string("old\0", 4));
    const std::string replacement = "new content";

    // Everything in the folder, by name.
    std::vector<std::string> folder() const
    {
        std::vector<std::string> names;
        for (const auto &item : fs::directory_iterator(dir.path()))
            names.push_back(item.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(ProtectedSaveTest, SuccessReplacesTheFileAndRemovesAnOlderBackup)
{
    test::writeFile(path, original);
    test::writeFile(backup, "stale backup");
    std::string backupDuringWrite;
    protectedSave(path, [&](const fs::path &target) {
        backupDuringWrite = test::readFile(backup);
        test::writeFile(target, replacement);
    });
    EXPECT_EQ(backupDuringWrite, original);
    EXPECT_EQ(test::readFile(path), replacement);
    EXPECT_EQ(folder(), std::vector<std::string>{"textdb_en.def"});
}

TEST_F(ProtectedSaveTest, ReadOnlyFileIsMadeWritable)
{
    test::writeFile(path, original);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    protectedSave(path, [&](const fs::path &target) { test::writeFile(target, replacement); });
    EXPECT_EQ(test::readFile(path), replacement);
    EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(ProtectedSaveTest, WriterFailureRestoresTheFileByteForByte)
{
    test::writeFile(path, original);
    test::writeFile(backup, "stale backup");
    bool unchanged = false;
    try {
        protectedSave(
            path,
            [&](const fs::path &target) {
                test::writeFile(target, "half writ");
                throw IoError("Disk full", target);
            },
            &unchanged);
        FAIL() << "no error";
    } catch (const IoError &error) {
        EXPECT_EQ(error.path(), path);
    }
    EXPECT_TRUE(unchanged);
    EXPECT_EQ(test::readFile(path), original);
    EXPECT_EQ(folder(), std::vector<std::string>{"textdb_en.def"});
}

TEST_F(ProtectedSaveTest, WriterFailureOnANewPathRemovesThePartFile)
{
    bool unchanged = false;
    EXPECT_THROW(protectedSave(
                     path,
                     [&](const fs::path &target) {
                         test::writeFile(target, "half");
                         throw std::runtime_error("broken");
                     },
                     &unchanged),
                 std::runtime_error);
    EXPECT_TRUE(unchanged);
    EXPECT_TRUE(folder().empty());
}

TEST_F(ProtectedSaveTest, NewPathSuccessLeavesOnlyTheFile)
{
    protectedSave(path, [&](const fs::path &target) { test::writeFile(target, replacement); });
    EXPECT_EQ(test::readFile(path), replacement);
    EXPECT_EQ(folder(), std::vector<std::string>{"textdb_en.def"});
}

TEST_F(ProtectedSaveTest, FileNamedLikeABackupSurvivesItsOwnSave)
{
    const fs::path mte = dir.file("notes.mte");
    test::writeFile(mte, original);
    protectedSave(mte, [&](const fs::path &target) { test::writeFile(target, replacement); });
    EXPECT_EQ(test::readFile(mte), replacement);

    EXPECT_THROW(protectedSave(mte,
                               [&](const fs::path &target) {
                                   test::writeFile(target, "x");
                                   throw std::runtime_error("broken");
                               }),
                 std::runtime_error);
    EXPECT_EQ(test::readFile(mte), replacement);
    EXPECT_EQ(folder(), std::vector<std::string>{"notes.mte"});
}

TEST_F(ProtectedSaveTest, ShortFileNameKeepsItsBackupInTheFolder)
{
    const fs::path inner = dir.file("sub");
    fs::create_directory(inner);
    const fs::path shortName = inner / "ab";
    test::writeFile(shortName, original);
    fs::path seenBackup;
    EXPECT_THROW(protectedSave(shortName,
                               [&](const fs::path &target) {
                                   for (const auto &item : fs::directory_iterator(inner))
                                       if (item.path() != target)
                                           seenBackup = item.path();
                                   test::writeFile(target, "x");
                                   throw std::runtime_error("broken");
                               }),
                 std::runtime_error);
    EXPECT_EQ(seenBackup, inner / "ab.mte");
    EXPECT_EQ(test::readFile(shortName), original);
    EXPECT_EQ(folder(), std::vector<std::string>{"sub"});
    EXPECT_EQ(std::distance(fs::directory_iterator(inner), fs::directory_iterator()), 1);
}

TEST_F(ProtectedSaveTest, SaveGoesOnWhenNoBackupCanBeMade)
{
    test::writeFile(path, original);
    // A non-empty folder where the backup should go: the copy fails and is ignored.
    fs::create_directory(backup);
    test::writeFile(backup / "keep", "x");

    protectedSave(path, [&](const fs::path &target) { test::writeFile(target, replacement); });
    EXPECT_EQ(test::readFile(path), replacement);

    bool unchanged = true;
    EXPECT_THROW(protectedSave(
                     path,
                     [&](const fs::path &target) {
                         test::writeFile(target, "half");
                         throw std::runtime_error("broken");
                     },
                     &unchanged),
                 std::runtime_error);
    // Nothing could be copied back: the file stays as the writer left it, and says so.
    EXPECT_FALSE(unchanged);
    EXPECT_EQ(test::readFile(path), "half");
    EXPECT_TRUE(fs::exists(backup / "keep"));
}

#ifndef _WIN32
using tavro::test::FileSizeLimit;

Document largeDocument()
{
    Document document;
    for (std::int32_t i = 0; i < 100; ++i)
        document.append(i, std::string(200, static_cast<char>('a' + i % 26)));
    return document;
}

TEST_F(ProtectedSaveTest, RealFileSizeLimitRestoresTheFile)
{
    test::writeFile(path, original);
    bool failed = false;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        try {
            protectedSave(path, [](const fs::path &target) { savetext(target, largeDocument()); });
        } catch (const IoError &error) {
            failed = true;
            EXPECT_EQ(error.path(), path);
        }
    }
    EXPECT_TRUE(failed);
    EXPECT_EQ(test::readFile(path), original);
    EXPECT_EQ(folder(), std::vector<std::string>{"textdb_en.def"});
}

// A file above the limit cannot be copied whole: the cut copy must never come back over it.
TEST_F(ProtectedSaveTest, FailedBackupIsNeverCopiedBack)
{
    const std::string large(3 * 4096, 'L');
    test::writeFile(path, large);
    test::writeFile(backup, "stale backup");
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        EXPECT_THROW(protectedSave(path, [](const fs::path &) { throw std::runtime_error("broken"); }),
                     std::runtime_error);
    }
    EXPECT_EQ(test::readFile(path), large);
    EXPECT_EQ(folder(), std::vector<std::string>{"textdb_en.def"});
}

TEST_F(ProtectedSaveTest, RealFileSizeLimitOnANewPathLeavesNothing)
{
    bool failed = false;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.active());
        try {
            protectedSave(path, [](const fs::path &target) { savetext(target, largeDocument()); });
        } catch (const IoError &) {
            failed = true;
        }
    }
    EXPECT_TRUE(failed);
    EXPECT_TRUE(folder().empty());
}
#endif

} // namespace
} // namespace tavro::formats

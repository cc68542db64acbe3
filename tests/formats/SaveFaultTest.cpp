// The save when one system call fails on the way, through the file layer's seam: the backup
// copy's close or removal, and the permission bits of the new file.
#include "Bytes.h"
#include "PlatformCalls.h"
#include "TempDir.h"

#include "formats/Errors.h"
#include "formats/PathStatus.h"
#include "formats/SafeSave.h"
#include "formats/TextDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>

namespace tavro::formats {
namespace {

namespace fs = std::filesystem;
using Left = SaveError::Left;

unsigned modeOf(const fs::path &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 0777) : 01000;
}

class SaveFaultTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    fs::path path = dir.file("textdb_de.def");
    fs::path backup = dir.file("textdb_de.mte");
    const std::string original = serializeText(Document{FileKind::Text, {{1, "old"}}, 0});
    const Document document{FileKind::Text, {{1, "new"}}, 0};

    void SetUp() override
    {
        test::writeFile(path, original);
        fs::permissions(path, fs::perms(0600));
    }

    std::vector<std::string> folder() const { return dir.names(); }
};

// A backup copy that fails at its close or at its removal is removed if it can be, and
// otherwise named in the report; the save itself works either way.
TEST_F(SaveFaultTest, ABackupThatCannotBeClosedOrRemovedIsReported)
{
    struct Case
    {
        const char *name;
        SystemCall call;
        int error;
        bool closeFails;
        bool left;          // the backup stays, and the report names it
    };
    const Case table[] = {
        {"close fails (EIO)", SystemCall::Close, EIO, true, false},
        {"close fails (ENOSPC)", SystemCall::Close, ENOSPC, true, false},
        {"removal fails (EIO)", SystemCall::Unlink, EIO, false, true},
        {"removal fails (EBUSY)", SystemCall::Unlink, EBUSY, false, true},
        {"removal fails (EPERM)", SystemCall::Unlink, EPERM, false, true},
    };
    for (const Case &c : table) {
        SetUp();
        SaveReport report;
        {
            test::SystemCallSeam seam(c.call, ".mte", c.error);
            report = saveDocument(path, document);
            EXPECT_EQ(seam.hits(), 1) << c.name;
        }
        EXPECT_EQ(readtext(path), document) << c.name;
        EXPECT_EQ(modeOf(path), 0600u) << c.name;
        if (c.left) {
            ASSERT_EQ(report.leftBehind.size(), 1u) << c.name;
            EXPECT_EQ(report.leftBehind[0].path, backup);
            EXPECT_EQ(report.leftBehind[0].reason, std::generic_category().message(c.error));
            // The copy left behind is as private as the file was.
            EXPECT_EQ(modeOf(backup), 0600u) << c.name;
            EXPECT_EQ(test::readFile(backup), original);
            fs::remove(backup);
        } else {
            EXPECT_TRUE(report.leftBehind.empty()) << c.name;
        }
        EXPECT_EQ(folder(), std::vector<std::string>{"textdb_de.def"}) << c.name;
    }
}

// Both fail: the part copy stays, and the report says so.
TEST_F(SaveFaultTest, ABackupThatCannotBeClosedNorRemovedIsNamed)
{
    test::SystemCallSeam seam(SystemCall::Close, ".mte", EIO);
    SaveReport report;
    {
        test::SystemCallSeam removal(SystemCall::Unlink, ".mte", EBUSY);
        report = saveDocument(path, document);
    }
    EXPECT_EQ(readtext(path), document);
    ASSERT_EQ(report.leftBehind.size(), 1u);
    EXPECT_EQ(report.leftBehind[0].path, backup);
}

// The backup copy and the new file have the old file's bits from their creation, never a
// moment readable by others.
TEST_F(SaveFaultTest, CopiesArePrivateFromTheStart)
{
    for (const unsigned bits : {0600u, 0640u, 0400u}) {
        fs::permissions(path, fs::perms(bits));
        unsigned backupWhileWritten = 0;
        unsigned newWhileWritten = 0;
        {
            test::SystemCallSeam atBackupClose(SystemCall::Close, ".mte",
                                               [&] { backupWhileWritten = modeOf(backup); });
            saveDocument(path, document);
            EXPECT_EQ(atBackupClose.hits(), 1);
        }
        EXPECT_EQ(backupWhileWritten, bits) << std::oct << bits;
        {
            test::SystemCallSeam atChmod(SystemCall::Fchmod, ".tmp", [&] {
                for (const auto &item : fs::directory_iterator(dir.path()))
                    if (item.path().extension() == ".tmp")
                        newWhileWritten = modeOf(item.path());
            });
            saveDocument(path, document);
            EXPECT_EQ(atChmod.hits(), 1);
        }
        EXPECT_EQ(newWhileWritten, bits | 0200u) << std::oct << bits;
        EXPECT_EQ(modeOf(path), bits | 0200u);
    }
}

// When the new file cannot get the old one's permission bits, nothing is replaced.
TEST_F(SaveFaultTest, PermissionsThatCannotBeGivenStopTheSave)
{
    struct Case
    {
        const char *name;
        SystemCall call;
        const char *pathEnd;
        int error;
        int nth;
    };
    const Case table[] = {
        {"fchmod EPERM", SystemCall::Fchmod, ".tmp", EPERM, 1},
        {"fchmod EIO", SystemCall::Fchmod, ".tmp", EIO, 1},
        // The look at the file that reads its bits.
        {"stat of the file EIO", SystemCall::Lstat, "textdb_de.def", EIO, 2},
        {"stat of the file EACCES", SystemCall::Lstat, "textdb_de.def", EACCES, 2},
    };
    for (const Case &c : table) {
        test::SystemCallSeam seam(c.call, c.pathEnd, c.error, c.nth);
        try {
            saveDocument(path, document);
            ADD_FAILURE() << c.name << ": saved";
        } catch (const SaveError &error) {
            EXPECT_EQ(error.reason(), std::generic_category().message(c.error)) << c.name;
            EXPECT_NE(error.left(), Left::NoFile) << c.name;
        }
        EXPECT_GE(seam.hits(), 1) << c.name;
        EXPECT_EQ(test::readFile(path), original) << c.name;
        EXPECT_EQ(modeOf(path), 0600u) << c.name;
        EXPECT_EQ(folder(), std::vector<std::string>{"textdb_de.def"}) << c.name;
    }
}

// Every look at the file that fails, at any step, stops the save with its reason and leaves
// everything as it was; none is taken for "no file".
TEST_F(SaveFaultTest, AFailedLookAtAnyStepChangesNothing)
{
    for (const int error : {EIO, EPERM, EBUSY}) {
        int nth = 1;
        for (;; ++nth) {
            test::SystemCallSeam seam(SystemCall::Lstat, "textdb_de.def", error, nth);
            try {
                saveDocument(path, document);
            } catch (const SaveError &failure) {
                EXPECT_EQ(failure.reason(), std::generic_category().message(error)) << nth;
                EXPECT_NE(failure.left(), Left::NoFile) << nth;
            }
            if (seam.hits() == 0)
                break;
            EXPECT_EQ(test::readFile(path), original) << error << " at look " << nth;
            EXPECT_EQ(folder(), std::vector<std::string>{"textdb_de.def"}) << nth;
        }
        // The save looks at its file twice at its start and twice before the replace.
        EXPECT_EQ(nth, 5);
        EXPECT_EQ(readtext(path), document);
        SetUp();
    }
}

// Any failure on the new file's way (its creation, the look at it, its close) fails the save
// and leaves nothing beside the file.
TEST_F(SaveFaultTest, AFailureOnTheNewFileLeavesNothing)
{
    for (const SystemCall call : {SystemCall::Open, SystemCall::Fstat, SystemCall::Fchmod, SystemCall::Close}) {
        test::SystemCallSeam seam(call, ".tmp", EIO);
        EXPECT_THROW(saveDocument(path, document), SaveError) << int(call);
        EXPECT_GE(seam.hits(), 1) << int(call);
        EXPECT_EQ(test::readFile(path), original) << int(call);
        EXPECT_EQ(folder(), std::vector<std::string>{"textdb_de.def"}) << int(call);
    }
}

// A temporary file that cannot be removed after a failure is named in the failure.
TEST_F(SaveFaultTest, ATemporaryFileLeftAfterAFailureIsNamed)
{
    test::SystemCallSeam chmod(SystemCall::Fchmod, ".tmp", EPERM);
    test::SystemCallSeam removal(SystemCall::Unlink, ".tmp", EIO);
    try {
        saveDocument(path, document);
        ADD_FAILURE() << "saved";
    } catch (const SaveError &error) {
        EXPECT_NE(error.reason().find("is left behind (Input/output error)"), std::string::npos) << error.what();
    }
    EXPECT_EQ(test::readFile(path), original);
}

} // namespace
} // namespace tavro::formats
#endif

/*
 * Checks how lookAt, lookAtTarget, followLinks and opening a FileHandle sort paths into kinds,
 * fill in a file's identity and report failures. Every case runs on real files made in a fresh
 * TempDir. On POSIX builds, a SystemCallSeam forces a chosen error out of the lstat call on one
 * name while it lives. This shows that an injected failure comes back as Kind::Error with its
 * reason, not as an absent file. Links, loops, pipes and devices are tested only outside Windows.
 */
#include "Bytes.h"
#include "PlatformCalls.h"
#include "TempDir.h"

#include "formats/Errors.h"
#include "formats/FileHandle.h"
#include "formats/PathStatus.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <system_error>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace tavro::formats {
namespace {

namespace fs = std::filesystem;
using Kind = PathStatus::Kind;

TEST(LookAt, TellsEachKindOfName)
{
    test::TempDir dir;
    test::writeFile(dir.file("file"), "12345");
    fs::create_directory(dir.file("folder"));
    struct Case
    {
        const char *name;
        fs::path path;
        Kind kind;
    };
    // Both a missing part along the way and a file used as a folder count as Absent, not as an
    // error.
    std::vector<Case> table = {
        {"nothing there", dir.file("missing"), Kind::Absent},
        {"a missing folder on the way", dir.file("missing") / "x", Kind::Absent},
        {"a file used as a folder (ENOTDIR)", dir.file("file") / "x", Kind::Absent},
        {"a regular file", dir.file("file"), Kind::RegularFile},
        {"a folder", dir.file("folder"), Kind::Other},
    };
#ifndef _WIN32
    // A link's target is resolved from the link's own folder, so "file" means dir/file and
    // "missing" means a name that does not exist.
    fs::create_symlink("file", dir.file("link"));
    fs::create_symlink("missing", dir.file("dangling"));
    // A named pipe that only its owner may read and write; nothing ever writes to it in these
    // tests.
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    table.push_back({"a link, not followed", dir.file("link"), Kind::Link});
    table.push_back({"a link to nothing", dir.file("dangling"), Kind::Link});
    table.push_back({"a named pipe", dir.file("pipe"), Kind::Other});
    table.push_back({"a device", "/dev/null", Kind::Other});
#endif
    for (const Case &c : table) {
        const PathStatus status = lookAt(c.path);
        EXPECT_EQ(status.kind, c.kind) << c.name;
        // Error stays 0 for every row, the Absent ones included: "not there" is a kind, not a
        // failure.
        EXPECT_EQ(status.error, 0) << c.name;
    }
    const PathStatus file = lookAt(dir.file("file"));
    // 5 is the length of "12345"; modified is only checked to be set, not for its value.
    EXPECT_EQ(file.identity.size, 5);
    EXPECT_NE(file.identity.modified, 0);
}

TEST(LookAt, IdentityTellsAnotherFileOrAChangeApart)
{
    test::TempDir dir;
    const fs::path path = dir.file("file");
    test::writeFile(path, "old");
    const FileIdentity before = lookAt(path).identity;
    EXPECT_EQ(lookAt(path).identity, before);
    {
        FileHandle open(path, FileHandle::Mode::ReadOnly);
        // A handle opened on the path reports the same identity as the look at the name.
        EXPECT_EQ(open.identity(), before);
    }
    // Another file of the same size under the same name.
    test::writeFile(dir.file("other"), "new");
    // "new" has the same size as "old", so the identity can differ here only by which file it is.
    fs::rename(dir.file("other"), path);
    const FileIdentity replaced = lookAt(path).identity;
    EXPECT_NE(replaced, before);
    EXPECT_NE(replaced.inode, before.inode);
    // The same file, longer.
    test::writeFile(path, "newer");
    // Same name and same file, but 5 bytes instead of 3.
    EXPECT_NE(lookAt(path).identity.size, replaced.size);
}

#ifndef _WIN32
// Every failure but "no such file" is an error with its reason, never an absence.
TEST(LookAt, AFailureIsNeverAbsence)
{
    test::TempDir dir;
    const fs::path path = dir.file("file");
    test::writeFile(path, "x");
    for (const int error : {EIO, EACCES, EBUSY, ENOMEM, ELOOP}) {
        // The seam lives for one pass of the loop, so each error is the only fault in force when
        // lookAt runs.
        test::SystemCallSeam seam(SystemCall::Lstat, "file", error);
        const PathStatus status = lookAt(path);
        EXPECT_EQ(status.kind, Kind::Error) << error;
        EXPECT_EQ(status.error, error);
        EXPECT_EQ(status.reason, std::generic_category().message(error));
        EXPECT_THROW(status.orThrow(path), IoError);
        // One hit means lookAt made exactly one lstat on the path.
        EXPECT_EQ(seam.hits(), 1);
    }
}

TEST(LookAt, TargetFollowsLinksAndReportsTheirFailures)
{
    test::TempDir dir;
    test::writeFile(dir.file("file"), "x");
    fs::create_symlink("file", dir.file("one"));
    fs::create_symlink("one", dir.file("two"));
    // The two links point at each other, so following them ends in ELOOP.
    fs::create_symlink("loop-b", dir.file("loop-a"));
    fs::create_symlink("loop-a", dir.file("loop-b"));
    fs::create_symlink("missing", dir.file("dangling"));

    // two leads to one, which leads to file: two hops to the regular file.
    EXPECT_EQ(lookAtTarget(dir.file("two")).kind, Kind::RegularFile);
    EXPECT_EQ(lookAtTarget(dir.file("two")).identity, lookAt(dir.file("file")).identity);
    EXPECT_EQ(lookAtTarget(dir.file("dangling")).kind, Kind::Absent);
    EXPECT_EQ(lookAtTarget(dir.file("loop-a")).error, ELOOP);
    EXPECT_EQ(followLinks(dir.file("two")), dir.file("file"));
    EXPECT_THROW(followLinks(dir.file("loop-a")), IoError);

    // A link whose look fails is never taken for a plain file.
    {
        // The fault hits the middle link, and with the default nth every lstat on it fails, so
        // both calls below see EIO.
        test::SystemCallSeam seam(SystemCall::Lstat, "one", EIO);
        EXPECT_EQ(lookAtTarget(dir.file("two")).error, EIO);
        EXPECT_THROW(followLinks(dir.file("two")), IoError);
        // At least one, because the hits of lookAtTarget and followLinks add up in the same seam.
        EXPECT_GE(seam.hits(), 1);
    }
}

// Opening waits for nothing and takes nothing but a regular file: a named pipe without a
// writer is refused at once, for reading as for reading and writing.
TEST(FileHandleOpen, RefusesAPipeOrDeviceAtOnce)
{
    test::TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0600), 0);
    for (const auto mode : {FileHandle::Mode::ReadOnly, FileHandle::Mode::ReadWrite}) {
        // The folder itself is refused as well.
        EXPECT_THROW(FileHandle(dir.path(), mode), IoError);
        for (const fs::path &path : {dir.file("pipe"), fs::path("/dev/zero")}) {
            try {
                FileHandle file(path, mode);
                ADD_FAILURE() << path << " was opened";
            } catch (const IoError &error) {
                // The pipe and /dev/zero both give the same reason text, in both modes.
                EXPECT_EQ(error.reason(), "Not a regular file") << path;
            }
        }
    }
}
#endif

} // namespace
} // namespace tavro::formats

// The file calls where Windows and POSIX differ by nature: share modes, file attributes and
// names outside the ANSI code page. On Windows these run the wide-character system calls.
#include "Bytes.h"
#include "PlatformCalls.h"
#include "TempDir.h"

#include "formats/CarFile.h"
#include "formats/Detect.h"
#include "formats/Errors.h"
#include "formats/FileHandle.h"
#include "formats/SafeSave.h"
#include "formats/TextDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

namespace tavro::formats {
namespace {

namespace fs = std::filesystem;
using test::OtherHandle;

fs::path u8path(const char *utf8)
{
    return fs::path(reinterpret_cast<const char8_t *>(utf8));
}

std::span<const std::uint8_t> bytesOf(const std::string &text)
{
    return test::asBytes(text);
}

Document twoEntries()
{
    return Document(FileKind::Text, {{7, "seven"}, {99999999, "EndOfFile!"}});
}

// Everything in a folder, by name as UTF-8.
std::vector<std::string> namesIn(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &item : fs::directory_iterator(folder)) {
        const std::u8string name = item.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A file another program holds open, with the access and sharing it asked for, and whether
// Windows lets the code under test go on beside it. POSIX has no share modes: there it always may.
struct HeldFile
{
    const char *name;
    OtherHandle::Access access;
    unsigned share;
    bool allowedOnWindows;
};

class HeldFileTest : public ::testing::TestWithParam<HeldFile>
{
protected:
    test::TempDir dir;
    fs::path path = dir.file("textdb_en.def");

    static bool allowed()
    {
#ifdef _WIN32
        return GetParam().allowedOnWindows;
#else
        return true;
#endif
    }
};

std::string rowName(const ::testing::TestParamInfo<HeldFile> &info)
{
    return info.param.name;
}

// Another program holds the file while a FileHandle opens it, and the other way round. The
// FileHandle reads and writes and lets others read and write, so on Windows the two coexist
// exactly when the other handle shares reading and writing and asks for no more than that.
class FileHandleSharing : public HeldFileTest
{
};

TEST_P(FileHandleSharing, OtherProgramOpenFirst)
{
    test::writeFile(path, "abc");
    const HeldFile &row = GetParam();
    OtherHandle other(path, row.access, row.share);
    ASSERT_TRUE(other.isOpen()) << other.error();
    if (allowed()) {
        FileHandle handle(path, FileHandle::Mode::ReadWrite);
        handle.writeAt(1, bytesOf("XY"));
        handle.close();
        // Shared writing: the other program sees the new bytes through its own handle.
        EXPECT_EQ(other.readAll(), "aXY");
        return;
    }
    try {
        FileHandle handle(path, FileHandle::Mode::ReadWrite);
        FAIL() << "opened against the other program's sharing";
    } catch (const IoError &error) {
        EXPECT_EQ(error.path(), path);
#ifdef _WIN32
        const std::string message = error.what();
        EXPECT_NE(message.find(test::sharingViolationReason()), std::string::npos) << message;
#endif
    }
    EXPECT_EQ(other.readAll(), "abc");
}

TEST_P(FileHandleSharing, FileHandleOpenFirst)
{
    test::writeFile(path, "abc");
    const HeldFile &row = GetParam();
    FileHandle handle(path, FileHandle::Mode::ReadWrite);
    OtherHandle other(path, row.access, row.share);
    EXPECT_EQ(other.isOpen(), allowed()) << other.error();
#ifdef _WIN32
    if (!other.isOpen()) {
        EXPECT_EQ(other.error(), test::sharingViolationReason());
    }
#endif
    handle.writeAt(0, bytesOf("Z"));
    if (other.isOpen()) {
        EXPECT_EQ(other.readAll(), "Zbc");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FileHandleSharing,
    ::testing::Values(
        HeldFile{"ReaderSharingReadAndWrite", OtherHandle::Read,
                    OtherHandle::ShareRead | OtherHandle::ShareWrite, true},
        HeldFile{"ReaderSharingEverything", OtherHandle::Read, OtherHandle::ShareAll, true},
        HeldFile{"WriterSharingReadAndWrite", OtherHandle::ReadWrite,
                    OtherHandle::ShareRead | OtherHandle::ShareWrite, true},
        // Most viewers share reading only: no second writer while they hold the file.
        HeldFile{"ReaderSharingReadOnly", OtherHandle::Read, OtherHandle::ShareRead, false},
        HeldFile{"ReaderSharingReadAndDelete", OtherHandle::Read,
                    OtherHandle::ShareRead | OtherHandle::ShareDelete, false},
        HeldFile{"ReaderSharingNothing", OtherHandle::Read, OtherHandle::ShareNone, false},
        // The handle also reads, which this writer does not allow.
        HeldFile{"WriterSharingWriteOnly", OtherHandle::ReadWrite, OtherHandle::ShareWrite, false}),
    rowName);

// Another program holds the file open while it is saved. POSIX renames the new file over the
// name whatever is open: the save succeeds and the other program goes on reading the old file.
// Windows replaces a file only when every handle on it allows deleting (FILE_SHARE_DELETE);
// otherwise the save is refused and the file stays as it was.
class SaveWhileOpen : public HeldFileTest
{
};

TEST_P(SaveWhileOpen, ReplacesOrLeavesTheOldFile)
{
    const HeldFile &row = GetParam();
    const bool saves = allowed();
    saveDocument(path, twoEntries());
    const std::string before = test::readFile(path);
    Document changed = twoEntries();
    changed.setText(0, "changed");
    {
        OtherHandle other(path, row.access, row.share);
        ASSERT_TRUE(other.isOpen()) << other.error();
        if (saves) {
            saveDocument(path, changed);
        } else {
            try {
                saveDocument(path, changed);
                FAIL() << "saved over a file the other program does not let go";
            } catch (const SaveError &error) {
                EXPECT_EQ(error.left(), SaveError::Left::OldFile) << error.what();
#ifdef _WIN32
                const std::string message = error.what();
                EXPECT_NE(message.find(test::sharingViolationReason()), std::string::npos) << message;
#endif
            }
        }
        // The other program still reads the file it opened, whole and unchanged.
        EXPECT_EQ(other.readAll(), before);
    }
    EXPECT_EQ(test::readFile(path), saves ? serializeText(changed) : before);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"textdb_en.def"});
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SaveWhileOpen,
    ::testing::Values(
        HeldFile{"ReaderSharingEverything", OtherHandle::Read, OtherHandle::ShareAll, true},
        HeldFile{"WriterSharingEverything", OtherHandle::ReadWrite, OtherHandle::ShareAll, true},
        // As the editor's own file handle shares: reading and writing, not deleting.
        HeldFile{"ReaderSharingReadAndWrite", OtherHandle::Read,
                           OtherHandle::ShareRead | OtherHandle::ShareWrite, false},
        HeldFile{"ReaderSharingReadOnly", OtherHandle::Read, OtherHandle::ShareRead, false},
        HeldFile{"ReaderSharingNothing", OtherHandle::Read, OtherHandle::ShareNone, false}),
    rowName);

// Names whose characters the ANSI code page (Windows-1252 here) cannot hold: only the
// wide-character calls reach these files on Windows; on POSIX they are UTF-8 bytes.
class NonAnsiName : public ::testing::TestWithParam<const char *>
{
protected:
    test::TempDir dir;
};

TEST_P(NonAnsiName, SavesReadsAndRefuses)
{
    const fs::path folder = dir.path() / u8path(GetParam());
    fs::create_directory(folder);
    const fs::path path = folder / u8path((std::string(GetParam()) + ".def").c_str());
    const Document document = twoEntries();

    saveDocument(path, document);
    EXPECT_EQ(detectkind(path).kind, FileKind::Text);
    EXPECT_EQ(readtext(path), document);
    // Over the existing file: backup copy, temporary file and replace, all by these names.
    Document changed = document;
    changed.setText(0, "changed");
    saveDocument(path, changed);
    EXPECT_EQ(readtext(path), changed);

    // A car document does not go onto a text database: refused, the file as it was.
    const Document car(FileKind::CarIndex, {{0, "car"}}, carStride(FileKind::CarIndex, 0));
    try {
        saveDocument(path, car);
        FAIL() << "no error";
    } catch (const SaveError &error) {
        EXPECT_EQ(error.left(), SaveError::Left::OldFile);
        EXPECT_EQ(error.path(), path);
    }
    EXPECT_EQ(readtext(path), changed);
    const std::u8string name = path.filename().u8string();
    EXPECT_EQ(namesIn(folder), std::vector<std::string>{std::string(name.begin(), name.end())});
}

TEST_P(NonAnsiName, ErrorNamesThePathInUtf8)
{
    const fs::path path = dir.path() / u8path(GetParam()) / "missing.def";
    try {
        detectkind(path);
        FAIL() << "no error";
    } catch (const IoError &error) {
        EXPECT_EQ(error.path(), path);
        EXPECT_NE(std::string(error.what()).find(GetParam()), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, NonAnsiName,
    ::testing::Values("\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC", // Greek
                      "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E",                         // CJK
                      "\xD0\x9C\xD0\xBE\xD0\xB4 \xF0\x9F\x9A\x97",                   // Cyrillic, emoji
                      "\xC5\x81\xC3\xB3" "d\xC5\xBA"),                              // Central European
    [](const auto &info) { return "Name" + std::to_string(info.index); });

#ifdef _WIN32
// Windows marks files read-only, hidden or system by attributes, which a save clears (the
// read-only mark as permission bits on POSIX is tested with the save helper).
TEST(WindowsAttributes, MarkedFileIsSavedAndLeftNormal)
{
    test::TempDir dir;
    const fs::path path = dir.file("textdb_en.def");
    saveDocument(path, Document{});
    ASSERT_TRUE(test::setDosMarks(path));

    saveDocument(path, twoEntries());
    EXPECT_EQ(readtext(path), twoEntries());
    EXPECT_EQ(test::dosMarks(path), 0u);
    EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"textdb_en.def"});
}

TEST(WindowsAttributes, MarkedFileAtTheBackupNameIsLeftAlone)
{
    test::TempDir dir;
    const fs::path path = dir.file("textdb_en.def");
    const fs::path backup = dir.file("textdb_en.mte");
    saveDocument(path, Document{});
    test::writeFile(backup, "not ours");
    ASSERT_TRUE(test::setDosMarks(backup));

    saveDocument(path, twoEntries());
    EXPECT_EQ(readtext(path), twoEntries());
    EXPECT_EQ(test::readFile(backup), "not ours");
    EXPECT_NE(test::dosMarks(backup), 0u);
    EXPECT_EQ(namesIn(dir.path()), (std::vector<std::string>{"textdb_en.def", "textdb_en.mte"}));
}
#endif

} // namespace
} // namespace tavro::formats

#include "Bytes.h"
#include "PlatformCalls.h"
#include "TempDir.h"

#include "formats/CarFile.h"
#include "formats/Detect.h"
#include "formats/Errors.h"
#include "formats/PathStatus.h"
#include "formats/SafeSave.h"
#include "formats/TextDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace tavro::formats {
namespace {

namespace fs = std::filesystem;
using Left = SaveError::Left;

// The save replaces only the file the caller saw, and says so when another program changed it.
class SaveCheckTest : public ::testing::Test
{
protected:
    test::TempDir dir;
    fs::path path = dir.file("textdb_de.def");
    const Document document{FileKind::Text, {{1, "new"}}, 0};
    const std::string original = serializeText(Document{FileKind::Text, {{1, "old"}, {2, "kept"}}, 0});
    const std::string theirs = serializeText(Document{FileKind::Text, {{7, "another program's"}}, 0});

    std::vector<std::string> folder() const { return dir.names(); }

    // Saves with what the caller saw and expects the refusal of a changed file.
    void expectChanged(const SeenOnDisk &seen, const char *what)
    {
        try {
            saveDocument(path, document, seen);
            ADD_FAILURE() << what << ": the save went through";
        } catch (const FileChangedError &error) {
            EXPECT_EQ(error.left(), Left::Unchanged) << what;
            EXPECT_EQ(error.path(), path);
        }
    }
};

TEST_F(SaveCheckTest, RefusesWhatTheCallerDidNotSee)
{
    test::writeFile(path, original);
    const FileIdentity read = lookAt(path).identity;

    // Rewritten in place since it was read.
    test::writeFile(path, theirs);
    expectChanged(SeenOnDisk::file(read), "rewritten");
    EXPECT_EQ(test::readFile(path), theirs);

    // There, where the caller saw no file.
    expectChanged(SeenOnDisk::nothing(), "appeared");
    EXPECT_EQ(test::readFile(path), theirs);
    EXPECT_EQ(folder(), std::vector<std::string>{"textdb_de.def"});

    // Gone since it was read: nothing is created.
    const FileIdentity now = lookAt(path).identity;
    fs::remove(path);
    expectChanged(SeenOnDisk::file(now), "removed");
    EXPECT_TRUE(folder().empty());
}

TEST_F(SaveCheckTest, TheIdentityASaveGivesBackServesTheNextSave)
{
    test::writeFile(path, original);
    SaveReport report = saveDocument(path, document, SeenOnDisk::file(lookAt(path).identity));
    ASSERT_TRUE(report.written.has_value());
    EXPECT_EQ(*report.written, lookAt(path).identity);
    EXPECT_TRUE(report.leftBehind.empty());
    report = saveBytes(path, original, SeenOnDisk::file(*report.written));
    EXPECT_EQ(test::readFile(path), original);
    report = saveStream(path, [&](const ByteSink &sink) { sink(theirs); }, SeenOnDisk::file(*report.written));
    EXPECT_EQ(test::readFile(path), theirs);
    // A new file where the caller saw none.
    const fs::path fresh = dir.file("fresh.def");
    saveDocument(fresh, document, SeenOnDisk::nothing());
    EXPECT_EQ(readtext(fresh), document);
}

TEST_F(SaveCheckTest, AReaderGivesTheIdentityOfWhatItRead)
{
    test::writeFile(path, original);
    FileIdentity read;
    readtext(path, ReadOptions::readOnly(&read));
    EXPECT_EQ(read, lookAt(path).identity);
    FileIdentity detected;
    EXPECT_EQ(detectkind(path, ReadOptions::readOnly(&detected)).identity, read);
    EXPECT_EQ(detected, read);
}

#ifndef _WIN32
// Another program's move while the save works, just before the replace: the backup copy is
// made (its creation is the moment), then the name holds another file. It is never replaced.
TEST_F(SaveCheckTest, AFileReplacedDuringTheSaveIsLeftAsItIs)
{
    struct Case
    {
        const char *name;
        std::string other; // what the other program puts in place
    };
    std::string car(2 * 168 + 168, '\0');
    car[0] = 0x2D;
    car[164] = 1;
    const Case table[] = {{"a text database", theirs}, {"a car file", car}};
    for (const Case &c : table) {
        test::writeFile(path, original);
        const FileIdentity read = lookAt(path).identity;
        test::SystemCallSeam seam(SystemCall::Open, ".mte", [&] {
            test::writeFile(dir.file("moved"), c.other);
            fs::rename(dir.file("moved"), path);
        });
        expectChanged(SeenOnDisk::file(read), c.name);
        EXPECT_EQ(seam.hits(), 1) << c.name;
        EXPECT_EQ(test::readFile(path), c.other) << c.name;
        EXPECT_EQ(folder(), std::vector<std::string>{"textdb_de.def"}) << c.name;
    }
}

// A new file never takes the place of one another program created in the last moment.
TEST_F(SaveCheckTest, ANewFileNeverReplacesOneThatAppeared)
{
    for (const SystemCall moment : {SystemCall::Lstat, SystemCall::Rename}) {
        fs::remove(path);
        // The save looks at the name twice at its start and twice right before the replace.
        test::SystemCallSeam seam(moment, "textdb_de.def", [&] { test::writeFile(path, theirs); },
                                  moment == SystemCall::Lstat ? 3 : 1);
        expectChanged(SeenOnDisk::nothing(), moment == SystemCall::Lstat ? "before the check" : "at the rename");
        EXPECT_EQ(seam.hits(), 1);
        EXPECT_EQ(test::readFile(path), theirs);
        EXPECT_EQ(folder(), std::vector<std::string>{"textdb_de.def"});
    }
}

// A file rewritten in place while a reader reads it is refused, not taken cut.
TEST_F(SaveCheckTest, AReaderRefusesAFileThatChangedWhileItRead)
{
    test::writeFile(path, original);
    // The third look at the open file is the one after the reading.
    test::SystemCallSeam seam(SystemCall::Fstat, "textdb_de.def", [&] { test::writeFile(path, theirs); }, 3);
    try {
        readtext(path);
        ADD_FAILURE() << "the changed file was taken";
    } catch (const IoError &error) {
        EXPECT_EQ(error.reason(), "The file changed while it was read");
    }
    EXPECT_EQ(seam.hits(), 1);
}
#endif

} // namespace
} // namespace tavro::formats

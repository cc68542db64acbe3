/*
 * Tests for the text database format: a little-endian count, a reserved word, then one eight-byte
 * row per entry holding an id and a text start, then the texts. Each text ends one byte before the
 * next start, and the last ends one byte before the file's end. Table-driven cases run every good
 * and damaged file through parseText, addTextSlots, readtext, checktext and streamtext, which must
 * agree on the entries or on the kind of error. Further tests cover streaming and saving in
 * pieces, exact serialized bytes, and files that must be refused by their size or header without
 * the texts being taken in.
 */
#include "Bytes.h"
#include "TempDir.h"
#include "MemoryLimit.h"

#include "formats/Errors.h"
#include "formats/TextDatabase.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>

namespace tavro::formats {
namespace {

using test::asBytes;
using test::le32;
using test::rawTextDb;
using namespace std::string_literals;

// Gathers the entries streamtext hands over; calls `started` at the start of each.
class Gathered final : public TextStream
{
public:
    std::vector<Entry> entries;
    // Called with the index the new entry will get, before it is added; the cut-file test uses it
    // to change the file while it is streamed.
    std::function<void(std::size_t index)> started;

    void startText(std::int32_t id) override
    {
        if (started)
            started(entries.size());
        entries.push_back({id, {}});
        m_open = true;
    }
    void textPiece(std::string_view bytes) override
    {
        // A piece outside a startText/endText pair fails the test, and ASSERT leaves the method,
        // so the piece is not added.
        ASSERT_TRUE(m_open);
        entries.back().text += bytes;
    }
    void endText() override { m_open = false; }

private:
    bool m_open = false;
};

std::vector<Entry> streamed(const std::filesystem::path &path)
{
    Gathered gathered;
    // An error from streamtext propagates and the gathered entries are dropped with it, so tests
    // that need them after a failure use Gathered directly.
    streamtext(path, gathered);
    return gathered.entries;
}

struct ReadCase
{
    const char *name;
    std::string content;
    std::vector<Entry> expected;
};

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextReadTable : public ::testing::TestWithParam<ReadCase>
{
};

TEST_P(TextReadTable, ParsesEntries)
{
    const ReadCase &c = GetParam();
    const Document document = parseText(asBytes(c.content));
    EXPECT_EQ(document.kind, FileKind::Text);
    EXPECT_EQ(document.stride, 0);
    EXPECT_EQ(document.entries(), c.expected);
    // The same over bytes a document already holds.
    Document held(FileKind::Text, c.content);
    // Building the slots over bytes the document already holds must yield a document equal to what
    // parseText returns.
    addTextSlots(held);
    EXPECT_EQ(held, document);

    test::TempDir dir;
    const auto path = dir.file("textdb_xx.def");
    test::writeFile(path, c.content);
    EXPECT_EQ(readtext(path), document);
    // checktext reports the entry count, so it must match the number of expected entries.
    EXPECT_EQ(checktext(path), c.expected.size());
    EXPECT_EQ(streamed(path), c.expected);
}

// In TwoEntries the table ends at 8 + 2 * 8 = 24, so entry 5 runs from 24 to one byte before 27,
// giving "ab", and entry 7 runs from 27 to one byte before the end at 30. TextStartingInsideTable
// shows that starts are not held to the table's end: entry 1 takes bytes 8..11, its own id in
// little-endian order, "DCBA", and entry 2 takes bytes 13..24. In LastStartJustBeforeEnd a start
// of 26 in a 27-byte file gives an empty text.
INSTANTIATE_TEST_SUITE_P(
    Extents, TextReadTable,
    ::testing::Values(
        ReadCase{"TwoEntries", rawTextDb(2, {{5, 24}, {7, 27}}, "ab\0cd\0"s), {{5, "ab"}, {7, "cd"}}},
        // The stored start of a one-entry file is never read: the text starts at 16.
        ReadCase{"OneEntryStartIgnored", rawTextDb(1, {{42, 999}}, "hello\0"s), {{42, "hello"}}},
        ReadCase{"OneEntryNegativeStartIgnored", rawTextDb(1, {{42, -5}}, "hi\0"s), {{42, "hi"}}},
        ReadCase{"OneEntryEmptyText", rawTextDb(1, {{1, 16}}, "\0"s), {{1, ""}}},
        ReadCase{"ConsecutiveStartsGiveEmptyTexts", rawTextDb(3, {{1, 32}, {2, 33}, {3, 34}}, "\0\0\0"s),
                 {{1, ""}, {2, ""}, {3, ""}}},
        // Bytes between a text's terminator and the next start belong to the text before.
        ReadCase{"ExtraBytesBetweenTexts", rawTextDb(2, {{1, 24}, {2, 30}}, "ab\0xyzcd\0"s),
                 {{1, "ab\0xy"s}, {2, "cd"}}},
        ReadCase{"ExtraBytesAfterLastText", rawTextDb(2, {{1, 24}, {2, 26}}, "a\0cd\0EXTRA"s),
                 {{1, "a"}, {2, "cd\0EXTR"s}}},
        // The terminators are neither read nor tested.
        ReadCase{"TerminatorsNotTested", rawTextDb(2, {{1, 24}, {2, 27}}, "abXcdY"), {{1, "ab"}, {2, "cd"}}},
        ReadCase{"ZeroInsideText", rawTextDb(1, {{9, 0}}, "a\0\0b\0"s), {{9, "a\0\0b"s}}},
        ReadCase{"TextStartingInsideTable", rawTextDb(2, {{0x41424344, 8}, {2, 13}}, "z\0"s),
                 {{0x41424344, "DCBA"}, {2, "\0\0\0"s + le32(2) + le32(13) + "z"}}},
        ReadCase{"LastStartJustBeforeEnd", rawTextDb(2, {{1, 24}, {2, 26}}, "a\0\0"s), {{1, "a"}, {2, ""}}},
        ReadCase{"SignedIds", rawTextDb(3, {{-1, 32}, {INT32_MIN, 33}, {INT32_MAX, 34}}, "\0\0\0"s),
                 {{-1, ""}, {INT32_MIN, ""}, {INT32_MAX, ""}}},
        ReadCase{"RepeatedAndDescendingIds", rawTextDb(3, {{7, 32}, {7, 34}, {3, 36}}, "a\0b\0c\0"s),
                 {{7, "a"}, {7, "b"}, {3, "c"}}},
        ReadCase{"ReservedWordIgnored", rawTextDb(1, {{1, 0}}, "x\0"s, -559038737), {{1, "x"}}},
        ReadCase{"HighBytes", rawTextDb(1, {{1, 16}}, "\x80\xE4\xFF\x81\0"s), {{1, "\x80\xE4\xFF\x81"s}}}),
    [](const auto &info) { return std::string(info.param.name); });

// PlausibilityError marks an impossible count in the table below, and IoError marks a table or
// texts that do not fit the file.
enum class Failure { Plausibility, Io };

struct FailCase
{
    const char *name;
    std::string content;
    Failure expected;
};

void PrintTo(const FailCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextFailTable : public ::testing::TestWithParam<FailCase>
{
};

TEST_P(TextFailTable, Fails)
{
    const FailCase &c = GetParam();
    if (c.expected == Failure::Plausibility) {
        try {
            parseText(asBytes(c.content));
            FAIL() << "no error";
        } catch (const PlausibilityError &error) {
            // A plausibility refusal carries only the word "Error" as its message.
            EXPECT_STREQ(error.what(), "Error");
        }
    } else {
        EXPECT_THROW(parseText(asBytes(c.content)), IoError);
    }
    // The path over held bytes must raise the same kind of error as parsing.
    Document held(FileKind::Text, c.content);
    if (c.expected == Failure::Plausibility)
        EXPECT_THROW(addTextSlots(held), PlausibilityError);
    else
        EXPECT_THROW(addTextSlots(held), IoError);

    // The file reader and the check of the table alone refuse the file the same way.
    test::TempDir dir;
    const auto path = dir.file("textdb_xx.def");
    test::writeFile(path, c.content);
    // Streaming refuses it before the first entry.
    Gathered gathered;
    if (c.expected == Failure::Plausibility) {
        EXPECT_THROW(readtext(path), PlausibilityError);
        EXPECT_THROW(checktext(path), PlausibilityError);
        EXPECT_THROW(streamtext(path, gathered), PlausibilityError);
    } else {
        EXPECT_THROW(readtext(path), IoError);
        EXPECT_THROW(checktext(path), IoError);
        EXPECT_THROW(streamtext(path, gathered), IoError);
    }
    EXPECT_TRUE(gathered.entries.empty());
}

// Count10000 is refused by its count alone. HugeCountTinyFile, with 9999, passes that check and
// fails only because 9999 rows cannot fit in the file. In LastStartAtFileSize the file is 24 + 4 =
// 28 bytes, so a start of 28 leaves no byte for the terminator. With EqualStarts or
// DescendingStarts the first text would end before it starts.
INSTANTIATE_TEST_SUITE_P(
    Damaged, TextFailTable,
    ::testing::Values(
        FailCase{"Empty", "", Failure::Io},
        FailCase{"ShorterThanCount", "\x01\0\0"s, Failure::Io},
        FailCase{"CountZero", rawTextDb(0, {}, "\0"s), Failure::Plausibility},
        FailCase{"CountMinusOne", rawTextDb(-1, {{1, 16}}, "\0"s), Failure::Plausibility},
        FailCase{"CountMinimum", rawTextDb(INT32_MIN, {{1, 16}}, "\0"s), Failure::Plausibility},
        FailCase{"Count10000", rawTextDb(10000, {{1, 16}}, "\0"s), Failure::Plausibility},
        FailCase{"CountOnly", le32(1), Failure::Io},
        FailCase{"OneEntryNoText", rawTextDb(1, {{1, 16}}, ""), Failure::Io},
        FailCase{"OneEntryIdCut", le32(1) + le32(0) + "\x01\x02"s, Failure::Io},
        FailCase{"TableTruncated", rawTextDb(3, {{1, 32}, {2, 33}}, ""), Failure::Io},
        FailCase{"HugeCountTinyFile", rawTextDb(9999, {{1, 16}}, "\0"s), Failure::Io},
        FailCase{"NegativeFirstStart", rawTextDb(2, {{1, -4}, {2, 25}}, "a\0b\0"s), Failure::Io},
        FailCase{"NegativeLastStart", rawTextDb(2, {{1, 24}, {2, -1}}, "a\0b\0"s), Failure::Io},
        FailCase{"DescendingStarts", rawTextDb(2, {{1, 26}, {2, 24}}, "a\0b\0"s), Failure::Io},
        FailCase{"EqualStarts", rawTextDb(2, {{1, 24}, {2, 24}}, "a\0b\0"s), Failure::Io},
        // A stored last start of 0 counts as 16, but the entry before it reads 0 as its end.
        FailCase{"LastStartZeroWithTwoEntries", rawTextDb(2, {{1, 24}, {2, 0}}, "a\0b\0"s), Failure::Io},
        FailCase{"LastStartAtFileSize", rawTextDb(2, {{1, 24}, {2, 28}}, "a\0b\0"s), Failure::Io},
        FailCase{"LastStartBeyondFile", rawTextDb(2, {{1, 24}, {2, 0x7FFFFFFF}}, "a\0b\0"s), Failure::Io},
        FailCase{"HugeTextPastEnd", rawTextDb(2, {{1, 24}, {2, 0x7FFFFFF0}}, "a\0b\0"s), Failure::Io},
        FailCase{"HugeStartsPastEnd", rawTextDb(3, {{1, 0x7FFFFF00}, {2, 0x7FFFFFF0}, {3, 0x7FFFFFFE}}, "\0"s),
                 Failure::Io}),
    [](const auto &info) { return std::string(info.param.name); });

// Texts longer than the piece streamtext reads at a time, and texts that cross its pieces.
TEST(TextDatabase, StreamsLongTextsInPieces)
{
    const std::string longText(600 * 1024, 'x');
    const std::string nearEnd(256 * 1024 - 40, 'y');
    // Eight header bytes plus three rows of eight put the first text at 32.
    const std::int32_t table = 8 * 4;
    const std::int32_t second = table + std::int32_t(longText.size()) + 1;
    // The third text starts at 32 + 614400 + 1 + 262104 + 1 = 876538.
    const std::int32_t third = second + std::int32_t(nearEnd.size()) + 1;
    test::TempDir dir;
    const auto path = dir.file("textdb_xx.def");
    test::writeFile(path, rawTextDb(3, {{1, table}, {2, second}, {3, third}},
                                    longText + '\0' + nearEnd + '\0' + "crossing\0"s));
    // readtext serves as the reference, so the streamed pieces must join into the same entries.
    EXPECT_EQ(streamed(path), readtext(path).entries());
}

// A file cut short while it is streamed fails the read, after the entries handed over so far.
TEST(TextDatabase, StreamOfAFileCutMeanwhileFails)
{
    const std::string longText(400 * 1024, 'x');
    const std::int32_t table = 8 * 3;
    test::TempDir dir;
    const auto path = dir.file("textdb_xx.def");
    test::writeFile(path, rawTextDb(2, {{1, table}, {2, table + std::int32_t(longText.size()) + 1}},
                                    longText + '\0' + "end\0"s));
    Gathered gathered;
    // When the first entry starts, the file is cut to its header, its table and 100 KiB of the 400
    // KiB first text, so reading that text runs past the new end.
    gathered.started = [&path](std::size_t index) {
        if (index == 0)
            std::filesystem::resize_file(path, 8 * 3 + 100 * 1024);
    };
    EXPECT_THROW(streamtext(path, gathered), IoError);
    // The first entry was started before the failure, and the second never is.
    ASSERT_EQ(gathered.entries.size(), 1u);
}

// A save writes the file in pieces: texts that cross the pieces and a text longer than one.
TEST(TextDatabase, SaveInPiecesWritesTheSerializedBytes)
{
    std::vector<Entry> entries;
    // The loop makes 3000 texts of 300 to 799 bytes; one text of 1.5 MiB with id -1 then goes into
    // the middle.
    for (int i = 0; i < 3000; ++i)
        entries.push_back({i, std::string(static_cast<std::size_t>(300 + i % 500), static_cast<char>('a' + i % 26))});
    entries.insert(entries.begin() + 1500, Entry{-1, std::string(1536 * 1024, '\xE9')});
    const Document document(FileKind::Text, entries);
    test::TempDir dir;
    const auto path = dir.file("textdb_xx.def");
    savetext(path, document);
    // The save must write exactly the bytes that serializeText produces in one block.
    EXPECT_EQ(test::readFile(path), serializeText(document));
}

TEST(TextDatabase, AcceptsTheLargestCount)
{
    Document document;
    // MaxTextEntries is the largest count that must be accepted, and each text is its index in
    // decimal.
    for (std::int32_t i = 0; i < MaxTextEntries; ++i)
        document.append(i, std::to_string(i));
    const Document read = parseText(asBytes(serializeText(document)));
    EXPECT_EQ(read.entries(), document.entries());
}

TEST(TextDatabase, SerializesExactBytes)
{
    const Document document(FileKind::Text, {{1, "ab"}, {-1, ""}, {INT32_MAX, "x\0y"s}});
    // Each text takes its bytes plus one terminator: "ab" spans 32..34, the empty text is only its
    // terminator at 35, and "x\0y" keeps its inner zero from 36.
    const std::string expected = le32(3) + le32(0)                    // count, reserved
                                 + le32(1) + le32(32)                 // first text at 8 * 3 + 8
                                 + le32(-1) + le32(35) + le32(INT32_MAX) + le32(36) + "ab\0"s + "\0"s
                                 + "x\0y\0"s;
    EXPECT_EQ(serializeText(document), expected);
}

TEST(TextDatabase, SerializesEmptyDocumentAsCountAndReservedWord)
{
    // An empty document still writes the count and the reserved word, eight bytes in all, even
    // though parsing refuses a count of zero.
    EXPECT_EQ(serializeText(Document{}), le32(0) + le32(0));
}

TEST(TextDatabase, SaveWritesReservedWordZeroAndKeepsEverythingElse)
{
    test::TempDir dir;
    const auto path = dir.file("textdb_en.def");
    const std::string original = rawTextDb(2, {{-1, 24}, {5, 27}}, "ab\0c\xE9\0"s, 0x12345678);
    test::writeFile(path, original);

    const Document document = readtext(path);
    savetext(path, document);

    std::string expected = original;
    // A read and a save change only bytes 4..7, the reserved word 0x12345678, to zero; the
    // negative id, the starts and the high byte 0xE9 stay as read.
    expected.replace(4, 4, le32(0));
    EXPECT_EQ(test::readFile(path), expected);
    EXPECT_EQ(readtext(path), document);
}

TEST(TextDatabase, SaveCutsALongerFileAndCreatesAMissingOne)
{
    test::TempDir dir;
    const Document document(FileKind::Text, {{1, "x"}});
    const std::string bytes = serializeText(document);

    const auto existing = dir.file("long.def");
    test::writeFile(existing, std::string(5000, 'Q'));
    // The 5000-byte file must be cut to the serialized length, not only overwritten at its start.
    savetext(existing, document);
    EXPECT_EQ(test::readFile(existing), bytes);

    const auto fresh = dir.file("new.def");
    savetext(fresh, document);
    EXPECT_EQ(test::readFile(fresh), bytes);
}

TEST(TextDatabase, SaveIntoMissingFolderFails)
{
    test::TempDir dir;
    const auto path = dir.file("no-such-folder") / "textdb.def";
    try {
        savetext(path, Document{FileKind::Text, {{1, "a"}}, 0});
        FAIL() << "no error";
    } catch (const IoError &error) {
        // The error carries the full target path, and its message names the file.
        EXPECT_EQ(error.path(), path);
        EXPECT_NE(std::string(error.what()).find("textdb.def"), std::string::npos);
    }
}

TEST(TextDatabase, ReadingMissingFileOrDamagedFileNamesThePath)
{
    test::TempDir dir;
    const auto missing = dir.file("missing.def");
    EXPECT_THROW(readtext(missing), IoError);

    const auto damaged = dir.file("damaged.def");
    // Descending starts make readtext fail with an IoError that still carries the file's path.
    test::writeFile(damaged, rawTextDb(2, {{1, 26}, {2, 24}}, "a\0b\0"s));
    try {
        readtext(damaged);
        FAIL() << "no error";
    } catch (const IoError &error) {
        EXPECT_EQ(error.path(), damaged);
    }
}

TEST(TextDatabase, FileLargerThanSigned32BitsIsRefusedUnread)
{
    test::TempDir dir;
    const auto path = dir.file("huge.def");
    test::writeFile(path, rawTextDb(1, {{1, 16}}, "a\0"s));
    std::error_code error;
    // 2^31 bytes is one past INT32_MAX, beyond any offset a signed 32-bit start can hold, so the
    // file must be refused.
    std::filesystem::resize_file(path, std::uintmax_t(INT32_MAX) + 1, error); // sparse
    if (error)
        GTEST_SKIP() << "cannot make a sparse file here: " << error.message();
    EXPECT_THROW(readtext(path), IoError);
}

// A file of 1.9 GB is refused by its count or its table alone: the reader never takes the
// texts in, so it runs in far less memory than the file's size.
struct HugeCase
{
    const char *name;
    std::string head;
    bool plausibility;
};

void PrintTo(const HugeCase &c, std::ostream *os)
{
    *os << c.name;
}

class TextReadHugeFile : public ::testing::TestWithParam<HugeCase>
{
};

TEST_P(TextReadHugeFile, IsRefusedBeforeTheTextsAreRead)
{
    const HugeCase &c = GetParam();
    test::TempDir dir;
    const auto path = dir.file("huge.def");
    test::writeFile(path, c.head);
    std::error_code error;
    std::filesystem::resize_file(path, 1'900'000'000, error); // sparse
    if (error)
        GTEST_SKIP() << "cannot make a sparse file here: " << error.message();
    // The read runs under a 256 MiB address-space limit (256 << 20), far below the 1.9 GB file.
    // The lambda returns 0 when the expected kind of error is thrown, 1 for the other kind and 2
    // when the read succeeds.
    const auto status = tavro::test::exitStatusUnderMemoryLimit(256 << 20, [&path, &c] {
        try {
            readtext(path);
        } catch (const PlausibilityError &) {
            return c.plausibility ? 0 : 1;
        } catch (const IoError &) {
            return c.plausibility ? 1 : 0;
        }
        return 2;
    });
    if (!status)
        GTEST_SKIP() << "no address-space limit here";
    EXPECT_EQ(*status, 0);
}

// CountAboveTheLimit holds only the 8-byte header, and the other two cases hold a full table but
// no texts, so each must be refused from its first bytes.
INSTANTIATE_TEST_SUITE_P(
    Structure, TextReadHugeFile,
    ::testing::Values(HugeCase{"CountAboveTheLimit", le32(10000) + le32(0), true},
                      HugeCase{"StartsOutOfOrder", rawTextDb(2, {{1, 30}, {2, 24}}, ""), false},
                      HugeCase{"NegativeStart", rawTextDb(2, {{1, -5}, {2, 24}}, ""), false}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavro::formats

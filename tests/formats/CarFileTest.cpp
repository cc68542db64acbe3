/*
 * Checks the car index and car cyclopedia readers and writers against synthetic files. carFile
 * fills a file with seeded nonzero bytes, so every zero in it is placed by a test, then sets byte
 * 0 and the probe byte that picks the stride. Tables pin the record count rule, the stride choice,
 * name decoding and the count limits. Other tests write files to a temporary directory and check
 * three things: checkcar and the readers agree, a save rewrites only name fields, and a save
 * refuses a file whose layout changed on disk after it was read.
 */
#include "Bytes.h"
#include "TempDir.h"

#include "formats/CarFile.h"
#include "formats/DefinitionFile.h"
#include "formats/SafeSave.h"
#include "formats/Detect.h"
#include "formats/Errors.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <random>
#include <stdexcept>

namespace tavro::formats {
namespace {

using test::asBytes;
using namespace std::string_literals;

// A car file of the given size filled with varied bytes, block 0 starting with 0x2D and the
// probe byte of the kind set as asked.
std::string carFile(std::size_t size, std::size_t probeOffset, bool probeSet, unsigned seed = 1)
{
    // A fixed seed makes the same bytes on every run, so a failing offset can be reproduced.
    std::mt19937 random(seed);
    std::string content(size, '\0');
    for (char &byte : content)
        byte = static_cast<char>(random() % 255 + 1); // never 0x00
    // Byte 0 of 0x2D is what the detection table requires before any car kind is chosen.
    content[0] = 0x2D;
    // A set probe selects the smaller stride (164 or 200) and a clear one the larger (168 or 204),
    // as the stride table expects.
    if (probeOffset < size)
        content[probeOffset] = probeSet ? '\x01' : '\0';
    // A cyclopedia has no nonzero car index probe, or it would be detected as a car index.
    if (probeOffset == 200) {
        content[164] = '\0';
        content[168] = '\0';
    }
    return content;
}

std::string nameField(const Document &document, const std::string &content, std::size_t record)
{
    // Records are counted from block 0, so document entry 0 sits in file record 1:
    // nameField(document, content, 1) reads the field the first entry writes.
    return content.substr(record * static_cast<std::size_t>(document.stride) + CarNameOffset, CarNameSize);
}

struct CountCase
{
    std::int64_t size;
    std::int32_t stride;
    std::int64_t expected;
};

void PrintTo(const CountCase &c, std::ostream *os)
{
    *os << c.size << " / " << c.stride;
}

class CarCountTable : public ::testing::TestWithParam<CountCase>
{
};

// Every row expects size / stride rounded half to even, less two: 738 / 164 = 4.5 rounds to 4,
// giving 2, while 902 / 164 = 5.5 rounds to 6, giving 4.
TEST_P(CarCountTable, RoundsHalfToEven)
{
    const CountCase &c = GetParam();
    EXPECT_EQ(carRecordCount(c.size, c.stride), c.expected) << c.size << " / " << c.stride;
}

// 410 is exactly 2.5 blocks and 411 just over, so they give 0 and 1. 82 and 83 bytes give -2 and
// -1, so the function itself returns counts below one. INT32_MAX / 164 is about 13094412.48, which
// rounds to 13094412 and leaves 13094410.
INSTANTIATE_TEST_SUITE_P(
    Sizes, CarCountTable,
    ::testing::Values(CountCase{738, 164, 2}, CountCase{902, 164, 4}, CountCase{410, 164, 0},
                      CountCase{411, 164, 1}, CountCase{409, 164, 0}, CountCase{574, 164, 2},
                      CountCase{(5 + 2) * 168, 168, 5}, CountCase{101 * 200, 200, 99},
                      CountCase{102 * 204, 204, 100}, CountCase{101 * 204 + 102, 204, 100},
                      CountCase{101 * 204 + 101, 204, 99}, CountCase{0, 164, -2}, CountCase{246, 164, 0},
                      CountCase{82, 164, -2}, CountCase{83, 164, -1}, CountCase{INT32_MAX, 164, 13094410}));

struct StrideCase
{
    FileKind kind;
    std::size_t smallProbe;
    bool probeSet;
    std::int32_t expected;
};

void PrintTo(const StrideCase &c, std::ostream *os)
{
    *os << kindLiteral(c.kind) << " stride " << c.expected;
}

class CarStrideTable : public ::testing::TestWithParam<StrideCase>
{
};

TEST_P(CarStrideTable, ProbeByteDecidesTheStride)
{
    const StrideCase &c = GetParam();
    // The byte four past the probe holds a nonzero value in every case: it never matters.
    std::string content = carFile(static_cast<std::size_t>(5 * c.expected), c.smallProbe, c.probeSet);
    content[c.smallProbe + 4] = '\x55';
    // Five blocks of the expected stride, less two, leave 3 records.
    const Document document = parseCar(c.kind, asBytes(content));
    EXPECT_EQ(document.kind, c.kind);
    EXPECT_EQ(document.stride, c.expected);
    EXPECT_EQ(document.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Probes, CarStrideTable,
                         ::testing::Values(StrideCase{FileKind::CarIndex, 164, true, 164},
                                           StrideCase{FileKind::CarIndex, 164, false, 168},
                                           StrideCase{FileKind::CarCyclopedia, 200, true, 200},
                                           StrideCase{FileKind::CarCyclopedia, 200, false, 204}));

TEST(CarFile, CountLimits)
{
    for (FileKind kind : {FileKind::CarIndex, FileKind::CarCyclopedia}) {
        // With the probe set, the stride equals the probe offset.
        const std::size_t probe = kind == FileKind::CarIndex ? 164 : 200;
        const std::size_t stride = probe;
        // Only 1 to 99 records pass. 101 blocks give 99 and 3 blocks give 1. 102 blocks (100
        // records), 2 and 2.5 blocks (0 records, since half rounds to even) and 500 blocks are all
        // refused.
        EXPECT_EQ(parseCar(kind, asBytes(carFile(101 * stride, probe, true))).size(), 99u);
        EXPECT_EQ(parseCar(kind, asBytes(carFile(3 * stride, probe, true))).size(), 1u);
        for (std::size_t size : {102 * stride, 2 * stride, 2 * stride + stride / 2, 500 * stride}) {
            try {
                parseCar(kind, asBytes(carFile(size, probe, true)));
                FAIL() << "no error for size " << size;
            } catch (const PlausibilityError &error) {
                // The refusal's message is the bare word Error, with no detail.
                EXPECT_STREQ(error.what(), "Error");
            }
        }
    }
    EXPECT_EQ(parseCar(FileKind::CarIndex, asBytes(carFile(738, 164, true))).size(), 2u);
    EXPECT_EQ(parseCar(FileKind::CarIndex, asBytes(carFile(902, 164, true))).size(), 4u);
    // 410 bytes is exactly 2.5 blocks of 164, which rounds down to 2 and leaves zero records; one
    // byte more rounds up to 3, one record.
    EXPECT_THROW(parseCar(FileKind::CarIndex, asBytes(carFile(410, 164, true))), PlausibilityError);
    EXPECT_EQ(parseCar(FileKind::CarIndex, asBytes(carFile(411, 164, true))).size(), 1u);
}

// The check from the size and the probe byte alone agrees with the reader on every size
// around the limits, and refuses in the same way.
TEST(CarFile, CheckFromTheSizeAgreesWithTheReader)
{
    test::TempDir dir;
    const auto path = dir.file("car.def");
    for (FileKind kind : {FileKind::CarIndex, FileKind::CarCyclopedia}) {
        const std::size_t probe = kind == FileKind::CarIndex ? 164 : 200;
        for (const bool set : {true, false}) {
            const std::size_t stride = set ? probe : probe + 4;
            // The sizes straddle each limit for both strides. A size equal to probe puts the probe
            // byte past the end. 2.5 blocks gives zero records and one byte more gives one. 101
            // blocks give 99 and 102 give 100.
            for (std::size_t size : {probe, 2 * stride + stride / 2, 2 * stride + stride / 2 + 1, 3 * stride,
                                     101 * stride, 102 * stride}) {
                test::writeFile(path, carFile(size, probe, set));
                try {
                    // Whichever way the reader ends, checkcar must end the same way: the same
                    // layout on success, the same exception type on refusal.
                    const Document document = kind == FileKind::CarIndex ? readcarindex(path) : readcarcyclopedia(path);
                    const CarLayout layout = checkcar(path, kind);
                    EXPECT_EQ(layout.records, document.size()) << size;
                    EXPECT_EQ(layout.stride, document.stride) << size;
                } catch (const PlausibilityError &) {
                    EXPECT_THROW(checkcar(path, kind), PlausibilityError) << size;
                } catch (const IoError &) {
                    EXPECT_THROW(checkcar(path, kind), IoError) << size;
                }
            }
        }
    }
}

TEST(CarFile, RefusesArgumentsThatDescribeNoCarFile)
{
    // Text is not a car kind and a zero stride is refused, so these are argument errors, not
    // plausibility or I/O errors.
    EXPECT_THROW(carStride(FileKind::Text, 1), std::invalid_argument);
    EXPECT_THROW(carRecordCount(1000, 0), std::invalid_argument);
    EXPECT_THROW(parseCar(FileKind::Text, asBytes(carFile(4 * 164, 164, true))), std::invalid_argument);
}

TEST(CarFile, ProbeByteBeyondTheEndIsAnIoError)
{
    // A file of exactly 164 or 200 bytes ends just before its probe byte, so the stride cannot be
    // read.
    EXPECT_THROW(parseCar(FileKind::CarIndex, asBytes(carFile(164, 164, true))), IoError);
    EXPECT_THROW(parseCar(FileKind::CarCyclopedia, asBytes(carFile(200, 200, true))), IoError);
}

struct NameCase
{
    const char *name;
    std::string field; // the 32 bytes in the file
    std::string text;  // the name as read
};

void PrintTo(const NameCase &c, std::ostream *os)
{
    *os << c.name;
}

class CarNameTable : public ::testing::TestWithParam<NameCase>
{
};

TEST_P(CarNameTable, ReadsAndWritesBack)
{
    const NameCase &c = GetParam();
    ASSERT_EQ(c.field.size(), std::size_t(CarNameSize));
    // Four blocks of 164 give two records; the field replaced below lies in file record 1, the
    // first entry.
    std::string content = carFile(4 * 164, 164, true);
    content.replace(164 + CarNameOffset, CarNameSize, c.field);
    const Document document = parseCar(FileKind::CarIndex, asBytes(content));
    ASSERT_EQ(document.size(), 2u);
    EXPECT_EQ(document.text(0), c.text);

    // Writing the name back into a file whose field was scrambled restores the field.
    std::string scrambled = content;
    // 0x7E appears in no field of the table, so the equality below proves that all 32 bytes were
    // rewritten.
    scrambled.replace(164 + CarNameOffset, CarNameSize, std::string(CarNameSize, '\x7E'));
    patchCarNames(scrambled, document);
    EXPECT_EQ(scrambled, content);
}

// Only trailing zeros are trimmed. AllZero reads as empty, LeadingZero keeps its first zero,
// InnerZeroStays keeps the zero after AB, and LastByteOnly keeps its 31 zeros before Z.
INSTANTIATE_TEST_SUITE_P(
    Fields, CarNameTable,
    ::testing::Values(NameCase{"AllZero", std::string(32, '\0'), ""},
                      NameCase{"InnerZeroStays", "AB\0C"s + std::string(28, '\0'), "AB\0C"s},
                      NameCase{"FullWithoutZero", std::string(32, '\xE9'), std::string(32, '\xE9')},
                      NameCase{"LeadingZero", "\0X"s + std::string(30, '\0'), "\0X"s},
                      NameCase{"LastByteOnly", std::string(31, '\0') + "Z", std::string(31, '\0') + "Z"},
                      NameCase{"Plain", "Tavro GT"s + std::string(24, '\0'), "Tavro GT"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CarFile, WritesPaddedOrCutNames)
{
    // Five blocks of 164 give three records: entries 0 to 2 sit in file records 1 to 3.
    std::string content = carFile(5 * 164, 164, true);
    Document document = parseCar(FileKind::CarIndex, asBytes(content));
    ASSERT_EQ(document.size(), 3u);
    const std::string forty = "0123456789012345678901234567890123456789";
    document.setText(0, "");
    document.setText(1, forty);
    document.setText(2, "short");
    patchCarNames(content, document);
    // An empty name fills the field with zeros, a 40-character name is cut to its first 32 bytes,
    // and a short one is zero-padded to 32.
    EXPECT_EQ(nameField(document, content, 1), std::string(32, '\0'));
    EXPECT_EQ(nameField(document, content, 2), forty.substr(0, 32));
    EXPECT_EQ(nameField(document, content, 3), "short" + std::string(27, '\0'));
}

struct SaveCase
{
    FileKind kind;
    bool probeSet; // the smaller stride
    std::size_t records;
};

void PrintTo(const SaveCase &c, std::ostream *os)
{
    *os << kindLiteral(c.kind) << (c.probeSet ? " smaller" : " larger") << " stride, " << c.records
        << " records";
}

class CarSaveTest : public ::testing::TestWithParam<SaveCase>
{
};

TEST_P(CarSaveTest, SaveChangesOnlyTheNameFields)
{
    const auto [kind, probeSet, records] = GetParam();
    const std::size_t probe = kind == FileKind::CarIndex ? 164 : 200;
    const std::size_t stride = probeSet ? probe : probe + 4;
    // Leftover bytes that the rounding leaves over follow the final block.
    const std::string original = carFile((records + 2) * stride + stride / 3, probe, probeSet, 7);
    test::TempDir dir;
    const auto path = dir.file("cars.def");
    test::writeFile(path, original);

    // With the probe clear, detection must still find the kind from the other probe byte, which
    // carFile leaves nonzero.
    ASSERT_EQ(detectkind(path).kind, kind);
    Document document = readDocument(path, kind);
    ASSERT_EQ(document.stride, static_cast<std::int32_t>(stride));
    // The file is records + 2 blocks plus a third of a block, and the third rounds away. For
    // example, 7 records at stride 168 make 1568 bytes; 1568 / 168 is about 9.33, which gives 9 -
    // 2 = 7.
    ASSERT_EQ(document.size(), records);
    // Every name changes, so every name field in the file is rewritten.
    for (std::size_t i = 0; i < document.size(); ++i)
        document.setText(i, "Car " + std::to_string(i));
    saveDocument(path, document);

    const std::string saved = test::readFile(path);
    ASSERT_EQ(saved.size(), original.size());
    for (std::size_t offset = 0; offset < saved.size(); ++offset) {
        const std::size_t record = offset / stride;
        const std::size_t inRecord = offset % stride;
        // Name bytes are offsets 96 to 127 of file records 1 to records. Block 0, the block after
        // the last record and the leftover bytes never count as names.
        const bool nameByte = record >= 1 && record <= records && inRecord >= 96 && inRecord < 128;
        if (!nameByte) {
            ASSERT_EQ(saved[offset], original[offset]) << "offset " << offset;
        }
    }
    // Reading the saved file back must give the edited document exactly.
    EXPECT_EQ(readDocument(path, kind), document);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CarSaveTest,
                         ::testing::Values(SaveCase{FileKind::CarIndex, false, 7},
                                           SaveCase{FileKind::CarCyclopedia, false, 7},
                                           SaveCase{FileKind::CarIndex, true, 1},
                                           SaveCase{FileKind::CarCyclopedia, true, 99}));

struct StaleCase
{
    const char *name;
    std::function<void(std::string &)> change; // what another program did to the file meanwhile
    const char *reason;                        // part of the refusal, empty when the save goes on
};

void PrintTo(const StaleCase &c, std::ostream *os)
{
    *os << c.name;
}

class StaleCarFileTest : public ::testing::TestWithParam<StaleCase>
{
};

// The names go into the file as it is at save time: a file whose layout changed since it was
// read is refused with the old bytes kept, other changed bytes are kept as they are now.
TEST_P(StaleCarFileTest, SaveUsesTheFileAsItIsNow)
{
    const StaleCase &c = GetParam();
    test::TempDir dir;
    const auto path = dir.file("carindex.def");
    // Five blocks of 164 give three records; entry 1 is file record 2.
    test::writeFile(path, carFile(5 * 164, 164, true));
    Document document = readcarindex(path);
    ASSERT_EQ(document.size(), 3u);
    document.setText(1, "Renamed");

    // The bytes are changed on disk after the read and before the save, as another program would
    // change them.
    std::string now = test::readFile(path);
    c.change(now);
    test::writeFile(path, now);
    // An empty reason means the save must go on. The expected file is the changed bytes with the
    // names patched in, so the save starts from the file as it is now, not from the bytes read
    // earlier.
    if (*c.reason == '\0') {
        saveDocument(path, document);
        patchCarNames(now, document);
        EXPECT_EQ(test::readFile(path), now);
    } else {
        try {
            saveDocument(path, document);
            ADD_FAILURE() << "the save went on";
        } catch (const SaveError &error) {
            // A refusal must report that the old file was left in place and must name the reason
            // in its text.
            EXPECT_EQ(error.left(), SaveError::Left::OldFile);
            EXPECT_NE(error.reason().find(c.reason), std::string::npos) << error.reason();
        }
        EXPECT_EQ(test::readFile(path), now);
    }
    // Only the one file remains in the directory after either outcome, so the save leaves no other
    // file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1);
}

// Clearing byte 164 keeps the count at 3, since 820 / 168 is about 4.88 and rounds to 5, so only
// the stride differs. Adding one block gives 984 / 164 = 6, which is four records. Cutting to
// three blocks leaves one record.
INSTANTIATE_TEST_SUITE_P(
    Changes, StaleCarFileTest,
    ::testing::Values(
        StaleCase{"OtherBytesChanged",
                  [](std::string &bytes) {
                      // Offsets 1, 338 and 661 lie in block 0, in record 2 outside its name field,
                      // and in the last block, so the save touches none of them.
                      bytes[1] = 'Q';
                      bytes[2 * 164 + 10] = 'Q';
                      bytes[4 * 164 + 5] = 'Q';
                  },
                  ""},
        StaleCase{"RecordSizeChanged", [](std::string &bytes) { bytes[164] = '\0'; },
                  "record size is now 168 bytes, no longer 164"},
        StaleCase{"RecordAdded", [](std::string &bytes) { bytes += std::string(164, 'r'); },
                  "now holds 4 car records, no longer 3"},
        StaleCase{"RecordsCut", [](std::string &bytes) { bytes.resize(3 * 164); },
                  "now holds 1 car records, no longer 3"},
        StaleCase{"NowATextDatabase", [](std::string &bytes) { bytes[0] = 'T'; },
                  "now of kind text, no longer carindex"},
        StaleCase{"NowACarCyclopedia",
                  [](std::string &bytes) {
                      bytes[164] = '\0';
                      bytes[168] = '\0';
                      bytes[200] = '\x01';
                  },
                  "now of kind carcyclopedia, no longer carindex"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CarFile, SaveNeedsAnExistingFile)
{
    test::TempDir dir;
    const auto path = dir.file("carindex.def");
    // The document has one entry and stride 164, but no file exists at the path.
    Document document{FileKind::CarIndex, {{0, "A"}}, 164};
    try {
        savecarindex(path, document);
        ADD_FAILURE() << "the save went on";
    } catch (const SaveError &error) {
        // Left::NoFile, together with the empty directory below, shows that the save creates no
        // file when there was none.
        EXPECT_EQ(error.left(), SaveError::Left::NoFile);
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(CarFile, SaveOfMoreRecordsThanTheFileHoldsWritesNothing)
{
    test::TempDir dir;
    const auto path = dir.file("carcyclopedia.def");
    const std::string original = carFile(4 * 200, 200, true);
    test::writeFile(path, original);
    Document document = readcarcyclopedia(path);
    // Four blocks of 200 give two records, so a four-entry document has more names than the file
    // has fields.
    ASSERT_EQ(document.size(), 2u);
    document = Document(document.kind, std::vector<Entry>(4, Entry{0, "Renamed"}), document.stride);
    EXPECT_THROW(savecarcyclopedia(path, document), IoError);
    EXPECT_EQ(test::readFile(path), original);

    Document badStride = readcarcyclopedia(path);
    // A zero stride is refused the same way, and again the file keeps its original bytes.
    badStride.stride = 0;
    EXPECT_THROW(savecarcyclopedia(path, badStride), IoError);
    EXPECT_EQ(test::readFile(path), original);
}

TEST(CarFile, ReadersRefuseMissingAndOversizedFiles)
{
    test::TempDir dir;
    EXPECT_THROW(readcarindex(dir.file("missing.def")), IoError);
    const auto path = dir.file("huge.def");
    test::writeFile(path, carFile(4 * 164, 164, true));
    std::error_code error;
    // The file grows to one byte past INT32_MAX; the test skips where the filesystem refuses that
    // size.
    std::filesystem::resize_file(path, std::uintmax_t(INT32_MAX) + 1, error);
    if (error)
        GTEST_SKIP() << "cannot make a sparse file here: " << error.message();
    // detectkind reports the full 64-bit size, while the reader refuses the file as an I/O error.
    EXPECT_EQ(detectkind(path).FileSize, std::int64_t(INT32_MAX) + 1);
    EXPECT_THROW(readcarindex(path), IoError);
}

} // namespace
} // namespace tavro::formats

/*
 * Checks kind detection from a byte buffer and from a file on disk, which must agree, with
 * detectkind also reporting the file size. The table fixes the rule: byte 0 must be 0x2D, and a
 * nonzero byte at 164 or 168 means a car index. That test is tried before a nonzero byte at 200 or
 * 204, which means a car cyclopedia. Anything else is text, including any file of 164 bytes or
 * fewer, and a probe past the end of the file counts as clear. The file also checks the errors for
 * a missing file and a directory, and the kind names.
 */
#include "Bytes.h"
#include "TempDir.h"

#include "formats/Detect.h"
#include "formats/Errors.h"
#include "formats/FileKind.h"

#include <gtest/gtest.h>

#include <map>
#include <system_error>

namespace tavro::formats {
namespace {

using test::asBytes;

struct DetectCase
{
    const char *name;
    std::size_t size;
    std::map<std::size_t, std::uint8_t> bytes; // everything else is 0x00
    FileKind expected;
};

std::string build(const DetectCase &c)
{
    // Starts all zero, so every probe not in the map reads as clear.
    std::string content(c.size, '\0');
    for (const auto &[offset, value] : c.bytes)
        content[offset] = static_cast<char>(value);
    return content;
}

void PrintTo(const DetectCase &c, std::ostream *os)
{
    *os << c.name;
}

class DetectTable : public ::testing::TestWithParam<DetectCase>
{
};

TEST_P(DetectTable, DecidesFromContentAndFromFile)
{
    const DetectCase &c = GetParam();
    const std::string content = build(c);
    // decideKind sees only the bytes; detectkind reads the same bytes from a file and must give
    // the same kind.
    EXPECT_EQ(decideKind(asBytes(content)), c.expected);

    test::TempDir dir;
    const auto path = dir.file("probe.def");
    test::writeFile(path, content);
    const Detection detection = detectkind(path);
    EXPECT_EQ(detection.kind, c.expected);
    // The reported size is the byte count written, zero for the empty case.
    EXPECT_EQ(detection.FileSize, static_cast<std::int64_t>(c.size));
}

// Offsets 0, 164, 168, 200, 204; a file of 164 bytes or fewer is never probed.
INSTANTIATE_TEST_SUITE_P(
    Probes, DetectTable,
    ::testing::Values(
        DetectCase{"Empty", 0, {}, FileKind::Text},
        DetectCase{"OneDash", 1, {{0, 0x2D}}, FileKind::Text},
        DetectCase{"Size164NeverProbed", 164, {{0, 0x2D}, {163, 0xFF}}, FileKind::Text},
        DetectCase{"Size165Byte164Set", 165, {{0, 0x2D}, {164, 0x01}}, FileKind::CarIndex},
        DetectCase{"Size168Byte164Set", 168, {{0, 0x2D}, {164, 0x01}}, FileKind::CarIndex},
        DetectCase{"Size168Byte164Clear", 168, {{0, 0x2D}}, FileKind::Text},
        DetectCase{"Byte168Set", 169, {{0, 0x2D}, {168, 0x7F}}, FileKind::CarIndex},
        DetectCase{"IndexWinsOverCyclopedia", 300, {{0, 0x2D}, {164, 1}, {200, 1}, {204, 1}}, FileKind::CarIndex},
        DetectCase{"Byte200Set", 300, {{0, 0x2D}, {200, 0x80}}, FileKind::CarCyclopedia},
        DetectCase{"Byte204Set", 205, {{0, 0x2D}, {204, 0xFF}}, FileKind::CarCyclopedia},
        DetectCase{"Byte204PastEnd", 204, {{0, 0x2D}, {203, 0xFF}}, FileKind::Text},
        DetectCase{"NoDash", 300, {{0, 0x2C}, {164, 1}, {168, 1}, {200, 1}, {204, 1}}, FileKind::Text},
        DetectCase{"DashAllProbesClear", 1000, {{0, 0x2D}, {1, 0xFF}, {165, 0xFF}, {201, 0xFF}}, FileKind::Text},
        // A text database of 301 entries starts with 0x2D; a nonzero byte at 164 makes it a car index.
        DetectCase{"TextCount301", 400, {{0, 0x2D}, {1, 0x01}, {164, 0x41}}, FileKind::CarIndex},
        DetectCase{"TextCount45", 400, {{0, 0x2D}, {168, 0x20}}, FileKind::CarIndex}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Detect, MissingFileIsAnIoErrorNamingThePath)
{
#ifdef _WIN32
    // Windows gives its own words for ERROR_FILE_NOT_FOUND (2), not the C library's.
    const std::string missingFileReason = std::system_category().message(2);
#else
    // A prefix of the C library's text for a missing file, so the full wording may follow it.
    const std::string missingFileReason = "No such file";
#endif
    test::TempDir dir;
    const auto path = dir.file("missing.def");
    try {
        detectkind(path);
        FAIL() << "no error";
    } catch (const IoError &error) {
        // The error keeps the path as given and puts the file name and the system's reason into
        // its message.
        EXPECT_EQ(error.path(), path);
        const std::string message = error.what();
        EXPECT_NE(message.find("missing.def"), std::string::npos) << message;
        EXPECT_NE(message.find(missingFileReason), std::string::npos) << message;
    }
}

TEST(Detect, DirectoryCannotBeOpenedForWriting)
{
    test::TempDir dir;
    // A directory is refused as an I/O error rather than detected as some kind.
    EXPECT_THROW(detectkind(dir.path()), IoError);
}

TEST(FileKindLiteral, RoundTripsAndRefusesOthers)
{
    for (FileKind kind : {FileKind::Text, FileKind::CarIndex, FileKind::CarCyclopedia})
        EXPECT_EQ(kindFromLiteral(kindLiteral(kind)), kind);
    EXPECT_EQ(kindLiteral(FileKind::CarCyclopedia), "carcyclopedia");
    // Literals are matched exactly: wrong case, inner or trailing spaces and the empty string are
    // all refused.
    for (const char *other : {"", "Text", "carIndex", "car index", "text "})
        EXPECT_FALSE(kindFromLiteral(other).has_value()) << other;
}

} // namespace
} // namespace tavro::formats

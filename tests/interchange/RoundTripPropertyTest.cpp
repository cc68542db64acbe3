// Property: for generated pairs of text databases, exporting FILE with SOURCE and merging the
// export back into a copy of FILE gives FILE back byte for byte, in both formats.
#include "interchange/Csv.h"
#include "interchange/Export.h"
#include "interchange/Merge.h"
#include "interchange/Po.h"
#include "interchange/Translation.h"

#include "formats/TextDatabase.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace tavro::interchange {
namespace {

using formats::Document;
using formats::test::TempDir;

// Bytes that CSV and PO treat specially are drawn often.
// PO cannot carry the bytes 0x00 and 0x04 (forPo leaves them out).
std::string randomText(std::mt19937 &random, bool forPo)
{
    // kind picks 0 for a byte from the special pool, 1 for any byte, and 2 or 3 for a lowercase
    // letter, so about half the drawn characters are plain letters.
    static const std::string special = "\n\r\",;%\\\t\x81\x8D\x8F\x90\x9D\x80\xE4\xFF\x7F\x01 ";
    std::uniform_int_distribution<int> length(0, 12);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> pick(0, special.size() - 1);
    std::string text;
    // Lengths run from 0 to 12, so empty texts are drawn too; a skipped byte for PO makes the text
    // one shorter than drawn.
    for (int n = length(random); n > 0; --n) {
        switch (kind(random)) {
        case 0: text += special[pick(random)]; break;
        case 1: {
            const int byte = anyByte(random);
            // For PO a drawn 0 or 4 adds nothing instead of being replaced.
            if (!forPo || (byte != 0 && byte != 4))
                text += static_cast<char>(byte);
            break;
        }
        // Reduces the generator's next value modulo 26 to a letter 'a' to 'z'.
        default: text += static_cast<char>('a' + random() % 26);
        }
    }
    return text;
}

// A text database as the editor writes it; IDs drawn from a small range so that the two
// files share some, sometimes unordered or repeated.
std::string randomFile(std::mt19937 &random, bool forPo)
{
    std::uniform_int_distribution<int> count(1, 40);
    // 66 possible IDs, negatives included, for up to 40 entries, so repeated IDs within a file and
    // IDs shared by FILE and SOURCE are both likely.
    std::uniform_int_distribution<std::int32_t> id(-5, 60);
    std::vector<formats::Entry> entries;
    for (int n = count(random); n > 0; --n)
        entries.push_back({id(random), randomText(random, forPo)});
    // Two rounds in three sort by ID, stably so repeated IDs keep their drawn order; the third
    // keeps the drawn order.
    if (random() % 3 != 0) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto &a, const auto &b) { return a.id < b.id; });
    }
    // The expected bytes come from serializeText itself, so the final comparison checks the
    // writer's own output against a re-serialisation.
    return formats::serializeText(Document(formats::FileKind::Text, entries));
}

// Hands the string's bytes to parseText as unsigned bytes.
Document parse(const std::string &bytes)
{
    return formats::parseText({reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()});
}

void writeBytes(const std::filesystem::path &path, const std::string &bytes)
{
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before readTranslation opens it.
    std::ofstream(path, std::ios::binary) << bytes;
}

// fileName decides the format: a ".po" ending means PO, "semicolon.csv" means CSV with ';',
// anything else CSV with ','; useFuzzy goes to readTranslation.
struct Format
{
    const char *name;
    std::string fileName;
    bool useFuzzy;
};

class ExportMergeProperty : public testing::TestWithParam<Format>
{
};

TEST_P(ExportMergeProperty, GivesFileBackByteForByte)
{
    const Format &format = GetParam();
    // Also decides whether the generated texts leave out the bytes 0 and 4.
    const bool isPo = format.fileName.ends_with(".po");
    TempDir dir;
    const auto path = dir.file(format.fileName);
    // A fixed seed draws the same 150 rounds on every run, so a reported round number reproduces a
    // failure; both CSV cases see the same files, and so do both PO cases.
    std::mt19937 random(20261213);
    for (int round = 0; round < 150; ++round) {
        const std::string fileBytes = randomFile(random, isPo);
        const std::string sourceBytes = randomFile(random, isPo);
        const Document file = parse(fileBytes);
        const Document source = parse(sourceBytes);
        // SOURCE goes in by address; both documents stay alive to the end of the round.
        const std::vector<UnitView> units = exportUnits(file, &source);

        std::string translation;
        if (format.fileName == "semicolon.csv")
            translation = writeCsv(units, ';');
        else if (!isPo)
            translation = writeCsv(units, ',');
        else
            translation = writePo(units, {"textdb.def", "de", "2026-12-13 03:00+0000", false});
        writeBytes(path, translation);

        // The merge works on a fresh parse of the same bytes, so file itself is never changed.
        Document copy = parse(fileBytes);
        // The path always ends in ".csv" or ".po" here, so formatOfPath has a value to
        // dereference.
        const auto read = readTranslation(path, *formatOfPath(path), format.useFuzzy);
        const MergeCounts counts = mergeTranslation(copy, read);
        // ASSERT stops the test at the first round whose bytes differ, so the counts below are
        // never checked against a broken merge.
        ASSERT_EQ(formats::serializeText(copy), fileBytes) << "round " << round;
        EXPECT_EQ(counts.changed, 0u) << "round " << round;
        EXPECT_EQ(counts.added, 0u) << "round " << round;
        // Every unit read back must match its entry as it stands, with nothing added or changed.
        EXPECT_EQ(counts.unchanged, read.size()) << "round " << round;
        // Without useFuzzy, PO is not required to give back every exported unit, so the count is
        // compared only for CSV and fuzzy PO.
        if (!isPo || format.useFuzzy) {
            EXPECT_EQ(read.size(), units.size()) << "round " << round;
        }
    }
}

// The name lambda makes each instance's suffix the Format's name, e.g. Csv or PoUsingFuzzy.
INSTANTIATE_TEST_SUITE_P(Formats, ExportMergeProperty,
                         testing::Values(Format{"Csv", "comma.csv", false},
                                         Format{"CsvSemicolon", "semicolon.csv", false},
                                         Format{"Po", "de.po", false},
                                         Format{"PoUsingFuzzy", "de.po", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavro::interchange

/*
 * Generated round-trip checks for text databases and car files: documents built from random ids
 * and random bytes are serialized or patched, parsed again, and must come back equal. The text
 * checks also fix the serialized size and go once through real file reads and writes. Fixed seeds
 * make every run repeat the same cases.
 */
#include "Bytes.h"
#include "TempDir.h"

#include "formats/CarFile.h"
#include "formats/DefinitionFile.h"
#include "formats/SafeSave.h"
#include "formats/TextDatabase.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

namespace tavro::formats {
namespace {

// Half of the six residues pick the extremes INT32_MIN, INT32_MAX or -1, so edge values turn up
// often.
std::int32_t randomId(std::mt19937 &random)
{
    switch (random() % 6) {
    case 0:
        return INT32_MIN;
    case 1:
        return INT32_MAX;
    case 2:
        return -1;
    default:
        return static_cast<std::int32_t>(random()); // the whole range, negatives included
    }
}

std::string randomText(std::mt19937 &random)
{
    // The length runs from 0 to 39, and any byte may occur, embedded zeros included.
    std::string text(random() % 40, '\0');
    for (char &byte : text)
        byte = static_cast<char>(random() % 256);
    return text;
}

TEST(TextRoundTrip, GeneratedDocumentsComeBackUnchanged)
{
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        Document document;
        // Round 0 fills the document to MaxTextEntries so that the largest count is always tried
        // once.
        const std::size_t n = round == 0 ? MaxTextEntries : 1 + random() % 60;
        for (std::size_t i = 0; i < n; ++i)
            document.append(randomId(random), randomText(random));

        const std::string bytes = serializeText(document);
        // Example: texts of 3 and 0 bytes give 8*2 + 8 + (3+1) + (0+1) = 29 bytes.
        std::size_t expectedSize = 8 * n + 8;
        for (std::size_t i = 0; i < n; ++i)
            expectedSize += document.text(i).size() + 1;
        ASSERT_EQ(bytes.size(), expectedSize);
        ASSERT_EQ(parseText(test::asBytes(bytes)), document) << "round " << round;
    }
}

TEST(TextRoundTrip, EveryByteValueSurvivesAFileReadAndWrite)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const Document document(FileKind::Text, {{INT32_MIN, all}, {0, ""}, {INT32_MAX, all + all}});
    test::TempDir dir;
    const auto path = dir.file("textdb_xx.def");
    savetext(path, document);
    const Document read = readtext(path);
    EXPECT_EQ(read, document);
    // Saving the read document through the general entry point must give the same bytes as
    // serializeText.
    saveDocument(path, read);
    EXPECT_EQ(test::readFile(path), serializeText(document));
    EXPECT_EQ(readDocument(path, FileKind::Text), document);
}

TEST(CarRoundTrip, GeneratedNamesComeBackUnchanged)
{
    std::mt19937 random(7);
    for (int round = 0; round < 100; ++round) {
        const bool index = random() % 2 == 0;
        const FileKind kind = index ? FileKind::CarIndex : FileKind::CarCyclopedia;
        const std::size_t probe = index ? 164 : 200;
        // The stride is the probe offset or four bytes more, chosen at random.
        const std::size_t stride = probe + (random() % 2) * 4;
        const std::size_t records = 1 + random() % MaxCarRecords;
        std::string content((records + 2) * stride, '\0');
        for (char &byte : content)
            byte = static_cast<char>(random() % 256);
        content[0] = 0x2D;
        // The byte at the probe offset is 1 only when the stride equals the probe, so both layouts
        // are parsed.
        content[probe] = stride == probe ? '\x01' : '\0';

        Document document = parseCar(kind, test::asBytes(content));
        // Of the records + 2 strides, exactly records come back as entries.
        ASSERT_EQ(document.size(), records);
        for (std::size_t i = 0; i < document.size(); ++i) {
            std::string name = randomText(random).substr(0, CarNameSize);
            while (!name.empty() && name.back() == '\0')
                name.pop_back(); // trailing zeros are padding, never part of a name
            document.setText(i, name);
        }
        patchCarNames(content, document);
        ASSERT_EQ(parseCar(kind, test::asBytes(content)), document) << "round " << round;
    }
}

} // namespace
} // namespace tavro::formats

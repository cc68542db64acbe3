#include "Bytes.h"

#include "formats/Document.h"
#include "formats/TextDatabase.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavro::formats {
namespace {

using test::asBytes;
using test::le32;
using test::rawTextDb;
using namespace std::string_literals;

// Three entries read from bytes, with a zero byte and high bytes inside the texts.
Document readThree()
{
    return parseText(asBytes(rawTextDb(3, {{7, 32}, {8, 38}, {9, 41}}, "a\0b\xE9z\0xy\0\xFF\x80\0"s)));
}

TEST(Document, ReadEntriesAreSlotsIntoTheFileBytes)
{
    const Document document = readThree();
    ASSERT_EQ(document.size(), 3u);
    EXPECT_EQ(document.text(0), "a\0b\xE9z"s);
    EXPECT_EQ(document.text(1), "xy");
    EXPECT_EQ(document.text(2), "\xFF\x80");
    // The views point into the one buffer of the file's bytes, not into copies.
    const std::string_view file = document.fileBytes();
    EXPECT_EQ(document.text(0).data(), file.data() + 32);
    EXPECT_EQ(document.text(2).data(), file.data() + 41);
}

TEST(Document, EditsLeaveTheOtherTextsByteForByte)
{
    Document document = readThree();
    const std::string_view file = document.fileBytes();
    document.setText(1, "changed");
    document.insert(0, 1, "new");
    document.move(3, 1);  // "\xFF\x80" goes to index 1
    document.setId(1, 5);
    document.erase(3);    // "changed"

    EXPECT_EQ(document.entries(), (std::vector<Entry>{{1, "new"}, {5, "\xFF\x80"}, {7, "a\0b\xE9z"s}}));
    // Untouched texts still point at the bytes as read.
    EXPECT_EQ(document.text(1).data(), file.data() + 41);
    EXPECT_EQ(document.text(2).data(), file.data() + 32);
    EXPECT_EQ(serializeText(document),
              le32(3) + le32(0) + le32(1) + le32(32) + le32(5) + le32(36) + le32(7) + le32(39)
                  + "new\0\xFF\x80\0a\0b\xE9z\0"s);
}

TEST(Document, CopiesAreIndependentValuesComparedByContent)
{
    const Document read = readThree();
    Document copy = read;
    EXPECT_EQ(copy, read);
    copy.setText(0, "other");
    EXPECT_NE(copy, read);
    EXPECT_EQ(read.text(0), "a\0b\xE9z"s);

    // The same entries compare equal however they are stored.
    const Document built(FileKind::Text, read.entries());
    EXPECT_EQ(built, read);
    EXPECT_EQ(built.fileBytes(), "");

    struct Change
    {
        const char *name;
        void (*apply)(Document &);
    };
    const Change changes[] = {
        {"kind", [](Document &d) { d.kind = FileKind::CarIndex; }},
        {"stride", [](Document &d) { d.stride = 164; }},
        {"id", [](Document &d) { d.setId(2, 10); }},
        {"text", [](Document &d) { d.setText(2, "\xFF\x81"); }},
        {"order", [](Document &d) { d.move(0, 1); }},
        {"count", [](Document &d) { d.erase(2); }},
    };
    for (const Change &change : changes) {
        Document changed = read;
        change.apply(changed);
        EXPECT_NE(changed, read) << change.name;
    }
}

TEST(Document, RefusesSlotsOutsideTheFileAndIndexesPastTheEnd)
{
    Document document(FileKind::Text, "abc"s);
    document.appendStored(1, 1, 2);
    document.appendStored(2, 3, 0);
    EXPECT_EQ(document.text(0), "bc");
    EXPECT_EQ(document.text(1), "");
    EXPECT_THROW(document.appendStored(3, 2, 2), std::out_of_range);
    EXPECT_THROW(document.appendStored(3, 4, 0), std::out_of_range);
    EXPECT_THROW(document.insert(3, 0, "x"), std::out_of_range);
    EXPECT_THROW(document.erase(2), std::out_of_range);
    EXPECT_THROW(document.move(0, 2), std::out_of_range);
    EXPECT_EQ(document.size(), 2u);
}

// Random edits, texts set from views of the document itself included, checked step by step
// against a plain vector of entries; the texts are long enough that the edit buffer is
// compacted many times on the way.
TEST(Document, RandomEditsMatchAPlainVector)
{
    std::mt19937 random(99);
    Document document = readThree();
    std::vector<Entry> expected = document.entries();
    auto anyText = [&random] {
        std::string text(random() % 3000, '\0');
        for (char &byte : text)
            byte = static_cast<char>(random() % 256);
        return text;
    };
    for (int step = 0; step < 2000; ++step) {
        const std::size_t n = expected.size();
        const unsigned op = n == 0 ? 0 : random() % 6;
        const std::size_t i = n == 0 ? 0 : random() % n;
        const std::size_t j = n == 0 ? 0 : random() % n;
        switch (op) {
        case 0: {
            const std::string text = anyText();
            const std::size_t at = random() % (n + 1);
            document.insert(at, static_cast<std::int32_t>(step), text);
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), Entry{step, text});
            break;
        }
        case 1: {
            const std::string text = anyText();
            document.setText(i, text);
            expected[i].text = text;
            break;
        }
        case 2: // a view of another entry, possibly inside the edit buffer
            expected[i].text = expected[j].text;
            document.setText(i, document.text(j));
            break;
        case 3:
            if (n > 20) {
                document.erase(i);
                expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
            }
            break;
        case 4: {
            document.move(i, j);
            const Entry moved = expected[i];
            expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(i));
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(j), moved);
            break;
        }
        case 5: // a part of its own text
            expected[i].text = expected[i].text.substr(expected[i].text.size() / 2);
            document.setText(i, document.text(i).substr(document.text(i).size() / 2));
            break;
        }
        ASSERT_EQ(document.entries(), expected) << "step " << step << ", operation " << op;
    }
    EXPECT_EQ(parseText(asBytes(serializeText(document))), document);
}

} // namespace
} // namespace tavro::formats

#include "interchange/ByteForms.h"
#include "interchange/Csv.h"
#include "interchange/Po.h"

#include "formats/Cp1252.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::interchange {
namespace {

// The writers take bytes sixteen and eight at a time; a byte that changes must be found at
// every place in and around those blocks and words, in texts of every length around them.
struct OddByte
{
    const char *name;
    char byte;
    std::string csvForm; // its form inside a CSV field
    bool quotes;         // whether the CSV field is then quoted
    std::string poForm;  // its form inside a PO string
};

class BlockWriteTest : public testing::TestWithParam<OddByte>
{
};

// The text of length n: letters, with the odd byte at position at.
std::string textWith(std::size_t n, std::size_t at, char odd)
{
    std::string text;
    for (std::size_t i = 0; i < n; ++i)
        text += i == at ? odd : static_cast<char>('a' + i % 26);
    return text;
}

TEST_P(BlockWriteTest, FindsTheByteAtEveryPlace)
{
    const OddByte &c = GetParam();
    for (std::size_t n = 1; n <= 40; ++n) {
        for (std::size_t at = 0; at < n; ++at) {
            const std::string text = textWith(n, at, c.byte);
            const std::string before = text.substr(0, at);
            const std::string after = text.substr(at + 1);

            std::string field = before + c.csvForm + after;
            if (c.quotes)
                field = "\"" + field + "\"";
            EXPECT_EQ(writeCsv({{1, text, "", 0}}), "\xEF\xBB\xBFID,Source,Target\r\n1," + field + ",\r\n")
                << "length " << n << ", at " << at;

            const std::string po = writePo({{1, "s", text, 0}}, {"p", "", "d", false});
            // A line break before the end starts gettext's form of one string per line.
            const std::string msgstr = c.byte == '\n' && at + 1 < n
                                           ? "\"\"\n\"" + before + "\\n\"\n\"" + after + "\""
                                           : "\"" + before + c.poForm + after + "\"";
            EXPECT_TRUE(po.ends_with("msgstr " + msgstr + "\n")) << "length " << n << ", at " << at << "\n" << po;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BlockWriteTest,
    testing::Values(OddByte{"Quote", '"', "\"\"", true, "\\\""},
                    OddByte{"Separator", ',', ",", true, ","},
                    OddByte{"LineFeed", '\n', "\n", true, "\\n"},
                    OddByte{"CarriageReturn", '\r', "\r", true, "\\r"},
                    OddByte{"Backslash", '\\', "\\", false, "\\\\"},
                    OddByte{"Tab", '\t', "\t", false, "\\t"},
                    OddByte{"OtherControl", '\x01', "\x01", false, "\x01"},
                    OddByte{"Umlaut", '\xE4', "\xC3\xA4", false, "\xC3\xA4"},
                    OddByte{"Euro", '\x80', "\xE2\x82\xAC", false, "\xE2\x82\xAC"},
                    OddByte{"Undefined", '\x81', "\xC2\x81", false, "\xC2\x81"},
                    OddByte{"LastByte", '\xFF', "\xC3\xBF", false, "\xC3\xBF"}),
    [](const auto &info) { return std::string(info.param.name); });

// Every byte value in a long text comes out as the code page's character.
TEST(BlockWrite, EveryByteAsItsCharacter)
{
    std::string text;
    for (int round = 0; round < 3; ++round) {
        for (int b = 0; b < 256; ++b)
            text += static_cast<char>(b);
    }
    std::string expected;
    for (const char c : text)
        formats::appendUtf8(expected, formats::cp1252ToUnicode(static_cast<std::uint8_t>(c)));
    std::string written(ByteForms::room(text.size()), '\0');
    written.resize(static_cast<std::size_t>(
        ByteForms::utf8().write<HighBytes>(written.data(), text) - written.data()));
    EXPECT_EQ(written, expected);
}

} // namespace
} // namespace tavro::interchange

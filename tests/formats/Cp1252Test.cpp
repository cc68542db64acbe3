/*
 * Checks the Windows-1252 helpers: the byte-to-code-point mapping and its inverse, UTF-8 encoding,
 * UTF-8 decoding that reports the character index of the first bad or unmappable character, and
 * single-byte upper-casing.
 */
#include "formats/Cp1252.h"

#include <gtest/gtest.h>

namespace tavro::formats {
namespace {

// All 256 bytes, including the five that map to same-numbered C1 controls, must survive the trip
// to UTF-8 and back.
TEST(Cp1252, EveryByteRoundTripsThroughUtf8)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    const std::string utf8 = cp1252ToUtf8(all);
    EXPECT_EQ(utf8ToCp1252(utf8), all);
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t c = cp1252ToUnicode(static_cast<std::uint8_t>(byte));
        EXPECT_EQ(unicodeToCp1252(c), static_cast<std::uint8_t>(byte)) << byte;
    }
}

TEST(Cp1252, MapsTheSpecialBytes)
{
    const std::pair<std::uint8_t, char32_t> table[] = {
        {0x00, 0x0000}, {0x41, 0x0041}, {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A},
        {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8E, 0x017D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x99, 0x2122},
        {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE4, 0x00E4}, {0xFF, 0x00FF},
    };
    for (const auto &[byte, c] : table)
        EXPECT_EQ(cp1252ToUnicode(byte), c) << int(byte);
    EXPECT_EQ(cp1252ToUtf8("\x80\x81\xE4"), "\u20AC\u0081\u00E4");
    // The string_view length keeps the embedded zero, where a plain literal would end.
    EXPECT_EQ(cp1252ToUtf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

TEST(Cp1252, AppendsUtf8AtEachLengthBoundary)
{
    // Each pair is the last code point of one UTF-8 length or the first of the next: one byte up
    // to 0x7F, two to 0x7FF, three to 0xFFFF, four to 0x10FFFF.
    const std::pair<char32_t, std::string> table[] = {
        {0x0000, std::string(1, '\0')}, {0x007F, "\x7F"},         {0x0080, "\xC2\x80"},
        {0x07FF, "\xDF\xBF"},           {0x0800, "\xE0\xA0\x80"}, {0xFFFF, "\xEF\xBF\xBF"},
        {0x10000, "\xF0\x90\x80\x80"},  {0x10FFFF, "\xF4\x8F\xBF\xBF"},
    };
    for (const auto &[c, utf8] : table) {
        std::string out = "x";
        appendUtf8(out, c);
        EXPECT_EQ(out, "x" + utf8) << std::uint32_t(c);
    }
}

TEST(Cp1252, RefusesCharactersOutsideTheCodePage)
{
    // U+0080 and U+009F are refused because bytes 0x80 and 0x9F stand for other code points.
    for (char32_t c : {char32_t(0x80), char32_t(0x9F), char32_t(0x100), char32_t(0x20AD), char32_t(0x4E2D),
                       char32_t(0x1F600)})
        EXPECT_FALSE(unicodeToCp1252(c).has_value()) << std::uint32_t(c);

    std::size_t bad = 99;
    // The index counts characters, not bytes: a, é and € convert, and the fourth character, at
    // index 3, is the first refused.
    EXPECT_FALSE(utf8ToCp1252("a\u00E9\u20AC\u4E2Dz", &bad).has_value());
    EXPECT_EQ(bad, 3u);
}

TEST(Cp1252, RefusesMalformedUtf8AtItsCharacterIndex)
{
    // Indexes are character positions, so in the last row the complete two-byte character counts
    // as one and the cut sequence is index 1.
    const std::pair<std::string, std::size_t> table[] = {
        {"\xC0\x80", 0},           // overlong NUL
        {"ab\xE0\x80\x80", 2},     // overlong three-byte form
        {"\xED\xA0\x80", 0},       // surrogate
        {"x\xE2\x82", 1},          // truncated
        {"\x80", 0},               // stray continuation
        {"\xF8\x88\x80\x80\x80", 0}, // five-byte form
        {"\xF4\x90\x80\x80", 0},   // beyond U+10FFFF
        {"\xC3\xA4\xC3", 1},       // ä, then a cut sequence
    };
    for (const auto &[text, index] : table) {
        std::size_t bad = 99;
        EXPECT_FALSE(utf8ToCp1252(text, &bad).has_value()) << text;
        EXPECT_EQ(bad, index) << text;
    }
    EXPECT_EQ(utf8ToCp1252(""), std::string());
}

TEST(Cp1252, UpperCaseBySimpleMapping)
{
    // Bytes 0xE0 to 0xFE move down by 0x20, except 0xF7. 0x9A, 0x9C and 0x9E move down by 0x10,
    // and 0xFF becomes 0x9F. 0xDF, 0xB5, upper-case bytes and non-letters stay as they are.
    const std::pair<std::uint8_t, std::uint8_t> table[] = {
        {'a', 'A'}, {'z', 'Z'}, {'A', 'A'}, {'1', '1'}, {'{', '{'}, {0xE0, 0xC0}, {0xE4, 0xC4}, {0xF6, 0xD6},
        {0xF8, 0xD8}, {0xFE, 0xDE}, {0xF7, 0xF7}, {0xDF, 0xDF}, {0xB5, 0xB5}, {0x9A, 0x8A}, {0x9C, 0x8C},
        {0x9E, 0x8E}, {0xFF, 0x9F}, {0x8A, 0x8A}, {0xC4, 0xC4}, {0x00, 0x00}, {0x80, 0x80},
    };
    for (const auto &[byte, upper] : table)
        EXPECT_EQ(cp1252Upper(byte), upper) << int(byte);
}

} // namespace
} // namespace tavro::formats

/*
 * Checks find-and-replace over entry texts. Matching ignores case for ASCII letters and for the
 * code page letter pairs listed below, runs left to right without overlap and never rescans
 * inserted text. replaceAll counts the texts that differ afterwards. replaceAllWithin also leaves
 * alone texts whose result would pass a byte limit and counts those separately.
 */
#include "rules/editing/Replace.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavro::editing {
namespace {

using testing_support::shown;

// Windows-1252 bytes: ä E4, Ä C4, ÿ FF, Ÿ 9F, š 9A, Š 8A, œ 9C, Œ 8C, ž 9E, Ž 8E, ß DF,
// µ B5, ÷ F7, × D7. Each stands alone in its literal so no letter joins the escape.
struct TextCase
{
    std::string text;
    std::string find;
    std::string replacement;
    std::string expected;
};

void PrintTo(const TextCase &c, std::ostream *out)
{
    *out << shown(c.text) << ": " << shown(c.find) << " by " << shown(c.replacement);
}

class ReplaceInTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ReplaceInTextTest, Replaces)
{
    const TextCase &c = GetParam();
    // In aaa, finding aa takes bytes 0 and 1 and the scan resumes at byte 2, where the lone a no
    // longer matches, giving xa.
    EXPECT_EQ(replaceAllInText(c.text, c.find, c.replacement), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scanning, ReplaceInTextTest,
    testing::Values(TextCase{"aab", "ab", "b", "ab"}, // the replacement is not searched again
                    TextCase{"aaa", "aa", "x", "xa"}, // left to right, no overlap
                    TextCase{"aXa", "a", "aa", "aaXaa"},
                    TextCase{"abab", "AB", "ba", "baba"},
                    TextCase{"abc", "abc", "", ""}, TextCase{"abc", "", "x", "abc"},
                    TextCase{"", "a", "x", ""}, TextCase{"abc", "abcd", "x", "abc"},
                    TextCase{"Hello hello HELLO", "hello", "bye", "bye bye bye"},
                    TextCase{"a.b", ".", "..", "a..b"}));

// Only pairs that differ in case match here; ß stays apart from SS and ss, µ from M and m, and ÷
// and ×, like { and [, do not match each other even though each pair's bytes differ by 0x20 as a
// case pair does.
INSTANTIATE_TEST_SUITE_P(
    CodePageCase, ReplaceInTextTest,
    testing::Values(TextCase{"\xE4 \xC4", "\xC4", "x", "x x"},
                    TextCase{"\xE4 \xC4", "\xE4", "x", "x x"},
                    TextCase{"\xFF \x9F", "\xFF", "y", "y y"},
                    TextCase{"\x9A \x8A", "\x8A", "s", "s s"},
                    TextCase{"\x9C \x8C", "\x9C", "oe", "oe oe"},
                    TextCase{"\x9E \x8E", "\x8E", "z", "z z"},
                    TextCase{"\xDF SS ss", "\xDF", "x", "x SS ss"},
                    TextCase{"\xDF SS ss", "ss", "x", "\xDF x x"},
                    TextCase{"\xB5 M m", "\xB5", "x", "x M m"},
                    TextCase{"\xB5 M m", "m", "x", "\xB5 x x"},
                    TextCase{"\xF7 \xD7", "\xF7", "x", "x \xD7"},
                    TextCase{"\xD7 \xF7", "\xD7", "x", "x \xF7"},
                    TextCase{"{ [", "[", "x", "{ x"}));

struct CountCase
{
    std::string find;
    std::string replacement;
    std::size_t count;
    std::vector<std::string> texts;
};

void PrintTo(const CountCase &c, std::ostream *out)
{
    *out << shown(c.find) << " by " << shown(c.replacement);
}

class ReplaceAllTest : public testing::TestWithParam<CountCase> {};

TEST_P(ReplaceAllTest, CountsChangedTexts)
{
    const CountCase &c = GetParam();
    // Only entry 3 lacks apple in any case, so replacing apple changes three texts.
    formats::Document entries(formats::FileKind::Text,
                              {{1, "apple pie"}, {2, "Apple"}, {3, "banana"}, {4, "pineAPPLE"}});

    // The count is of texts that differ after replacing, not of matches: replacing a by a turns
    // Apple into apple and pineAPPLE into pineaPPLE, giving 2, while apple pie and banana match
    // but stay the same.
    EXPECT_EQ(replaceAll(entries, c.find, c.replacement), c.count);

    // ASSERT stops the test before c.texts is indexed when the sizes differ.
    ASSERT_EQ(entries.size(), c.texts.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries.text(i), c.texts[i]);
        EXPECT_EQ(entries.id(i), static_cast<std::int32_t>(i + 1)); // IDs are never touched
    }
}

const std::vector<std::string> unchanged{"apple pie", "Apple", "banana", "pineAPPLE"};

INSTANTIATE_TEST_SUITE_P(
    Fruit, ReplaceAllTest,
    testing::Values(CountCase{"apple", "pear", 3, {"pear pie", "pear", "banana", "pinepear"}},
                    CountCase{"nan", "x", 1, {"apple pie", "Apple", "baxa", "pineAPPLE"}},
                    CountCase{"kiwi", "x", 0, unchanged},
                    CountCase{"", "x", 0, unchanged},
                    CountCase{"b", "b", 0, unchanged}, // occurrences found, no text differs
                    // Only texts that differ afterwards count.
                    CountCase{"a", "a", 2, {"apple pie", "apple", "banana", "pineaPPLE"}},
                    CountCase{"p", "p", 1, {"apple pie", "Apple", "banana", "pineAppLE"}},
                    CountCase{"apple", "APPLE", 2, {"APPLE pie", "APPLE", "banana", "pineAPPLE"}}));

struct LimitCase
{
    std::string find;
    std::string replacement;
    std::size_t changed;
    std::size_t tooLong;
    std::vector<std::string> texts;
};

void PrintTo(const LimitCase &c, std::ostream *out)
{
    *out << shown(c.find) << " by " << shown(c.replacement);
}

class ReplaceWithinTest : public testing::TestWithParam<LimitCase> {};

// Names of 6, 7 and 8 bytes under a limit of 8 bytes.
TEST_P(ReplaceWithinTest, LeavesTextsThatWouldOutgrowTheLimit)
{
    const LimitCase &c = GetParam();
    // All three entries carry ID 0; only their texts matter to the limit.
    formats::Document names(formats::FileKind::CarIndex, {{0, "abcdef"}, {0, "abcdefa"}, {0, "aaaaaaaa"}});

    // Each text is measured after its full replacement: with a becoming xx, abcdef grows to 7
    // bytes and changes, while abcdefa would reach 9 and aaaaaaaa 16, so both stay as they were
    // and count as too long.
    const ReplaceCounts counts = replaceAllWithin(names, c.find, c.replacement, 8);

    EXPECT_EQ(counts.changed, c.changed);
    EXPECT_EQ(counts.tooLong, c.tooLong);
    ASSERT_EQ(names.size(), c.texts.size());
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names.text(i), c.texts[i]);
}

INSTANTIATE_TEST_SUITE_P(
    EightBytes, ReplaceWithinTest,
    testing::Values(
        LimitCase{"a", "xx", 1, 2, {"xxbcdef", "abcdefa", "aaaaaaaa"}},
        // 7 and 8 bytes fit exactly, 9 do not.
        LimitCase{"f", "fg", 2, 0, {"abcdefg", "abcdefga", "aaaaaaaa"}},
        LimitCase{"ef", "efgh", 1, 1, {"abcdefgh", "abcdefa", "aaaaaaaa"}},
        // A shrinking or equal-length replacement always fits.
        LimitCase{"a", "b", 3, 0, {"bbcdef", "bbcdefb", "bbbbbbbb"}},
        // Texts that stay the same count in neither, however long the replacement.
        LimitCase{"a", "a", 0, 0, {"abcdef", "abcdefa", "aaaaaaaa"}},
        LimitCase{"x", "xxxxxxxxxx", 0, 0, {"abcdef", "abcdefa", "aaaaaaaa"}}));

TEST(ReplaceAll, NoLimitWithoutOne)
{
    formats::Document entries(formats::FileKind::Text, {{1, "a"}});
    // replaceAll applies no byte limit, so a 100000-byte result is kept in full.
    EXPECT_EQ(replaceAll(entries, "a", std::string(100000, 'b')), 1u);
    EXPECT_EQ(entries.text(0).size(), 100000u);
}

TEST(ReplaceAll, EmptyTableChangesNothing)
{
    formats::Document entries;
    EXPECT_EQ(replaceAll(entries, "a", "b"), 0u);
    EXPECT_TRUE(entries.empty());
}

} // namespace
} // namespace tavro::editing

/*
 * Checks conversion between stored text with CR, LF or CRLF breaks and the LF-only text an editor
 * works on. joinedLines turns each break into one LF, and firstLineBreak and documentLineBreak
 * report the break found first. withLineBreaks maps edited LF text back onto the original bytes,
 * keeping breaks of untouched lines and giving new breaks the break passed in.
 */
#include "rules/editing/LineBreaks.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace tavro::editing {
namespace {

using testing_support::shown;

struct JoinCase
{
    std::string text;
    std::string joined;
    std::string firstBreak;
};

void PrintTo(const JoinCase &c, std::ostream *out)
{
    *out << shown(c.text);
}

class JoinTest : public testing::TestWithParam<JoinCase> {};

TEST_P(JoinTest, EachBreakIsOneLineFeed)
{
    const JoinCase &c = GetParam();
    EXPECT_EQ(joinedLines(c.text), c.joined);
    EXPECT_EQ(firstLineBreak(c.text), c.firstBreak);
    EXPECT_EQ(hasLineBreak(c.text), !c.firstBreak.empty());
    // Passing the joined form back as the edit must reproduce the original bytes, mixed breaks
    // included, whatever break is given.
    EXPECT_EQ(withLineBreaks(c.text, c.joined, "\n"), c.text) << "an unchanged text keeps its bytes";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, JoinTest,
    testing::Values(JoinCase{"", "", ""}, JoinCase{"one line", "one line", ""},
                    JoinCase{"a\r\nb", "a\nb", "\r\n"}, JoinCase{"a\nb", "a\nb", "\n"},
                    JoinCase{"a\rb", "a\nb", "\r"},
                    // A CR right before an LF pairs with it; any other CR is a break of its own.
                    JoinCase{"a\r\r\nb\n\rc", "a\n\nb\n\nc", "\r"},
                    JoinCase{"\r\n", "\n", "\r\n"}, JoinCase{"x\n\r", "x\n\n", "\n"},
                    JoinCase{std::string("\0\r\n\xA0", 4), std::string("\0\n\xA0", 3), "\r\n"}));

struct EditCase
{
    const char *name;
    std::string original;
    std::string edited; ///< Joined lines, as the editor gives them back.
    std::string lineBreak;
    std::string bytes;
};

void PrintTo(const EditCase &c, std::ostream *out)
{
    *out << c.name;
}

class EditTest : public testing::TestWithParam<EditCase> {};

TEST_P(EditTest, KeepsUntouchedBreaksAndGivesNewOnesTheBreak)
{
    const EditCase &c = GetParam();
    const std::string bytes = withLineBreaks(c.original, c.edited, c.lineBreak);
    EXPECT_EQ(shown(bytes), shown(c.bytes));
    EXPECT_EQ(joinedLines(bytes), c.edited) << "the bytes hold what was typed";
}

// In the mixed case, changing b to B keeps the CRLF after it and the lone CR after c, while a line
// added at either end, or a break typed beside a CRLF, takes the break given.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditTest,
    testing::Values(
        EditCase{"a word between CRLF lines", "one\r\ntwo\r\nthree", "one\nTWO\nthree", "\r\n",
                 "one\r\nTWO\r\nthree"},
        EditCase{"the middle of mixed breaks", "a\nb\r\nc\rd", "a\nB\nc\nd", "\n", "a\nB\r\nc\rd"},
        EditCase{"a lone CR after a changed word", "Hello\rWorld", "Hallo\nWorld", "\r", "Hallo\rWorld"},
        EditCase{"a line typed at the end", "a\r\nb", "a\nb\nc", "\r\n", "a\r\nb\r\nc"},
        EditCase{"a line typed at the start", "a\rb", "0\na\nb", "\r", "0\ra\rb"},
        EditCase{"a break typed beside a CRLF", "a\r\nb", "a\n\nb", "\r\n", "a\r\n\r\nb"},
        EditCase{"a first break takes the one given", "ab", "a\nb", "\r", "a\rb"},
        EditCase{"a break removed", "a\r\nb", "ab", "\n", "ab"},
        EditCase{"lines pasted over the whole text", "x\ry", "1\n2", "\r\n", "1\r\n2"},
        EditCase{"every line removed", "a\r\nb", "", "\n", ""},
        EditCase{"text added after a final CRLF", "a\r\n", "a\nb", "\r\n", "a\r\nb"},
        EditCase{"a repeated line grown", "x\r\nx", "x\nx\nx", "\r\n", "x\r\nx\r\nx"}));

TEST(DocumentLineBreak, FirstBreakOfAnyTextElseTheDefault)
{
    formats::Document document;
    document.append(1, "no break");
    EXPECT_EQ(documentLineBreak(document), DefaultLineBreak);
    document.append(2, "one\rtwo");
    document.append(3, "one\r\ntwo");
    // Texts are searched in order and the first break found wins: entry 2's CR comes before entry
    // 3's CRLF, so the result is CR.
    EXPECT_EQ(documentLineBreak(document), "\r");
    EXPECT_EQ(documentLineBreak(formats::Document()), DefaultLineBreak);
}

TEST(MarkedLines, EachBreakBecomesTheMarker)
{
    EXPECT_EQ(markedLines("a\r\nb\nc\rd", "|"), "a|b|c|d");
    EXPECT_EQ(markedLines("plain", "|"), "plain");
}

} // namespace
} // namespace tavro::editing

/*
 * Tests the PO interchange: writePo turns units into gettext PO text with each ID as msgctxt,
 * readPo reads a PO file back into units carrying each entry's line, and poEntryLines finds where
 * entries start. Writer output is compared exactly, checked with msgfmt where one can run, and
 * read back to confirm every unit round-trips. Table cases write a file into a temporary directory
 * and expect readPo either to return given units or to throw TranslationError naming a line and a
 * reason.
 */
#include "interchange/Po.h"
#include "interchange/PoCatalog.h"
#include "interchange/TranslationError.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace tavro::interchange {
namespace {

using formats::test::TempDir;

// Fields in order are project, language, date and template flag; the template form leaves the
// language empty.
PoHeader header(bool templateForm = false)
{
    return {"textdb_de.def", templateForm ? "" : "de", "2026-12-13 03:00+0000", templateForm};
}

std::filesystem::path writeText(const TempDir &dir, const std::string &name, const std::string &text)
{
    const std::filesystem::path path = dir.file(name);
    // Binary mode writes the bytes as given, with no newline translation, so the lines and raw
    // bytes in each test are what readPo sees.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// Runs msgfmt --check on a file; the test is skipped where gettext is not installed, and in a
// cross-build (Windows under Wine), which cannot run the host's msgfmt.
void expectMsgfmtAccepts(const std::filesystem::path &path)
{
#ifdef TAVRO_MSGFMT
    // The path is quoted for the shell and stderr joins stdout; a nonzero status fails the test
    // and prints the command.
    const std::string command = std::string(TAVRO_MSGFMT) + " --check -o /dev/null \"" + path.string() + "\" 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
#else
    (void)path;
    GTEST_SKIP() << "no msgfmt this program can run (not installed, or a cross-built test)";
#endif
}

// The exact header writePo emits for header(): eleven lines, which tests cut off with substr
// before comparing entries.
const std::string HeaderText = "msgid \"\"\n"
                               "msgstr \"\"\n"
                               "\"Project-Id-Version: textdb_de.def\\n\"\n"
                               "\"PO-Revision-Date: 2026-12-13 03:00+0000\\n\"\n"
                               "\"Last-Translator: \\n\"\n"
                               "\"Language-Team: \\n\"\n"
                               "\"Language: de\\n\"\n"
                               "\"MIME-Version: 1.0\\n\"\n"
                               "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                               "\"Content-Transfer-Encoding: 8bit\\n\"\n"
                               "\"X-Generator: tavro-def\\n\"\n";

TEST(PoWrite, WritesOneEntryPerUnitWithTheIdAsContext)
{
    // The ID becomes the decimal msgctxt, quotes, backslashes and tabs are escaped, and an empty
    // target is written as an empty msgstr.
    const std::string po = writePo({{-3, "Hello", "Hallo", 0}, {7, "a \"q\" \\ \t", "", 0}}, header());
    EXPECT_EQ(po, HeaderText
                      + "\nmsgctxt \"-3\"\nmsgid \"Hello\"\nmsgstr \"Hallo\"\n"
                        "\nmsgctxt \"7\"\nmsgid \"a \\\"q\\\" \\\\ \\t\"\nmsgstr \"\"\n");
}

TEST(PoWrite, SplitsTextsAfterInnerLineBreaks)
{
    const std::string po = writePo({{1, "one\ntwo\n", "eins\nzwei\n", 0}}, header());
    // Text with inner line breaks opens with an empty string, then one quoted line per piece
    // ending in a break.
    EXPECT_EQ(po.substr(HeaderText.size()), "\nmsgctxt \"1\"\nmsgid \"\"\n\"one\\n\"\n\"two\\n\"\n"
                                            "msgstr \"\"\n\"eins\\n\"\n\"zwei\\n\"\n");
}

TEST(PoWrite, MarksOtherLineBreaksAtTheEndsFuzzy)
{
    // Fuzzy when source and target disagree on a break at an end: a trailing break only in the
    // source, a leading one only in the target, or an empty source against a bare break.
    for (const auto &[source, target] : {std::pair{"a\n", "b"}, std::pair{"a", "\nb"}, std::pair{"", "\n"}}) {
        const std::string po = writePo({{1, source, target, 0}}, header());
        EXPECT_NE(po.find("# The line breaks at the start or end differ from the source.\n"), std::string::npos) << po;
        EXPECT_NE(po.find("#, fuzzy\nmsgctxt \"1\""), std::string::npos) << po;
    }
    // Not fuzzy when both ends agree; an empty target is exempt even when the source starts with a
    // break.
    for (const auto &[source, target] : {std::pair{"a\n", "b\n"}, std::pair{"\na", "\nb"}, std::pair{"\na", ""}}) {
        const std::string po = writePo({{1, source, target, 0}}, header());
        EXPECT_EQ(po.find("fuzzy"), std::string::npos) << po;
    }
}

TEST(PoWrite, GivesAnEmptySourceItsMarkedForm)
{
    // An empty msgid is the header's, so an empty source gets a placeholder text and an extracted
    // comment saying so.
    const std::string po = writePo({{4, "", "Nur hier", 0}}, header());
    EXPECT_EQ(po.substr(HeaderText.size()),
              "\n#. The source has no text for this ID.\nmsgctxt \"4\"\nmsgid \"(no source text)\"\n"
              "msgstr \"Nur hier\"\n");
}

TEST(PoWrite, TemplateHeaderIsTheUsualFuzzyOne)
{
    // The template header starts with the fuzzy flag and uses POT-Creation-Date and placeholder
    // translator fields.
    const std::string po = writePo(std::vector<Unit>{}, header(true));
    EXPECT_TRUE(po.starts_with("#, fuzzy\nmsgid \"\"\nmsgstr \"\"\n")) << po;
    EXPECT_NE(po.find("\"POT-Creation-Date: 2026-12-13 03:00+0000\\n\""), std::string::npos);
    EXPECT_NE(po.find("\"Last-Translator: FULL NAME <EMAIL@ADDRESS>\\n\""), std::string::npos);
    EXPECT_NE(po.find("\"Content-Type: text/plain; charset=UTF-8\\n\""), std::string::npos);
}

TEST(PoWrite, RefusesAZeroByte)
{
    // Zero and 0x04 bytes are refused in both source and target, alone or inside text.
    EXPECT_THROW(writePo({{1, std::string("a\0b", 3), "", 0}}, header()), TranslationError);
    EXPECT_THROW(writePo({{1, "a", std::string("\0", 1), 0}}, header()), TranslationError);
    EXPECT_THROW(writePo({{1, "a\x04", "", 0}}, header()), TranslationError);
    EXPECT_THROW(writePo({{1, "a", "\x04", 0}}, header()), TranslationError);
}

// Units with every kind of text the writer treats specially.
std::vector<Unit> awkwardUnits()
{
    // Bytes 1 to 255 except 4, so one unit carries every byte writePo accepts.
    std::string every;
    for (int b = 1; b < 256; ++b) {
        if (b != 4)
            every += static_cast<char>(b);
    }
    // IDs 3 and 4 differ in the breaks at their ends and so come out fuzzy; ID 8's literal
    // placeholder must come back apart from ID 0's empty source.
    return {
        {-2147483647 - 1, "Hello", "Hallo", 0},
        {0, "", "only in the translation", 0},
        {1, "untranslated", "", 0},
        {2, "%s has %d points\n", "%s hat %d Punkte\n", 0},
        {3, "\nstarts with a break", "no break", 0},  // fuzzy
        {4, "ends with a break\n", "\n", 0},         // fuzzy
        {5, "a\nb\r\nc\rd", "e\n\nf", 0},
        {6, every, every, 0},
        {7, "\"quoted\" \\ back\\slash", "\a\b\f\v\t", 0},
        {8, "(no source text)", "looks like the empty form", 0},
        {99999999, "EndOfFile!", "EndOfFile!", 0},
    };
}

class PoFileTest : public testing::Test
{
protected:
    TempDir dir;
};

TEST_F(PoFileTest, WriterOutputPassesMsgfmtCheck)
{
    expectMsgfmtAccepts(writeText(dir, "de.po", writePo(awkwardUnits(), header())));
}

TEST_F(PoFileTest, TemplatePassesMsgfmtCheck)
{
    std::vector<Unit> units = awkwardUnits();
    // A template carries no translations, so every target is emptied first.
    for (Unit &unit : units)
        unit.target.clear();
    expectMsgfmtAccepts(writeText(dir, "textdb.pot", writePo(units, header(true))));
}

TEST_F(PoFileTest, RoundTripsEveryUnit)
{
    const std::vector<Unit> units = awkwardUnits();
    const auto path = writeText(dir, "de.po", writePo(units, header()));
    // Starting at 99 shows readPo stores the count rather than leaving it.
    std::size_t skipped = 99;
    // True also reads fuzzy entries, so all eleven units should come back.
    const std::vector<Unit> read = readPo(path, true, &skipped);
    EXPECT_EQ(skipped, 0u);
    ASSERT_EQ(read.size(), units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        EXPECT_EQ(read[i].id, units[i].id) << i;
        EXPECT_EQ(read[i].source, units[i].source) << i;
        EXPECT_EQ(read[i].target, units[i].target) << i;
        // Each unit's line lies past the eleven header lines.
        EXPECT_GT(read[i].line, 11u) << i;
    }
}

TEST_F(PoFileTest, SkipsFuzzyEntriesUnlessAsked)
{
    const auto path = writeText(dir, "de.po", writePo(awkwardUnits(), header()));
    std::size_t skipped = 0;
    // With false the two fuzzy units, IDs 3 and 4, are left out and counted.
    const std::vector<Unit> read = readPo(path, false, &skipped);
    EXPECT_EQ(skipped, 2u);
    ASSERT_EQ(read.size(), awkwardUnits().size() - 2);
    for (const Unit &unit : read)
        EXPECT_TRUE(unit.id != 3 && unit.id != 4) << unit.id;
}

TEST_F(PoFileTest, ReadsHandWrittenEntries)
{
    const auto path = writeText(dir, "hand.po",
                                "# a comment\n"
                                "msgid \"\"\n"
                                "msgstr \"Content-Type: text/plain; charset=utf-8\\n\"\n"
                                "\n"
                                "#: somewhere:1\n"
                                "msgctxt \"12\"\n"
                                "msgid \"A\"\n"
                                "msgstr \"\"\n"
                                "\"\\xC3\\xA4 \\t\"\n"   // escapes as gettext reads them
                                "\n"
                                "#, fuzzy\n"
                                "msgctxt \"13\"\n"
                                "msgid \"B\"\n"
                                "msgstr \"b\"\n"
                                "\n"
                                "#~ msgctxt \"14\"\n"
                                "#~ msgid \"C\"\n"
                                "#~ msgstr \"obsolete\"\n"
                                "\n"
                                "msgctxt \" 15\"\n"
                                "msgid \"D\"\n"
                                "msgstr \"\xE2\x82\xAC\"\n");
    EXPECT_EQ(readPo(path, false), (std::vector<Unit>{{12, "A", "\xE4 \t", 6}, {15, "D", "\x80", 20}}));
    // Entry 13 is fuzzy and only counted here; the obsolete entry 14 is never read, giving three.
    EXPECT_EQ(readPo(path, true).size(), 3u);
}

struct PoRefusal
{
    const char *name;
    std::string body; // entries after a UTF-8 header of 3 lines and a blank line
    std::size_t line;
    std::string reason;
};

class PoRefusalTest : public testing::TestWithParam<PoRefusal>
{
protected:
    TempDir dir;
};

TEST_P(PoRefusalTest, NamesTheLine)
{
    const PoRefusal &c = GetParam();
    const auto path = writeText(dir, "x.po",
                                "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                                    + c.body);
    try {
        readPo(path, true);
        FAIL() << "not refused";
    } catch (const TranslationError &e) {
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
}

// The reported line is the msgid of an entry with no context (10) or of the second duplicate (10),
// and the msgctxt of a plural or bad-ID entry. 4294967295 is past the 32-bit range of IDs.
INSTANTIATE_TEST_SUITE_P(
    Table, PoRefusalTest,
    testing::Values(
        // gettext names the line after an unclosed string, as msgfmt does.
        PoRefusal{"SyntaxError", "msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"b\"\n\nmsgctxt \"2\"\nmsgid \"a\nmsgstr \"b\"\n", 11, "end-of-line within string"},
        PoRefusal{"NoContext", "msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"b\"\n\n# note\nmsgid \"x\"\nmsgstr \"y\"\n", 10, "no msgctxt"},
        PoRefusal{"Plural", "msgctxt \"1\"\nmsgid \"a\"\nmsgid_plural \"as\"\nmsgstr[0] \"b\"\nmsgstr[1] \"bs\"\n", 5, "plural"},
        PoRefusal{"IdNotNumber", "msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"b\"\n\nmsgctxt \"menu\"\nmsgid \"a\"\nmsgstr \"b\"\n", 9, "\"menu\""},
        PoRefusal{"IdOutOfRange", "msgctxt \"4294967295\"\nmsgid \"a\"\nmsgstr \"b\"\n", 5, "not a whole number"},
        PoRefusal{"TargetOutsideCodePage", "msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"\xE4\xB8\xAD\"\n", 5, "U+4E2D"},
        PoRefusal{"DuplicateEntry", "msgctxt \"1\"\nmsgid \"a\"\nmsgstr \"b\"\n\nmsgctxt \"1\"\nmsgid \"a\"\nmsgstr \"c\"\n", 10, "duplicate message definition"}),
    [](const auto &info) { return std::string(info.param.name); });

// A header in UTF-8 (lines 1 to 3) and a blank line; entries start on line 5.
const std::string Utf8Header = "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
const std::string Entry1 = "msgctxt \"1\"\nmsgid \"a\"\n"; // msgstr on line 7

// The same four-line header as Utf8Header, with the charset given.
std::string headerIn(const std::string &charset)
{
    return "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=" + charset + "\\n\"\n\n";
}

// Follows each byte with a zero, which is UTF-16 little-endian only for ASCII input.
std::string utf16le(std::string_view ascii)
{
    std::string out;
    for (const char c : ascii)
        out += std::string{c, '\0'};
    return out;
}

struct PoTextCase
{
    const char *name;
    std::string text; // the whole file
    std::size_t line; // 0: the whole file
    std::string reason;
};

class PoTextRefusalTest : public testing::TestWithParam<PoTextCase>
{
protected:
    TempDir dir;
};

// What gettext's reader would cut, skip or read otherwise elsewhere is refused, with its line.
TEST_P(PoTextRefusalTest, NamesTheCause)
{
    const PoTextCase &c = GetParam();
    const auto path = writeText(dir, "x.po", c.text);
    try {
        readPo(path, true);
        FAIL() << "not refused";
    } catch (const TranslationError &e) {
        EXPECT_EQ(e.line(), c.line) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PoTextRefusalTest,
    testing::Values(
        PoTextCase{"EscapedZero", Utf8Header + Entry1 + "msgstr \"abc\\0def\"\n", 7, "0x00 byte (\\0)"},
        PoTextCase{"EscapedZeroFirst", Utf8Header + Entry1 + "msgstr \"\\0def\"\n", 7, "0x00 byte (\\0)"},
        PoTextCase{"OctalZero", Utf8Header + Entry1 + "msgstr \"a\\000\"\n", 7, "0x00 byte (\\000)"},
        PoTextCase{"OctalBeyondAByte", Utf8Header + Entry1 + "msgstr \"a\\400b\"\n", 7, "0x00 byte (\\400)"},
        PoTextCase{"HexZero", Utf8Header + Entry1 + "msgstr \"a\\x0\"\n", 7, "0x00 byte (\\x0)"},
        PoTextCase{"HexZeroLong", Utf8Header + Entry1 + "msgstr \"a\\x100\"\n", 7, "0x00 byte (\\x100)"},
        PoTextCase{"ZeroAfterEscapedBackslash", Utf8Header + Entry1 + "msgstr \"a\\\\\\0\"\n", 7, "0x00 byte (\\0)"},
        PoTextCase{"ZeroOnContinuationLine", Utf8Header + Entry1 + "msgstr \"\"\n\"one\\n\"\n\"two\\0\"\n", 9, "0x00 byte"},
        PoTextCase{"ZeroInSecondStringOfALine", Utf8Header + Entry1 + "msgstr \"a\" \"\\0\"\n", 7, "0x00 byte"},
        PoTextCase{"ZeroInMsgid", Utf8Header + "msgctxt \"1\"\nmsgid \"a\\0b\"\nmsgstr \"x\"\n", 6, "0x00 byte"},
        PoTextCase{"ZeroInMsgctxt", Utf8Header + "msgctxt \"1\\0002\"\nmsgid \"a\"\nmsgstr \"x\"\n", 5, "0x00 byte (\\000)"},
        PoTextCase{"ZeroInFuzzyEntry", Utf8Header + "#, fuzzy\n" + Entry1 + "msgstr \"a\\0\"\n", 8, "0x00 byte"},
        PoTextCase{"ZeroInHeader", "msgid \"\"\nmsgstr \"a\\0\"\n", 2, "0x00 byte"},
        PoTextCase{"EscapedFour", Utf8Header + Entry1 + "msgstr \"a\\004\"\n", 7, "0x04 byte (\\004)"},
        PoTextCase{"HexFour", Utf8Header + Entry1 + "msgstr \"a\\x04\"\n", 7, "0x04 byte (\\x04)"},
        PoTextCase{"RawFourInMsgid", Utf8Header + "msgctxt \"1\"\nmsgid \"a\x04" "b\"\nmsgstr \"x\"\n", 6, "0x04 byte"},
        PoTextCase{"RawZeroByte", Utf8Header + Entry1 + std::string("msgstr \"a\0b\"\n", 13), 7, "a zero byte"},
        PoTextCase{"OtherDomain", Utf8Header + Entry1 + "msgstr \"b\"\n\ndomain \"other\"\nmsgctxt \"2\"\nmsgid \"c\"\nmsgstr \"d\"\n", 9,
                   "domain \"other\": only the default domain is read"},
        PoTextCase{"DomainNameOnTheNextLine", Utf8Header + "domain\n\"other\"\n" + Entry1 + "msgstr \"b\"\n", 5, "domain \"other\""},
        PoTextCase{"DomainFirst", "domain \"de\"\n" + Utf8Header + Entry1 + "msgstr \"b\"\n", 1, "domain \"de\""},
        PoTextCase{"Latin1", headerIn("ISO-8859-1") + Entry1 + "msgstr \"\xE4\"\n", 1, "the file is in ISO-8859-1, not UTF-8; save it as UTF-8"},
        PoTextCase{"Cp1252", headerIn("CP1252") + Entry1 + "msgstr \"\x80\"\n", 1, "the file is in CP1252, not UTF-8; save it as UTF-8"},
        PoTextCase{"Latin1AfterByteOrderMark", "\xEF\xBB\xBF" + headerIn("latin1") + Entry1 + "msgstr \"b\"\n", 1, "in latin1, not UTF-8"},
        PoTextCase{"Latin1HeaderNotFirst", "# comment\n\n" + headerIn("ISO-8859-15") + Entry1 + "msgstr \"b\"\n", 3, "ISO-8859-15"},
        PoTextCase{"Utf16WithMark", "\xFF\xFE" + utf16le(Utf8Header + Entry1 + "msgstr \"b\"\n"), 0,
                   "the file is in UTF-16 (little-endian, with a byte order mark), not UTF-8; save it as UTF-8"},
        PoTextCase{"Utf16WithoutMark", utf16le(Utf8Header + Entry1 + "msgstr \"b\"\n"), 0, "UTF-16 (little-endian), not UTF-8"},
        PoTextCase{"Utf32WithMark", std::string("\xFF\xFE\0\0m\0\0\0", 8), 0, "UTF-32 (little-endian, with a byte order mark)"}),
    [](const auto &info) { return std::string(info.param.name); });

// One read case: the whole file text and the units readPo returns with fuzzy entries included.
struct PoTextRead
{
    const char *name;
    std::string text;
    std::vector<Unit> units;
};

class PoTextReadTest : public testing::TestWithParam<PoTextRead>
{
protected:
    TempDir dir;
};

TEST_P(PoTextReadTest, ReadsTheEntries)
{
    const PoTextRead &c = GetParam();
    EXPECT_EQ(readPo(writeText(dir, "x.po", c.text), true), c.units);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PoTextReadTest,
    testing::Values(
        PoTextRead{"ByteOrderMark", "\xEF\xBB\xBF" + Utf8Header + Entry1 + "msgstr \"b\"\n", {{1, "a", "b", 5}}},
        PoTextRead{"BackslashThenZero", Utf8Header + Entry1 + "msgstr \"a\\\\0\\\\\\\\0\"\n", {{1, "a", "a\\0\\\\0", 5}}},
        PoTextRead{"OtherEscapes", Utf8Header + Entry1 + "msgstr \"\\101\\x42\\x4143\\x0a\\1\"\n", {{1, "a", "ABC\n\x01", 5}}},
        PoTextRead{"ZeroOutsideStrings", Utf8Header + "# \"\\0\"\n#. \\0\n" + Entry1 + "msgstr \"b\" # \"\\0\"\n\n"
                                                 "#~ msgctxt \"2\"\n#~ msgid \"c\"\n#~ msgstr \"\\0\"\n",
                   {{1, "a", "b", 7}}},
        PoTextRead{"DefaultDomainEscaped", "domain \"mess\\141ges\"\n" + Utf8Header + Entry1 + "msgstr \"b\"\n", {{1, "a", "b", 6}}},
        PoTextRead{"DefaultDomain", "domain \"messages\"\n" + Utf8Header + Entry1 + "msgstr \"b\"\n", {{1, "a", "b", 6}}},
        PoTextRead{"TemplateCharset", headerIn("CHARSET") + Entry1 + "msgstr \"\"\n", {{1, "a", "", 5}}},
        PoTextRead{"Utf8SpelledOtherwise", headerIn("utf8") + Entry1 + "msgstr \"\xC3\xA4\"\n", {{1, "a", "\xE4", 5}}},
        PoTextRead{"NoHeader", Entry1 + "msgstr \"b\"\n", {{1, "a", "b", 1}}},
        PoTextRead{"ContextLooksLikeHeader", "msgctxt \"3\"\nmsgid \"\"\nmsgstr \"charset=ISO-8859-1\"\n", {{3, "", "charset=ISO-8859-1", 1}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PoFileTest, RefusesAMissingFile)
{
    // A file that cannot be opened is refused with TranslationError as well.
    EXPECT_THROW(readPo(dir.file("none.po"), false), TranslationError);
}

TEST(PoEntryLines, FindsTheFirstKeywordLineOfEachEntry)
{
    const std::string text = "# c\n"
                             "msgid \"\"\n"
                             "msgstr \"\"\n"
                             "\n"
                             "msgctxt \"1\"\n"
                             "msgid \"a\"\n"
                             "msgid_plural \"b\"\n"
                             "#~ msgid \"old\"\n"
                             "#| msgid \"previous\"\n"
                             "  msgid \"indented\"\n"
                             "\"msgid \\\"not a keyword\\\"\"\n"
                             "msgidx \"no\"\n";
    // Entries start at 2, the header msgid; at 5, whose msgid and msgid_plural on 6 and 7 belong
    // to it; and at 10, an indented msgid after that entry's msgid. Obsolete and previous lines, a
    // quoted string containing msgid, and msgidx are not keywords.
    EXPECT_EQ(poEntryLines(text), (std::vector<std::size_t>{2, 5, 10}));
}

} // namespace
} // namespace tavro::interchange

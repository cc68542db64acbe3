/*
 * Tests for exchanging translation units through CSV, where each unit is an id, a source, a target
 * and a line number. writeCsv emits a UTF-8 byte order mark, an ID/Source/Target header and CRLF
 * rows; it quotes a field only when needed and turns code page bytes into UTF-8. readCsv takes the
 * separator from the header and finds columns by trimmed, case-blind name. It records the line
 * each row starts on and refuses bad input with a TranslationError that carries the line, a fault
 * kind, its arguments and an English message.
 */
#include "interchange/Csv.h"
#include "interchange/TranslationError.h"

#include <gtest/gtest.h>

namespace tavro::interchange {
namespace {

const std::string Bom = "\xEF\xBB\xBF";

struct WriteCase
{
    const char *name;
    char separator;
    std::string source;
    std::string target;
    std::string row; // the row after "7<sep>", without its CRLF
};

class CsvWriteTest : public testing::TestWithParam<WriteCase>
{
};

TEST_P(CsvWriteTest, QuotesOnlyWhatNeedsIt)
{
    const WriteCase &c = GetParam();
    const std::string sep(1, c.separator);
    const std::string csv = writeCsv({{7, c.source, c.target, 0}}, c.separator);
    // The header and row must use the given separator, and the unit's line number is not written.
    EXPECT_EQ(csv, Bom + "ID" + sep + "Source" + sep + "Target\r\n7" + sep + c.row + "\r\n");
}

// A field is quoted only when it holds the separator in use, a quote, a CR or an LF, so "a,b"
// stays plain when ';' separates; quotes inside a field are doubled. Bytes 0x80, 0xE4 and 0xFF
// become their UTF-8 forms, 0x81 becomes U+0081, and a zero byte passes through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvWriteTest,
    testing::Values(
        WriteCase{"Plain", ',', "Hello", "Hallo", "Hello,Hallo"},
        WriteCase{"EmptyTarget", ',', "Hello", "", "Hello,"},
        WriteCase{"CommaQuoted", ',', "a,b", "c", "\"a,b\",c"},
        WriteCase{"SemicolonPlainWithComma", ';', "a,b", "c;d", "a,b;\"c;d\""},
        WriteCase{"CommaPlainWithSemicolon", ',', "a;b", "x", "a;b,x"},
        WriteCase{"QuotesDoubled", ',', "say \"hi\"", "\"", "\"say \"\"hi\"\"\",\"\"\"\""},
        WriteCase{"LineFeed", ',', "a\nb", "c", "\"a\nb\",c"},
        WriteCase{"CarriageReturn", ',', "a\rb", "c\r\n", "\"a\rb\",\"c\r\n\""},
        WriteCase{"SpacesKept", ',', " a ", "b ", " a ,b "},
        WriteCase{"CodePageToUtf8", ',', "\x80\x81\xE4\xFF", "\x9F", "\xE2\x82\xAC\xC2\x81\xC3\xA4\xC3\xBF,\xC5\xB8"},
        WriteCase{"ZeroByte", ',', std::string("a\0b", 3), "c", std::string("a\0b,c", 5)}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CsvWrite, WritesIdsInDecimalWithSign)
{
    const std::string csv = writeCsv({{-2147483647 - 1, "a", "", 0}, {0, "b", "", 0}, {99999999, "c", "d", 0}});
    // INT32_MIN is written with its sign and without padding.
    EXPECT_EQ(csv, Bom + "ID,Source,Target\r\n-2147483648,a,\r\n0,b,\r\n99999999,c,d\r\n");
}

struct ReadCase
{
    const char *name;
    std::string csv;
    std::vector<Unit> units;
};

class CsvReadTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(CsvReadTest, ReadsUnits)
{
    EXPECT_EQ(readCsv(GetParam().csv), GetParam().units);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvReadTest,
    testing::Values(
        ReadCase{"BomCrlf", Bom + "ID,Source,Target\r\n1,a,b\r\n2,c,d\r\n", {{1, "a", "b", 2}, {2, "c", "d", 3}}},
        ReadCase{"NoBomLf", "ID,Source,Target\n1,a,b\n", {{1, "a", "b", 2}}},
        ReadCase{"CrOnly", "ID,Source,Target\r1,a,b\r2,,c", {{1, "a", "b", 2}, {2, "", "c", 3}}},
        ReadCase{"NoFinalLineEnd", "ID,Source,Target\r\n1,a,b", {{1, "a", "b", 2}}},
        ReadCase{"Semicolons", "ID;Source;Target\r\n1;a,b;c\r\n", {{1, "a,b", "c", 2}}},
        ReadCase{"SeparatorFromHeaderOnly", "ID,Source,Target\r\n1,a;b,c\r\n", {{1, "a;b", "c", 2}}},
        ReadCase{"ColumnsInAnyOrderAndCase", "target,Notes,id\r\nX,note,5\r\n", {{5, "", "X", 2}}},
        ReadCase{"HeaderNamesTrimmed", " Id ; TARGET \r\n5;x\r\n", {{5, "", "x", 2}}},
        ReadCase{"ExtraColumnsIgnored", "Comment,ID,Source,Target,Status\r\n\"a,b\",3,s,t,done\r\n", {{3, "s", "t", 2}}},
        ReadCase{"QuotedFields", "ID,Source,Target\r\n\"4\",\"x \"\"y\"\"\",\"a,b\"\r\n", {{4, "x \"y\"", "a,b", 2}}},
        ReadCase{"EmbeddedLineBreaksCountLines", "ID,Source,Target\r\n1,\"a\r\nb\nc\",\"d\re\"\r\n2,x,y\r\n",
                 {{1, "a\r\nb\nc", "d\re", 2}, {2, "x", "y", 6}}},
        ReadCase{"EmptyQuotedField", "ID,Source,Target\r\n1,\"\",\"\"\r\n", {{1, "", "", 2}}},
        ReadCase{"BlankRowsSkipped", "ID,Source,Target\r\n\r\n1,a,b\r\n,,\r\n\r\n", {{1, "a", "b", 3}}},
        ReadCase{"TrailingEmptyFieldsAllowed", "ID,Source,Target\r\n1,a,b,,\r\n", {{1, "a", "b", 2}}},
        ReadCase{"IdWithBlanksAndSigns", "ID,Target\r\n  +7 ,a\r\n-2147483648,b\r\n2147483647,c\r\n007,d\r\n",
                 {{7, "", "a", 2}, {-2147483647 - 1, "", "b", 3}, {2147483647, "", "c", 4}, {7, "", "d", 5}}},
        ReadCase{"Utf8ToCodePage", "ID,Source,Target\r\n1,\xE2\x82\xAC,\xC2\x81\xC3\xA4\xC5\xB8\r\n", {{1, "\x80", "\x81\xE4\x9F", 2}}},
        ReadCase{"SourceOutsideCodePageMarked", "ID,Source,Target\r\n1,\xE4\xB8\xAD,x\r\n", {{1, "?", "x", 2}}},
        ReadCase{"BareQuoteInPlainField", "ID,Source,Target\r\n1,a\"b,c\r\n", {{1, "a\"b", "c", 2}}},
        ReadCase{"HeaderOnly", Bom + "ID,Source,Target\r\n", {}}),
    [](const auto &info) { return std::string(info.param.name); });

// ASCII text in a wider Unicode form: each letter padded with zeros to width bytes.
std::string wide(std::string_view ascii, std::size_t width, bool bigEndian)
{
    // Builds UTF-16 and UTF-32 files that readCsv must recognize and refuse.
    std::string out;
    for (const char c : ascii) {
        std::string unit(width, '\0');
        // Little-endian puts the ASCII byte first and big-endian puts it last, as those encodings
        // store code units below 0x80.
        unit[bigEndian ? width - 1 : 0] = c;
        out += unit;
    }
    return out;
}

struct RefusalCase
{
    const char *name;
    std::string csv;
    std::size_t line;
    std::string reason; // a part of the message
};

class CsvRefusalTest : public testing::TestWithParam<RefusalCase>
{
};

TEST_P(CsvRefusalTest, NamesTheLine)
{
    const RefusalCase &c = GetParam();
    try {
        readCsv(c.csv);
        FAIL() << "not refused";
    } catch (const TranslationError &e) {
        EXPECT_EQ(e.line(), c.line);
        EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, CsvRefusalTest,
    testing::Values(
        RefusalCase{"Empty", "", 0, "empty"},
        RefusalCase{"OnlyBom", Bom, 0, "empty"},
        RefusalCase{"NoIdColumn", "Source,Target\r\na,b\r\n", 1, "no ID column"},
        RefusalCase{"NoTargetColumn", "ID;Source\r\n1;a\r\n", 1, "no Target column"},
        RefusalCase{"TwoTargetColumns", "ID,Target,target\r\n1,a,b\r\n", 1, "two Target columns"},
        RefusalCase{"UnclosedQuote", "ID,Source,Target\r\n1,a,b\r\n2,\"open\r\n3,c,d\r\n", 3, "not closed"},
        RefusalCase{"TextAfterQuote", "ID,Source,Target\r\n1,\"a\"b,c\r\n", 2, "quoted field"},
        RefusalCase{"TooFewFields", "ID,Source,Target\r\n1,a\r\n", 2, "2 fields"},
        RefusalCase{"TooManyFields", "ID,Source,Target\r\n1,a,Hallo, Welt\r\n", 2, "4 fields"},
        RefusalCase{"IdNotNumber", "ID,Source,Target\r\n1,a,b\r\nx1,a,b\r\n", 3, "\"x1\" is not a whole number"},
        RefusalCase{"IdFraction", "ID,Target\r\n5.0,b\r\n", 2, "not a whole number"},
        RefusalCase{"IdEmpty", "ID,Target\r\n,b\r\n", 2, "ID is empty"},
        RefusalCase{"IdTooLarge", "ID,Target\r\n2147483648,b\r\n", 2, "not a whole number"},
        RefusalCase{"IdDigitsThenLetter", "ID,Target\r\n12345678a,b\r\n", 2, "not a whole number"},
        RefusalCase{"IdZeroBytes", std::string("ID,Target\r\n\0\0\0\0\0\0\0\0" "1,b\r\n", 24), 2, "not a whole number"},
        RefusalCase{"IdTooSmall", "ID,Target\r\n-2147483649,b\r\n", 2, "not a whole number"},
        RefusalCase{"IdLongDigits", "ID,Target\r\n99999999999999999999999,b\r\n", 2, "not a whole number"},
        RefusalCase{"TargetOutsideCodePage", "ID,Target\r\n1,a\r\n2,\xE4\xB8\xAD\r\n", 3, "U+4E2D"},
        RefusalCase{"TargetNotUtf8", "ID,Target\r\n1,\xE4\r\n", 2, "not valid UTF-8"},
        RefusalCase{"LineAfterMultiLineRow", "ID,Target\r\n1,\"a\nb\"\r\n2,\xF0\x9F\x98\x80\r\n", 4, "U+1F600"},
        // Other Unicode forms are named, by their mark or by the zero bytes beside ASCII.
        RefusalCase{"Utf16WithMark", "\xFF\xFE" + wide("ID,Target\r\n1,a\r\n", 2, false), 0,
                    "the file is in UTF-16 (little-endian, with a byte order mark), not UTF-8; save it as UTF-8"},
        RefusalCase{"Utf16BigEndianWithMark", "\xFE\xFF" + wide("ID,Target\r\n", 2, true), 0, "UTF-16 (big-endian, with"},
        RefusalCase{"Utf16WithoutMark", wide("ID;Target\r\n1;a\r\n", 2, false), 0, "UTF-16 (little-endian), not UTF-8"},
        RefusalCase{"Utf16BigEndianWithoutMark", wide("ID,Target\r\n", 2, true), 0, "UTF-16 (big-endian), not UTF-8"},
        RefusalCase{"Utf32WithMark", std::string("\xFF\xFE\0\0", 4) + wide("ID,Target\r\n", 4, false), 0, "UTF-32 (little-endian, with"},
        RefusalCase{"Utf32BigEndianWithMark", std::string("\0\0\xFE\xFF", 4) + wide("ID,Target\r\n", 4, true), 0, "UTF-32 (big-endian, with"},
        RefusalCase{"Utf32WithoutMark", wide("ID,Target\r\n", 4, false), 0, "UTF-32 (little-endian), not UTF-8"},
        RefusalCase{"Utf32BigEndianWithoutMark", wide("ID,Target\r\n", 4, true), 0, "UTF-32 (big-endian), not UTF-8"},
        RefusalCase{"ZeroBytes", std::string(64, '\0'), 0, "begins with a zero byte"}),
    [](const auto &info) { return std::string(info.param.name); });

struct FaultCase
{
    const char *name;
    std::string csv;
    TranslationFault fault;
    std::vector<std::string> arguments;
    std::string english; // what(), as tavro-def prints it
};

class CsvFaultTest : public testing::TestWithParam<FaultCase>
{
};

// The editor words a refusal from its kind and arguments; tavro-def prints what().
TEST_P(CsvFaultTest, CarriesItsKindAndArguments)
{
    const FaultCase &c = GetParam();
    try {
        readCsv(c.csv);
        FAIL() << "not refused";
    } catch (const TranslationError &e) {
        // The arguments are strings already formatted for display, such as the U+ code point and
        // the character's UTF-8 bytes.
        EXPECT_EQ(e.fault(), c.fault);
        EXPECT_EQ(e.arguments(), c.arguments);
        EXPECT_EQ(std::string(e.what()), c.english);
    }
}

// Control bytes in a shown id become \x escapes, so a tab appears as \x09 in both the argument and
// the message.
INSTANTIATE_TEST_SUITE_P(
    Table, CsvFaultTest,
    testing::Values(
        FaultCase{"Empty", "", TranslationFault::EmptyFile, {},
                  "the file is empty; it needs a header row with ID and Target columns"},
        FaultCase{"TwoIdColumns", "ID,id,Target\r\n", TranslationFault::DuplicateColumn, {"ID"},
                  "the header row has two ID columns"},
        FaultCase{"FieldCount", "ID,Source,Target\r\n1,a\r\n", TranslationFault::FieldCount, {"2", "3"},
                  "the row has 2 fields, the header row 3"},
        FaultCase{"IdShownWithControlBytes", "ID,Target\r\n\"1\t2\",b\r\n", TranslationFault::IdNotWholeNumber,
                  {"1\\x092"}, "the ID \"1\\x092\" is not a whole number from -2147483648 to 2147483647"},
        FaultCase{"UnfitCharacter", "ID,Target\r\n2,\xF0\x9F\x8F\x81\r\n", TranslationFault::UnfitCharacter,
                  {"target", "U+1F3C1", "\xF0\x9F\x8F\x81"},
                  "the target holds U+1F3C1 (\xF0\x9F\x8F\x81), which Windows-1252 cannot hold"},
        FaultCase{"QuoteNotClosed", "ID,Target\r\n1,\"a\r\n", TranslationFault::QuoteNotClosed, {},
                  "a quoted field is not closed"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(CsvRoundTrip, WriterOutputReadsBack)
{
    // Every byte but zero, in the source and in the target, must survive the trip to UTF-8 and
    // back.
    std::string every;
    for (int b = 1; b < 256; ++b)
        every += static_cast<char>(b);
    const std::vector<Unit> units = {{-5, every, "", 2}, {0, "", every, 3}, {9, "\"q\"", "x,y;z\r\n", 4}};
    for (const char separator : {',', ';'}) {
        // Both separators are tried, since the reader must take from the header the one the writer
        // used.
        const std::vector<Unit> read = readCsv(writeCsv(units, separator));
        ASSERT_EQ(read.size(), units.size());
        // Only id, source and target are compared; the line numbers come from the reader's own
        // count.
        for (std::size_t i = 0; i < units.size(); ++i) {
            EXPECT_EQ(read[i].id, units[i].id);
            EXPECT_EQ(read[i].source, units[i].source);
            EXPECT_EQ(read[i].target, units[i].target);
        }
    }
}

} // namespace
} // namespace tavro::interchange

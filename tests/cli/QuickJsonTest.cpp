// The quick reading of import's JSON: it takes what dump writes, gives the same document as
// the full reader, and leaves anything unusual to it; and the conversion of texts' runs, with
// and without vector instructions, in place and into other memory.
#include "cli/JsonDocumentReader.h"
#include "cli/JsonDocumentWriter.h"
#include "cli/LatinRun.h"
#include "cli/QuickJsonDocument.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using tavro::cli::documentFromJson;
using tavro::cli::quickDocumentFromJson;
using tavro::formats::Document;
using tavro::formats::FileKind;

// Appends piece to itself the given number of times, so a count of zero or less gives an empty
// string; repeated("ab", 3) is "ababab".
std::string repeated(const std::string &piece, int times)
{
    std::string result;
    for (int i = 0; i < times; ++i)
        result += piece;
    return result;
}

// Entries whose texts put a two-byte character at every place of a 64-byte block.
std::string shiftedEntries()
{
    std::string entries;
    // The text of entry n (ids 0 to 69) begins with n plain 'a' bytes, so its 20 five-byte groups
    // start at text offset n; for example, shift 3 gives "aaa" followed by the groups. Every entry
    // but the first is preceded by a comma.
    for (int shift = 0; shift < 70; ++shift)
        entries += std::string(shift ? "," : "") + R"({"id":)" + std::to_string(shift) + R"(,"text":")"
                   + std::string(static_cast<std::size_t>(shift), 'a') + repeated("\xC3\xA9x\xC2\xA0", 20) + "\"}";
    return entries;
}

// Builds a text document whose entry 1 holds bytes 0 through 255 once, entry 2 holds them three
// times (768 bytes) and entry 3 is empty, and returns what the writer makes of it; the readers
// then see every byte value exactly as the writer encodes it.
std::string dumpOfEveryByte()
{
    std::string every;
    for (int b = 0; b < 256; ++b)
        every += static_cast<char>(b);
    return tavro::cli::documentToJson(Document(FileKind::Text, {{1, every}, {2, every + every + every}, {3, ""}}));
}

// One row of the reader table; name also becomes the test's name through the generator lambda that
// closes the instantiation.
struct AgreementCase
{
    const char *name;
    std::string json;
    bool taken; // whether the quick reader takes it
};

// Lets gtest show only the case name when it reports a parameter, rather than the whole JSON.
void PrintTo(const AgreementCase &c, std::ostream *os)
{
    *os << c.name;
}

class QuickReader : public testing::TestWithParam<AgreementCase>
{
};

// The full reader takes every one of these; the quick one takes the usual ones, and then
// gives the same document.
TEST_P(QuickReader, AgreesWithTheFullReader)
{
    const AgreementCase &c = GetParam();
    // The full reader runs on every row first, since each row must be one it accepts.
    const Document full = documentFromJson(c.json);
    const std::optional<Document> quick = quickDocumentFromJson(c.json);
    // The quick reader must answer exactly when taken says so; a refusal is not a failure, only a
    // hand-over to the full reader.
    ASSERT_EQ(quick.has_value(), c.taken);
    if (quick) {
        EXPECT_EQ(quick->kind, full.kind);
        EXPECT_EQ(quick->entries(), full.entries());
    }
}

// The opening of a text document with its entries array left open; rows append entries and close
// it with "]}".
const std::string Text = R"({"kind":"text","entries":[)";

// Taken rows are writer-like input with reordered keys, white space, escapes and multi-byte
// characters. Refused rows hold a raw U+0081, escapes inside keys or the kind, ids or strides with
// a fraction or exponent, or a leading byte order mark.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickReader,
    testing::Values(
        AgreementCase{"dump_of_every_byte", dumpOfEveryByte(), true},
        AgreementCase{"two_byte_characters_at_every_place", Text + shiftedEntries() + "]}", true},
        AgreementCase{"keys_in_any_order_and_white_space",
                      " \r\n\t{\"entries\" : [ {\"text\" : \"x\" , \"id\" : -2147483648 } ] ,\"kind\":\"text\"}\n", true},
        AgreementCase{"car_with_stride", R"({"kind":"carindex","stride":164,"entries":[{"text":"A\u0000B"}]})", true},
        AgreementCase{"car_without_entries", R"({"kind":"carcyclopedia","entries":[]})", true},
        AgreementCase{"three_byte_and_other_two_byte_characters",
                      Text + "{\"id\":1,\"text\":\"\xE2\x82\xAC \xE2\x80\x99 \xC5\xA0\xC5\xB8\xC6\x92 \xC3\xBF\"}]}", true},
        AgreementCase{"every_escape", Text + R"({"id":1,"text":"\"\\\/\b\f\n\r\t\u00e9\u20AC\u0081"}]})", true},
        AgreementCase{"raw_u0081", Text + "{\"id\":1,\"text\":\"\xC2\x81\"}]}", false},
        AgreementCase{"escaped_key", R"({"k\u0069nd":"text","entries":[{"id":1,"text":"x"}]})", false},
        AgreementCase{"escaped_kind", R"({"kind":"t\u0065xt","entries":[{"id":1,"text":"x"}]})", false},
        AgreementCase{"id_with_fraction", Text + R"({"id":1.0,"text":"x"}]})", false},
        AgreementCase{"id_with_exponent", Text + R"({"id":1e2,"text":"x"}]})", false},
        AgreementCase{"stride_with_fraction", R"({"kind":"carindex","stride":164.0,"entries":[{"text":"x"}]})", false},
        AgreementCase{"byte_order_mark", "\xEF\xBB\xBF" + Text + R"({"id":1,"text":"x"}]})", false}),
    [](const testing::TestParamInfo<AgreementCase> &info) { return std::string(info.param.name); });

TEST(QuickReader, LargestTextDatabase)
{
    std::string entries;
    for (int i = 0; i < 9999; ++i)
        entries += std::string(i ? "," : "") + R"({"id":)" + std::to_string(i) + R"(,"text":"t\u00e9"})";
    const std::optional<Document> quick = quickDocumentFromJson(Text + entries + "]}");
    ASSERT_TRUE(quick);
    ASSERT_EQ(quick->size(), 9999u);
    EXPECT_EQ(quick->id(9998), 9998);
    EXPECT_EQ(quick->text(9998), "t\xE9");
    // One entry more, which also repeats id 1, makes the quick reader refuse the whole document.
    EXPECT_FALSE(quickDocumentFromJson(Text + entries + R"(,{"id":1,"text":""}]})"));
}

struct FileCase
{
    const char *name;
    std::string bytes; // the file's content
    bool taken;
};

void PrintTo(const FileCase &c, std::ostream *os)
{
    *os << c.name;
}

class QuickFileReader : public testing::TestWithParam<FileCase>
{
};

// A file is read as its content is: whole, when it may be a dump at all.
TEST_P(QuickFileReader, TakesWhatTheContentGives)
{
    const FileCase &c = GetParam();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("tavro-quick-" + std::string(c.name) + ".json");
    {
        // The inner scope closes the stream, so every byte is on disk before the quick reader
        // opens the file.
        std::ofstream out(path, std::ios::binary);
        out << c.bytes;
    }
    // The content's byte count is passed as the file's size.
    const std::optional<Document> quick = tavro::cli::quickDocumentFromJsonFile(path, c.bytes.size());
    // The file is removed before any assertion, because a failed ASSERT returns early.
    std::filesystem::remove(path);
    ASSERT_EQ(quick.has_value(), c.taken);
    if (quick) {
        EXPECT_EQ(quick->entries(), documentFromJson(c.bytes).entries());
    }
}

// Only the plain dump is taken; zero bytes before, inside or after it, or an enclosing array, make
// the quick reader refuse.
INSTANTIATE_TEST_SUITE_P(
    Table, QuickFileReader,
    testing::Values(
        FileCase{"dump", dumpOfEveryByte(), true},
        FileCase{"zeros_first", std::string(8192, '\0') + dumpOfEveryByte(), false},
        FileCase{"zero_after_the_start", "{" + std::string(100, '\0') + "}", false},
        FileCase{"not_an_object", "[" + dumpOfEveryByte() + "]", false},
        FileCase{"zero_at_the_end", dumpOfEveryByte() + std::string(1, '\0'), false}),
    [](const testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

struct RunCase
{
    const char *name;
    std::string raw;      // a run's raw bytes
    std::string bytes;    // what it becomes
    // The offset into raw where reading ended; in fault rows this is the only outcome checked
    // besides the flag, since bytes is then ignored.
    std::size_t stopsAt;  // where the conversion stops
    bool fault;
};

void PrintTo(const RunCase &c, std::ostream *os)
{
    *os << c.name;
}

class LatinRuns : public testing::TestWithParam<RunCase>
{
};

struct Converted
{
    std::string bytes;
    std::size_t stoppedAt;
    bool fault;
};

// Runs one converter over raw and reports what it wrote, how far it read and whether it faulted.
template <typename Convert>
Converted convert(const std::string &raw, bool inPlace, Convert convertRun)
{
    std::string input = raw + '"'; // the byte at the end is read
    // Room for raw.size() bytes is enough, because no expected result in the table is longer than
    // its raw run.
    std::string output(raw.size(), '\0');
    auto *from = reinterpret_cast<const unsigned char *>(input.data());
    // In place, the converter writes over the input it is still reading.
    auto *to = reinterpret_cast<unsigned char *>(inPlace ? input.data() : output.data());
    tavro::cli::LatinRun run{from, to};
    // The end pointer excludes the appended quote, so the quote can only be looked at, never
    // converted.
    convertRun(run, from + raw.size());
    // Written bytes run from to up to run.out; the stop offset is run.at measured from the start
    // of the input.
    return {std::string(reinterpret_cast<const char *>(to), static_cast<std::size_t>(run.out - to)),
            static_cast<std::size_t>(run.at - from), run.fault};
}

TEST_P(LatinRuns, ConvertedAlike)
{
    const RunCase &c = GetParam();
    // Each row runs four ways, into other memory or in place and with the vector or bytewise
    // converter, and all four must agree with the row.
    for (const bool inPlace : {false, true}) {
        for (const bool bytewise : {false, true}) {
            const Converted got = bytewise ? convert(c.raw, inPlace, tavro::cli::convertLatinRunBytewise)
                                           : convert(c.raw, inPlace, tavro::cli::convertLatinRun);
            SCOPED_TRACE(std::string(inPlace ? "in place" : "elsewhere") + (bytewise ? ", bytewise" : ""));
            EXPECT_EQ(got.stoppedAt, c.stopsAt);
            EXPECT_EQ(got.fault, c.fault);
            if (!c.fault) {
                EXPECT_EQ(got.bytes, c.bytes);
            }
        }
    }
}

// Example: the "latin" row turns the six bytes C2 A0 C3 A9 C3 BF into A0 E9 FF and stops at 6.
// "stops_at_other_escapes" stops at 2, before the backslash of \n, and has written "ab".
// "many_backslashes" reads 70 backslashes as 35 escaped pairs, giving 35 backslashes.
INSTANTIATE_TEST_SUITE_P(
    Table, LatinRuns,
    testing::Values(
        RunCase{"empty", "", "", 0, false},
        RunCase{"ascii", "Hello, \"world\"/~\x7F", "Hello, \"world\"/~\x7F", 17, false},
        RunCase{"latin", "\xC2\xA0\xC3\xA9\xC3\xBF", "\xA0\xE9\xFF", 6, false},
        RunCase{"stops_at_other_escapes", "ab\\nc", "ab", 2, false},
        RunCase{"quote_backslash_and_slash_escapes", "a\\\"b\\\\c\\/d", "a\"b\\c/d", 10, false},
        RunCase{"escaped_backslash_before_n", "\\\\n", "\\n", 3, false},
        RunCase{"escaped_backslash_then_escaped_quote", "\\\\\\\"", "\\\"", 4, false},
        RunCase{"backslash_before_the_end", "ab\\", "ab", 2, false},
        RunCase{"many_backslashes", std::string(70, '\\'), std::string(35, '\\'), 70, false},
        RunCase{"escape_in_the_last_place_of_a_block", std::string(63, 'a') + "\\\"z",
                std::string(63, 'a') + "\"z", 66, false},
        RunCase{"lead_before_an_escape", "a\xC3\\\"", "", 4, true},
        RunCase{"stops_at_control", "ab\x1F", "ab", 2, false},
        RunCase{"stops_at_three_byte_lead", "a\xE2\x82\xAC", "a", 1, false},
        RunCase{"stops_at_other_two_byte_lead", "a\xC5\xA0", "a", 1, false},
        RunCase{"stops_at_overlong_lead", "a\xC0\xAF", "a", 1, false},
        RunCase{"form_of_u0081", "a\xC2\x81", "", 3, true},
        RunCase{"lead_at_the_end", "a\xC3", "", 2, true},
        RunCase{"lead_before_a_backslash", "a\xC3\\n", "", 2, true},
        RunCase{"lone_continuation", "a\xA9", "", 2, true},
        RunCase{"continuation_first", "\xA9", "", 1, true},
        RunCase{"two_leads", "\xC3\xC3\xA9", "", 3, true},
        RunCase{"lead_in_the_last_place_of_a_block", std::string(63, 'a') + "\xC3\xA9z",
                std::string(63, 'a') + "\xE9z", 66, false},
        RunCase{"lead_after_a_block", std::string(64, 'a') + "\xC3\xA9", std::string(64, 'a') + "\xE9", 66, false},
        RunCase{"long_mixed_run", repeated("ab\xC3\xA4\xC2\xBF", 50) + "\\", repeated("ab\xE4\xBF", 50), 300, false},
        RunCase{"fault_late_in_a_long_run", std::string(200, 'a') + "\xA9" + std::string(10, 'b'), "", 211, true}),
    [](const testing::TestParamInfo<RunCase> &info) { return std::string(info.param.name); });

} // namespace

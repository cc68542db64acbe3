// The JSON reading of import: strict RFC 8259 parsing with the place of each fault, the
// size limit on any input, endless streams included, and the shape checks that do not
// depend on the order of the keys.
#include "cli/ImportError.h"
#include "cli/JsonDocumentReader.h"
#include "cli/QuickJsonDocument.h"

#include <gtest/gtest.h>

#include <istream>
#include <streambuf>
#include <string>

namespace {

using tavro::cli::documentFromJson;
using tavro::cli::ImportError;
using tavro::formats::Document;
using tavro::formats::FileKind;

// The message documentFromJson refuses the input with; empty when it takes it.
std::string refusal(const std::string &json, std::uint64_t limit = tavro::cli::MaxJsonBytes)
{
    // Only ImportError is caught, so any other exception fails the test rather than counting as a
    // refusal.
    try {
        documentFromJson(json, limit);
    } catch (const ImportError &e) {
        return e.what();
    }
    return {};
}

// A string literal's bytes, NUL bytes inside it included.
template <std::size_t N>
std::string bytes(const char (&literal)[N])
{
    // N - 1 drops the literal's closing NUL but keeps NULs written inside it.
    return std::string(literal, N - 1);
}

std::string textDocument(const std::string &entries)
{
    // Wraps entries in a text-kind document.
    return R"({"kind":"text","entries":[)" + entries + "]}";
}

struct StrictCase
{
    const char *name;
    std::string json;
    // line and column count from 1.
    int line;
    int column;
    const char *reason; // a fragment of the reason
};

// Test output names a case by its name.
void PrintTo(const StrictCase &c, std::ostream *os)
{
    *os << c.name;
}

class StrictJson : public testing::TestWithParam<StrictCase>
{
};

TEST_P(StrictJson, RefusedWithLineAndColumn)
{
    const StrictCase &c = GetParam();
    const std::string message = refusal(c.json);
    // The message must begin with this place prefix, contain the reason fragment and fit on one
    // line.
    const std::string place = "not valid JSON at line " + std::to_string(c.line) + ", column "
                              + std::to_string(c.column) + ": ";
    EXPECT_TRUE(message.starts_with(place)) << message;
    EXPECT_NE(message.find(c.reason), std::string::npos) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// What the full reader refuses, the quick one never takes.
TEST_P(StrictJson, NotTakenByTheQuickReader)
{
    // Its result converting to false means the quick reader declined the input.
    EXPECT_FALSE(tavro::cli::quickDocumentFromJson(GetParam().json));
}

// {"kind":"text","entries":[  is 27 characters; an entry on line 2 starts in column 1.
const std::string Head = "{\"kind\":\"text\",\"entries\":[\n";

INSTANTIATE_TEST_SUITE_P(
    Table, StrictJson,
    testing::Values(
        StrictCase{"escape_x", Head + R"({"id":1,"text":"a\x41"}]})", 2, 19, "forbidden character after backslash"},
        StrictCase{"escape_E", Head + R"({"id":1,"text":"\E"}]})", 2, 18, "forbidden character after backslash"},
        StrictCase{"escape_single_quote", Head + R"({"id":1,"text":"\'"}]})", 2, 18, "forbidden character after backslash"},
        StrictCase{"short_u_escape", Head + R"({"id":1,"text":"\u12"}]})", 2, 21, "\\u' must be followed by 4 hex digits"},
        StrictCase{"raw_line_feed", Head + "{\"id\":1,\"text\":\"a\nb\"}]}", 2, 18, "control character U+000A"},
        StrictCase{"raw_tab", Head + "{\"id\":1,\"text\":\"a\tb\"}]}", 2, 18, "control character U+0009"},
        StrictCase{"raw_0x01", Head + "{\"id\":1,\"text\":\"\x01\"}]}", 2, 17, "control character U+0001"},
        StrictCase{"raw_nul", Head + bytes("{\"id\":1,\"text\":\"\0\"}]}"), 2, 17, "NUL byte"},
        StrictCase{"nul_after_the_document", Head + bytes("{\"id\":1,\"text\":\"x\"}]}\0"), 2, 22, "NUL byte"},
        StrictCase{"nul_then_garbage", Head + bytes("{\"id\":1,\"text\":\"x\"}]} \0}"), 2, 23, "NUL byte"},
        StrictCase{"lone_high_surrogate", Head + R"({"id":1,"text":"\ud800"}]})", 2, 23, "surrogate"},
        StrictCase{"lone_low_surrogate", Head + R"({"id":1,"text":"\udc00"}]})", 2, 22, "surrogate"},
        StrictCase{"invalid_utf8", Head + "{\"id\":1,\"text\":\"\xFF\"}]}", 2, 17, "ill-formed UTF-8"},
        StrictCase{"truncated_utf8", Head + "{\"id\":1,\"text\":\"\xC3\"}]}", 2, 18, "ill-formed UTF-8"},
        StrictCase{"overlong_utf8", Head + "{\"id\":1,\"text\":\"\xC0\xAF\"}]}", 2, 17, "ill-formed UTF-8"},
        StrictCase{"trailing_brace", Head + R"({"id":1,"text":"x"}]}})", 2, 22, "expected end of input"},
        StrictCase{"trailing_word", Head + "{\"id\":1,\"text\":\"x\"}]}\n\n  x", 4, 3, "invalid literal"},
        StrictCase{"second_document", Head + R"({"id":1,"text":"x"}]}{})", 2, 22, "expected end of input"},
        StrictCase{"trailing_comma_in_array", Head + R"({"id":1,"text":"x"},]})", 2, 21, "unexpected ']'"},
        StrictCase{"trailing_comma_in_object", Head + R"({"id":1,"text":"x",}]})", 2, 20, "unexpected '}'"},
        StrictCase{"single_quotes", Head + R"({'id':1,"text":"x"}]})", 2, 2, "invalid literal"},
        StrictCase{"comment", Head + "/* c */{\"id\":1,\"text\":\"x\"}]}", 2, 1, "invalid literal"},
        StrictCase{"leading_zero", Head + R"({"id":01,"text":"x"}]})", 2, 8, "unexpected number literal"},
        StrictCase{"plus_sign", Head + R"({"id":+1,"text":"x"}]})", 2, 7, "invalid literal"},
        StrictCase{"bare_fraction", Head + R"({"id":.5,"text":"x"}]})", 2, 7, "invalid literal"},
        StrictCase{"nan", Head + R"({"id":NaN,"text":"x"}]})", 2, 7, "invalid literal"},
        StrictCase{"number_overflow", Head + R"({"id":1e400,"text":"x"}]})", 2, 11, "number overflow"},
        StrictCase{"unterminated_string", Head + R"({"id":1,"text":"abc)", 2, 20, "missing closing quote"},
        StrictCase{"cut_document", "{\"kind\":\"text\",\n\"entries\":[", 2, 12, "unexpected end of input"},
        StrictCase{"empty_input", "", 1, 1, "unexpected end of input"},
        StrictCase{"only_whitespace", " \n\t", 2, 2, "unexpected end of input"},
        StrictCase{"nul_bytes", std::string(16, '\0'), 1, 1, "NUL byte"},
        // Columns count characters, not bytes: ÿ and € are one column each.
        StrictCase{"column_in_characters", "{\"kind\":\"\xC3\xBF\xE2\x82\xAC\\q\"}", 1, 13, "forbidden character after backslash"},
        // Places past the reader's first chunk of 64 KiB.
        StrictCase{"far_line", std::string(70000, '\n') + "{]", 70001, 2, "unexpected ']'"},
        StrictCase{"far_column", "\n" + std::string(70000, ' ') + "\xC3\xA4 {", 2, 70001, "invalid literal"}),
    [](const testing::TestParamInfo<StrictCase> &info) { return std::string(info.param.name); });

TEST(JsonImport, ValidDocumentsInAnyKeyOrder)
{
    const Document text = documentFromJson(
        std::string(R"({"entries":[{"text":"\u20ac\u0081\n","id":-2147483648},{"id":2147483647,"text":""}],"kind":"text"})"));
    EXPECT_EQ(text.kind, FileKind::Text);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text.id(0), INT32_MIN);
    EXPECT_EQ(text.text(0), "\x80\x81\n");
    EXPECT_EQ(text.id(1), INT32_MAX);
    EXPECT_EQ(text.text(1), "");

    const Document car = documentFromJson(
        std::string(" \r\n\t{\"entries\":[{\"text\":\"A\\u0000B\"}],\"stride\":164,\"kind\":\"carindex\"}\n"));
    EXPECT_EQ(car.kind, FileKind::CarIndex);
    ASSERT_EQ(car.size(), 1u);
    // The explicit length of 3 keeps the NUL in the comparison.
    EXPECT_EQ(car.text(0), std::string_view("A\0B", 3));
}

struct ShapeCase
{
    const char *name;
    std::string json;
    const char *message; // the whole message
};

// Test output names a case by its name.
void PrintTo(const ShapeCase &c, std::ostream *os)
{
    *os << c.name;
}

class Shape : public testing::TestWithParam<ShapeCase>
{
};

TEST_P(Shape, Refused)
{
    // The whole message must match, not just a fragment.
    EXPECT_EQ(refusal(GetParam().json), GetParam().message);
}

TEST_P(Shape, NotTakenByTheQuickReader)
{
    EXPECT_FALSE(tavro::cli::quickDocumentFromJson(GetParam().json));
}

// Shape faults are judged against the kind after the whole document is read: in
// kind_after_a_car_entry_with_id, kind comes last, yet entry 1's id is refused as unknown. Within
// entries, the first faulty entry is reported, and a missing id is reported before a bad text.
INSTANTIATE_TEST_SUITE_P(
    Table, Shape,
    testing::Values(
        ShapeCase{"kind_twice", R"({"kind":"text","kind":"text","entries":[{"id":1,"text":"x"}]})",
                  "the JSON document has \"kind\" twice"},
        ShapeCase{"entries_twice", R"({"kind":"text","entries":[],"entries":[{"id":1,"text":"x"}]})",
                  "the JSON document has \"entries\" twice"},
        ShapeCase{"text_twice", textDocument(R"({"id":1,"text":"x","text":"y"})"),
                  "entries[0] has \"text\" twice"},
        ShapeCase{"kind_after_a_car_entry_with_id", R"({"entries":[{"text":"x"},{"id":1,"text":"y"}],"kind":"carindex"})",
                  "entries[1] has an unknown key \"id\""},
        ShapeCase{"id_missing_before_a_bad_text", textDocument(R"({"id":1,"text":"x"},{"text":"\u0100"})"),
                  "entries[1] has no \"id\""},
        ShapeCase{"first_fault_by_entry", textDocument(R"({"id":1,"text":"\u0100"},{"id":1.5,"text":"x"})"),
                  "entries[0]: character 1 of the text, U+0100, cannot be written in Windows-1252"},
        ShapeCase{"nested_values_skipped", R"({"kind":"text","x":{"a":[1,{"b":[]}]},"entries":[{"id":1,"text":"x"}]})",
                  "the JSON document has an unknown key \"x\""},
        ShapeCase{"stride_before_unknown_key_on_text", R"({"stride":1,"kind":"text","zz":1,"entries":[{"id":1,"text":"x"}]})",
                  "the JSON document has an unknown key \"stride\""},
        ShapeCase{"car_stride_not_integer", R"({"kind":"carcyclopedia","stride":200.5,"entries":[{"text":"x"}]})",
                  "stride 200.5 is not an integer"},
        ShapeCase{"car_more_than_99", R"({"kind":"carindex","entries":[)" + [] {
            // Builds 100 entries, one more than a car file can hold.
            std::string entries;
            for (int i = 0; i < 100; ++i)
                entries += std::string(i ? "," : "") + R"({"text":"c"})";
            return entries;
        }() + "]}", "a car file holds 1 to 99 car records, the document has 100 entries"},
        ShapeCase{"kind_unprintable", "{\"kind\":\"te\\u0007xt\",\"entries\":[]}",
                  "unknown kind \"te\\x07xt\" (expected text, carindex or carcyclopedia)"}),
    [](const testing::TestParamInfo<ShapeCase> &info) { return std::string(info.param.name); });

TEST(JsonImport, SyntaxFaultBeforeShapeFault)
{
    // The shape is wrong early, the JSON late: the JSON is what is reported.
    const std::string message = refusal(R"({"kind":"nothing","entries":[]} x)");
    // In {"kind":"nothing","entries":[]} x, the closing brace is column 31 and the x is column 33.
    EXPECT_TRUE(message.starts_with("not valid JSON at line 1, column 33: ")) << message;
}

// An input that never ends: the same bytes over and over.
class EndlessInput : public std::streambuf
{
public:
    // A stream buffer that never reports end of input: it hands out the prefix once, if there is
    // one, and then blocks of 4096 repeated bytes forever.
    explicit EndlessInput(std::string prefix, char repeated) : m_prefix(std::move(prefix)), m_repeated(repeated) {}

protected:
    int_type underflow() override
    {
        // An empty prefix is skipped, because underflow must return the first byte of a buffer
        // that is not empty.
        if (!m_prefixGiven && !m_prefix.empty()) {
            m_prefixGiven = true;
            m_buffer = m_prefix;
        } else {
            m_buffer.assign(4096, m_repeated);
        }
        // The get area is reset over m_buffer at each call, which reuses the string once the
        // reader has consumed the previous block.
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + m_buffer.size());
        // Returns the first byte without moving past it, as underflow requires.
        return traits_type::to_int_type(m_buffer[0]);
    }

private:
    std::string m_prefix;
    char m_repeated;
    bool m_prefixGiven = false;
    std::string m_buffer;
};

struct EndlessCase
{
    const char *name;
    std::string prefix;
    char repeated;
    const char *message;
};

// Test output names a case by its name.
void PrintTo(const EndlessCase &c, std::ostream *os)
{
    *os << c.name;
}

class Endless : public testing::TestWithParam<EndlessCase>
{
};

TEST_P(Endless, RefusedAtTheLimit)
{
    EndlessInput buffer(GetParam().prefix, GetParam().repeated);
    std::istream in(&buffer);
    try {
        // 1 << 20 is 1048576, the figure in the expected messages.
        documentFromJson(in, 1 << 20);
        FAIL() << "an endless input was taken";
    } catch (const ImportError &e) {
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// The repeated '[' is refused by the size limit like the others, not by a nesting fault. A NUL
// byte is refused as soon as it is read, before the limit is reached.
INSTANTIATE_TEST_SUITE_P(
    Table, Endless,
    testing::Values(
        EndlessCase{"whitespace", "", ' ', "longer than 1048576 bytes, more than the dump of any definition file"},
        EndlessCase{"after_a_document", textDocument(R"({"id":1,"text":"x"})"), '\n',
                    "longer than 1048576 bytes, more than the dump of any definition file"},
        EndlessCase{"one_text", Head + R"({"id":1,"text":")", 'a',
                    "longer than 1048576 bytes, more than the dump of any definition file"},
        EndlessCase{"nesting", "", '[', "longer than 1048576 bytes, more than the dump of any definition file"},
        // Zero bytes are no JSON: refused at once, whatever follows.
        EndlessCase{"zero_bytes", "", '\0',
                    "not valid JSON at line 1, column 1: a NUL byte (U+0000), which stands nowhere unescaped"}),
    [](const testing::TestParamInfo<EndlessCase> &info) { return std::string(info.param.name); });

TEST(JsonImport, LimitIsTheLastByteTaken)
{
    const std::string json = textDocument(R"({"id":1,"text":"x"})");
    // A limit equal to the input's size is accepted, but one byte more is refused, even though a
    // trailing space is valid JSON. So the limit is the greatest length taken.
    EXPECT_EQ(refusal(json, json.size()), "");
    EXPECT_EQ(refusal(json + " ", json.size()),
              "longer than " + std::to_string(json.size()) + " bytes, more than the dump of any definition file");
}

} // namespace

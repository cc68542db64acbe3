// The JSON form of texts' bytes as dump writes it: with and without vector instructions alike,
// wherever in a block of 32 bytes the bytes of each kind stand.
#include "cli/JsonBytes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

// The buffer is sized by jsonBytesRoom, and each writer returns the end of what it wrote. The
// string is then trimmed to that length, so both writers must stay within the room.
std::string written(const std::string &bytes, bool bytewise)
{
    std::string out(tavro::cli::jsonBytesRoom(bytes.size()), '\0');
    char *end = bytewise ? tavro::cli::writeJsonBytesBytewise(bytes, out.data())
                         : tavro::cli::writeJsonBytes(bytes, out.data());
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
}

struct FormCase
{
    const char *name;
    std::string bytes;
    std::string json;
};

// Lets test output name a case instead of printing its bytes.
void PrintTo(const FormCase &c, std::ostream *os)
{
    *os << c.name;
}

class JsonForms : public testing::TestWithParam<FormCase>
{
};

// Both the vector path and the bytewise path must give the same expected JSON.
TEST_P(JsonForms, WrittenAlike)
{
    const FormCase &c = GetParam();
    EXPECT_EQ(written(c.bytes, false), c.json);
    EXPECT_EQ(written(c.bytes, true), c.json);
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonForms,
    testing::Values(
        FormCase{"empty", "", ""},
        FormCase{"plain", "Hello, world/~", "Hello, world/~"},
        FormCase{"quote_and_backslash", "a\"b\\c", "a\\\"b\\\\c"},
        FormCase{"control_characters", "\n\r\t\b\f\x01\x1F\x7F"s + '\0', "\\n\\r\\t\\b\\f\\u0001\\u001f\\u007f\\u0000"},
        FormCase{"code_page_characters", "\x80\x8A\x9F\xA0\xE9\xFF", "\xE2\x82\xAC\xC5\xA0\xC5\xB8\xC2\xA0\xC3\xA9\xC3\xBF"},
        FormCase{"undefined_bytes", "\x81\x8D\x8F\x90\x9D", "\\u0081\\u008d\\u008f\\u0090\\u009d"},
        FormCase{"after_a_block", std::string(32, 'a') + "\xE9\"\x80", std::string(32, 'a') + "\xC3\xA9\\\"\xE2\x82\xAC"},
        FormCase{"last_in_a_block", std::string(31, 'a') + "\\\xFF", std::string(31, 'a') + "\\\\\xC3\xBF"}),
    [](const testing::TestParamInfo<FormCase> &info) { return std::string(info.param.name); });

// Every byte at every place of a block, between plain bytes and two-byte characters.
TEST(JsonForms, EveryByteAtEveryPlace)
{
    // Each of the 256 byte values is tried at places 0 to 39 in a 71-byte string, so the byte
    // lands in every place of the first block and early in the second. The expected output is not
    // spelled out; the two writers are compared with each other.
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t place = 0; place < 40; ++place) {
            // The filler 'a' passes through unchanged, while '\xE4' becomes a two-byte character,
            // so the tested byte is checked next to both kinds of output.
            for (const char filler : {'a', '\xE4'}) {
                std::string bytes(place, filler);
                bytes += static_cast<char>(byte);
                bytes += std::string(70 - place, filler);
                ASSERT_EQ(written(bytes, false), written(bytes, true)) << "byte " << byte << " at " << place;
            }
        }
    }
}

} // namespace

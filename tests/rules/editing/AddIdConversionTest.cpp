/*
 * Table tests for convertAddId, which turns typed ID text into a 32-bit ID or into nothing.
 * Decimal text may start with spaces, one sign and any number of leading zeros, and must fit int32
 * exactly. Hexadecimal text takes a "$", "0x" or "x" prefix in either case after the optional
 * sign; up to 32 bits of digits are read as an int32 bit pattern, and a minus sign negates that
 * value. Any trailing character, tab, inner space, second sign or other notation gives nothing.
 */
#include "rules/editing/AddIdConversion.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace tavro::editing {
namespace {

struct ConversionCase
{
    std::string text;
    std::optional<std::int32_t> id; // nothing: no number
};

void PrintTo(const ConversionCase &c, std::ostream *out)
{
    using testing_support::shown;
    *out << shown(c.text) << " -> " << shown(c.id);
}

class AddIdConversionTest : public testing::TestWithParam<ConversionCase> {};

TEST_P(AddIdConversionTest, Converts)
{
    EXPECT_EQ(convertAddId(GetParam().text), GetParam().id);
}

// Decimal input is accepted exactly up to these bounds.
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Decimal, AddIdConversionTest,
    testing::Values(ConversionCase{"7", 7}, ConversionCase{"007", 7}, ConversionCase{"0", 0},
                    ConversionCase{"00", 0}, ConversionCase{"-0", 0}, ConversionCase{" 7", 7},
                    ConversionCase{"   007", 7}, ConversionCase{"-5", -5},
                    ConversionCase{"+5", 5}, ConversionCase{"  -12", -12},
                    ConversionCase{"99999999", 99999999},
                    ConversionCase{"2147483647", int32Max},
                    ConversionCase{"-2147483648", int32Min},
                    ConversionCase{"2147483648", std::nullopt},
                    ConversionCase{"-2147483649", std::nullopt},
                    ConversionCase{"000000000000042", 42}));

INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, AddIdConversionTest,
    testing::Values(ConversionCase{"$1F", 31}, ConversionCase{"$1f", 31},
                    ConversionCase{"0x1f", 31}, ConversionCase{"0X1F", 31},
                    ConversionCase{"x1F", 31}, ConversionCase{"X1f", 31},
                    ConversionCase{"-$1F", -31}, ConversionCase{"+0x10", 16},
                    ConversionCase{" $A", 10}, ConversionCase{"$0", 0},
                    ConversionCase{"$FFFFFFF", 268435455},
                    ConversionCase{"$7FFFFFFF", int32Max},
                    ConversionCase{"$80000000", int32Min},
                    ConversionCase{"$FFFFFFFF", -1},
                    ConversionCase{"-$FFFFFFFF", 1},
                    ConversionCase{"$000000001F", 31},
                    ConversionCase{"$100000000", std::nullopt},
                    ConversionCase{"$1G", std::nullopt},
                    ConversionCase{"0x1F ", std::nullopt}));

// Ends with a space, and only leading spaces are allowed.
INSTANTIATE_TEST_SUITE_P(
    NoNumber, AddIdConversionTest,
    testing::Values(ConversionCase{"", std::nullopt}, ConversionCase{" ", std::nullopt},
                    ConversionCase{"-", std::nullopt}, ConversionCase{"+", std::nullopt},
                    ConversionCase{"$", std::nullopt}, ConversionCase{"x", std::nullopt},
                    ConversionCase{"0x", std::nullopt}, ConversionCase{"-$", std::nullopt},
                    ConversionCase{"12a", std::nullopt}, ConversionCase{"7 ", std::nullopt},
                    ConversionCase{"1 2", std::nullopt}, ConversionCase{"- 5", std::nullopt},
                    ConversionCase{"+-5", std::nullopt}, ConversionCase{"--5", std::nullopt},
                    ConversionCase{"\t7", std::nullopt}, ConversionCase{"1e3", std::nullopt},
                    ConversionCase{"0b1", std::nullopt}, ConversionCase{"$-1", std::nullopt}));

} // namespace
} // namespace tavro::editing

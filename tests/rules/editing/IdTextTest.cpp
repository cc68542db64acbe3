/*
 * Checks parsing of ID cell text into a 32-bit signed number and its normalized form. The accepted
 * form is an optional leading minus followed only by ASCII digits, with leading zeros dropped.
 * Text outside the int32 range, blank text, a plus sign, spaces or other characters yield neither
 * a number nor a normalized text.
 */
#include "rules/editing/IdText.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace tavro::editing {
namespace {

struct IdCase
{
    std::string text;
    std::optional<std::int32_t> id; // nothing: no number
    std::optional<std::string> normalized;
};

void PrintTo(const IdCase &c, std::ostream *out)
{
    using testing_support::shown;
    *out << shown(c.text) << " -> " << shown(c.id);
}

class IdTextTest : public testing::TestWithParam<IdCase> {};

TEST_P(IdTextTest, ParsesAndNormalizes)
{
    const IdCase &c = GetParam();
    // Both functions see the same text, so in every case the id and the normalized form are empty
    // together.
    EXPECT_EQ(parseIdText(c.text), c.id);
    EXPECT_EQ(normalizeId(c.text), c.normalized);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, IdTextTest,
    testing::Values(IdCase{"0", 0, "0"}, IdCase{"7", 7, "7"}, IdCase{"007", 7, "7"},
                    IdCase{"-0", 0, "0"}, IdCase{"-007", -7, "-7"}, IdCase{"0042", 42, "42"},
                    IdCase{"99999999", 99999999, "99999999"},
                    IdCase{"000000000000000000042", 42, "42"},
                    IdCase{"2147483647", std::numeric_limits<std::int32_t>::max(), "2147483647"},
                    IdCase{"-2147483648", std::numeric_limits<std::int32_t>::min(), "-2147483648"},
                    IdCase{"2147483648", std::nullopt, std::nullopt},
                    IdCase{"-2147483649", std::nullopt, std::nullopt},
                    IdCase{"99999999999999999999", std::nullopt, std::nullopt},
                    IdCase{"", std::nullopt, std::nullopt},
                    IdCase{"-", std::nullopt, std::nullopt},
                    IdCase{"--5", std::nullopt, std::nullopt},
                    IdCase{"+5", std::nullopt, std::nullopt},
                    IdCase{"1-2", std::nullopt, std::nullopt},
                    IdCase{"5-", std::nullopt, std::nullopt},
                    IdCase{" 7", std::nullopt, std::nullopt},
                    IdCase{"7 ", std::nullopt, std::nullopt},
                    IdCase{"$1F", std::nullopt, std::nullopt},
                    IdCase{"12a", std::nullopt, std::nullopt}));

TEST(IdText, WritesShortestDecimal)
{
    EXPECT_EQ(idText(0), "0");
    EXPECT_EQ(idText(-7), "-7");
    EXPECT_EQ(idText(99999999), "99999999");
    // The int32 minimum has no positive counterpart, so this case shows its digits still come out
    // in full.
    EXPECT_EQ(idText(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

} // namespace
} // namespace tavro::editing

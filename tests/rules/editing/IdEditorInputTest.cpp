/*
 * Checks two rules for the ID editor: which single typed characters it takes, and which whole
 * paste results it lets through. A paste may hold a leading minus and at most eight characters in
 * all, and range checks are left to the ID parsing.
 */
#include "rules/editing/IdEditorInput.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tavro::editing {
namespace {

TEST(IdEditorInput, TakesOnlyAsciiDigitsTyped)
{
    for (const char32_t c : std::u32string_view(U"0123456789"))
        EXPECT_TRUE(isIdEditorCharacter(c)) << static_cast<unsigned>(c);
    // The explicit length of 12 keeps the embedded NUL and the two characters beyond ASCII in the
    // view, which would otherwise end at the NUL.
    for (const char32_t c : std::u32string_view(U"/:-+ aA$\t\0\u0663\uFF11", 12))
        EXPECT_FALSE(isIdEditorCharacter(c)) << static_cast<unsigned>(c);
}

struct PasteCase
{
    std::u32string result;
    bool allowed;
};

void PrintTo(const PasteCase &c, std::ostream *out)
{
    *out << "result of " << c.result.size() << " characters -> " << c.allowed;
}

class IdPasteTest : public testing::TestWithParam<PasteCase> {};

TEST_P(IdPasteTest, AllowsWholeNumbersUpToEightCharacters)
{
    EXPECT_EQ(idPasteAllowed(GetParam().result), GetParam().allowed);
}

INSTANTIATE_TEST_SUITE_P(
    Results, IdPasteTest,
    testing::Values(PasteCase{U"5", true}, PasteCase{U"12345678", true},
                    PasteCase{U"-1234567", true}, PasteCase{U"007", true},
                    PasteCase{U"-", true}, // left for the ID check to refuse
                    PasteCase{U"123456789", false}, PasteCase{U"-12345678", false},
                    PasteCase{U"", false}, PasteCase{U"5-", false}, PasteCase{U"--5", false},
                    PasteCase{U"+5", false}, PasteCase{U" 5", false}, PasteCase{U"1a", false},
                    PasteCase{U"\uFF11", false}));

} // namespace
} // namespace tavro::editing

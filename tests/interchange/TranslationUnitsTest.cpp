#include "interchange/TranslationUnits.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace tavro::interchange {
namespace {

struct BuildCase
{
    const char *name;
    std::size_t expectedBytes; // the builder's first guess of the texts' size
    std::size_t units;
};

class UnitsBuilderTest : public testing::TestWithParam<BuildCase>
{
};

// Texts written one after another keep their units' views right, also when the buffer has to
// grow and move under the units already added.
TEST_P(UnitsBuilderTest, ViewsFollowTheTexts)
{
    const BuildCase &c = GetParam();
    UnitsBuilder built(c.expectedBytes);
    std::vector<Unit> expected;
    for (std::size_t i = 0; i < c.units; ++i) {
        const std::string target(i % 7 == 0 ? 0 : i * 13 % 300, static_cast<char>('a' + i % 26));
        const std::string source = "s" + std::to_string(i);
        UnitsBuilder::Span spans[2];
        const std::string *texts[2] = {&target, &source};
        for (int k = 0; k < 2; ++k) {
            spans[k].begin = built.end();
            char *to = built.room(texts[k]->size());
            std::memcpy(to, texts[k]->data(), texts[k]->size());
            built.written(to + texts[k]->size());
            spans[k].end = built.end();
        }
        built.add(static_cast<std::int32_t>(i), i + 2, spans[1], spans[0]);
        expected.push_back({static_cast<std::int32_t>(i), source, target, i + 2});
    }
    const TranslationUnits units = built.finish();
    EXPECT_EQ(units.copies(), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, UnitsBuilderTest,
                         testing::Values(BuildCase{"NoGuess", 0, 200}, BuildCase{"SmallGuess", 100, 200},
                                         BuildCase{"AmpleGuess", 1 << 20, 200}, BuildCase{"Empty", 0, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tavro::interchange

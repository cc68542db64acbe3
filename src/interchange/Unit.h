#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::interchange {

/// One ID of a translation: its source text and its translated text, both as the bytes of a
/// text database (Windows-1252, unconverted).
struct Unit
{
    std::int32_t id = 0;
    std::string source;
    std::string target;
    /// The line of the translation file the unit was read from (1-based); 0 when built.
    std::size_t line = 0;

    friend bool operator==(const Unit &, const Unit &) = default;
};

/// A unit whose texts are views into documents or units that outlive it; what the writers take.
struct UnitView
{
    std::int32_t id = 0;
    std::string_view source;
    std::string_view target;
};

/// The bytes of the units' texts together.
std::size_t textSize(const std::vector<UnitView> &units);

/// Views of the units.
std::vector<UnitView> viewsOf(const std::vector<Unit> &units);

} // namespace tavro::interchange

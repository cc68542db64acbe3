/*
 * Helpers over units: one sums the bytes of all their texts, and the other makes views over owned
 * units, which stay valid only while that vector and its strings are left unchanged.
 */
#include "interchange/Unit.h"

namespace tavro::interchange {

std::size_t textSize(const std::vector<UnitView> &units)
{
    std::size_t bytes = 0;
    for (const UnitView &unit : units)
        bytes += unit.source.size() + unit.target.size();
    return bytes;
}

std::vector<UnitView> viewsOf(const std::vector<Unit> &units)
{
    std::vector<UnitView> views;
    views.reserve(units.size());
    for (const Unit &unit : units)
        views.push_back({unit.id, unit.source, unit.target});
    return views;
}

} // namespace tavro::interchange

#include "interchange/Unit.h"

namespace tavro::interchange {

std::vector<UnitView> viewsOf(const std::vector<Unit> &units)
{
    std::vector<UnitView> views;
    views.reserve(units.size());
    for (const Unit &unit : units)
        views.push_back({unit.id, unit.source, unit.target});
    return views;
}

} // namespace tavro::interchange

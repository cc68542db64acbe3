#include "interchange/Export.h"

#include "interchange/TextTable.h"

#include <algorithm>

namespace tavro::interchange {

std::vector<UnitView> exportUnits(const formats::Document &file, const formats::Document *source)
{
    const std::vector<IdText> targets = textsById(file);
    std::vector<UnitView> units;
    if (!source) {
        units.reserve(targets.size());
        for (const IdText &entry : targets)
            units.push_back({entry.id, entry.text, {}});
        return units;
    }
    const std::vector<IdText> sources = textsById(*source);
    units.reserve(std::max(targets.size(), sources.size()));
    // Both lists ascend: walk them together.
    auto s = sources.begin();
    auto t = targets.begin();
    while (s != sources.end() || t != targets.end()) {
        UnitView unit;
        if (t == targets.end() || (s != sources.end() && s->id < t->id)) {
            unit.id = s->id;
            unit.source = s->text;
            ++s;
        } else if (s == sources.end() || t->id < s->id) {
            unit.id = t->id;
            unit.target = t->text;
            ++t;
        } else {
            unit.id = s->id;
            unit.source = s->text;
            unit.target = t->text;
            ++s;
            ++t;
        }
        units.push_back(unit);
    }
    return units;
}

} // namespace tavro::interchange

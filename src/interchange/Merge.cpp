#include "interchange/Merge.h"

#include "interchange/TranslationError.h"

#include "formats/TextDatabase.h"

#include <algorithm>
#include <numeric>
#include <string>

namespace tavro::interchange {

namespace {

// Whether the units' IDs ascend, as exports write them.
bool ascending(const std::vector<UnitView> &units)
{
    for (std::size_t i = 1; i < units.size(); ++i) {
        if (units[i - 1].id >= units[i].id)
            return false;
    }
    return true;
}

// Refuses an ID that comes twice, naming the first row in the file that repeats an ID.
void checkUniqueIds(const std::vector<UnitView> &units, const std::vector<std::size_t> &lines)
{
    std::vector<std::size_t> order(units.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // Stable: within one ID the rows keep their file order.
    std::stable_sort(order.begin(), order.end(),
                     [&units](std::size_t a, std::size_t b) { return units[a].id < units[b].id; });
    std::size_t repeat = units.size();
    std::size_t first = 0;
    for (std::size_t i = 1; i < order.size(); ++i) {
        if (units[order[i]].id == units[order[i - 1]].id && order[i] < repeat
            && (i < 2 || units[order[i - 2]].id != units[order[i]].id)) {
            repeat = order[i];
            first = order[i - 1];
        }
    }
    if (repeat == units.size())
        return;
    throw TranslationError(TranslationFault::IdTwice,
                           {std::to_string(units[repeat].id), lines[first] ? std::to_string(lines[first]) : ""},
                           lines[repeat]);
}

MergeCounts mergeUnits(formats::Document &document, const std::vector<UnitView> &units,
                       const std::vector<std::size_t> &lines)
{
    const bool unitsAscend = ascending(units);
    if (!unitsAscend)
        checkUniqueIds(units, lines);
    const std::size_t size = document.size();

    // The first entry of each ID, by ID.
    std::vector<std::pair<std::int32_t, std::size_t>> byId;
    byId.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
        byId.emplace_back(document.id(i), i);
    const auto lessId = [](const auto &a, const auto &b) { return a.first < b.first; };
    if (!std::is_sorted(byId.begin(), byId.end(), lessId))
        std::stable_sort(byId.begin(), byId.end(), lessId);

    MergeCounts counts;
    std::vector<std::pair<std::size_t, const UnitView *>> changes;
    std::vector<const UnitView *> additions;
    // Ascending units find their entries in one walk along the IDs, others by bisection.
    auto walked = byId.begin();
    for (const UnitView &unit : units) {
        if (unit.target.empty()) {
            ++counts.unchanged;
            continue;
        }
        const auto idBelow = [](const auto &e, std::int32_t id) { return e.first < id; };
        auto found = walked;
        if (unitsAscend) {
            while (found != byId.end() && found->first < unit.id)
                ++found;
            walked = found;
        } else {
            found = std::lower_bound(byId.begin(), byId.end(), unit.id, idBelow);
        }
        if (found == byId.end() || found->first != unit.id)
            additions.push_back(&unit);
        else if (document.text(found->second) == unit.target)
            ++counts.unchanged;
        else
            changes.emplace_back(found->second, &unit);
    }
    const std::size_t room = size >= formats::MaxTextEntries ? 0 : formats::MaxTextEntries - size;
    if (additions.size() > room)
        throw TranslationError(TranslationFault::TooManyEntries,
                               {std::to_string(additions[room]->id), std::to_string(size + room + 1),
                                std::to_string(formats::MaxTextEntries)},
                               lines[static_cast<std::size_t>(additions[room] - units.data())]);
    counts.changed = changes.size();
    counts.added = additions.size();

    std::size_t bytes = 0;
    for (const auto &change : changes)
        bytes += change.second->target.size();
    for (const UnitView *unit : additions)
        bytes += unit->target.size();
    document.reserveTexts(bytes);
    for (const auto &[index, unit] : changes)
        document.setText(index, unit->target);
    if (additions.empty())
        return counts;

    // An added ID goes before the first entry with a greater ID: the first index where the
    // running maximum of the IDs exceeds it, found by bisection since that maximum ascends.
    // Added IDs that meet the same entry go in ascending order.
    std::vector<std::int32_t> runningMax(size);
    for (std::size_t i = 0; i < size; ++i)
        runningMax[i] = i == 0 ? document.id(0) : std::max(runningMax[i - 1], document.id(i));
    std::vector<std::pair<std::size_t, const UnitView *>> placed;
    placed.reserve(additions.size());
    for (const UnitView *unit : additions) {
        const auto at = std::upper_bound(runningMax.begin(), runningMax.end(), unit->id);
        placed.emplace_back(static_cast<std::size_t>(at - runningMax.begin()), unit);
    }
    std::sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) {
        return a.first != b.first ? a.first < b.first : a.second->id < b.second->id;
    });
    document.reserve(size + placed.size());
    // Each insertion shifts the later original entries by one.
    for (std::size_t n = 0; n < placed.size(); ++n)
        document.insert(placed[n].first + n, placed[n].second->id, placed[n].second->target);
    return counts;
}

} // namespace

MergeCounts mergeTranslation(formats::Document &document, const std::vector<Unit> &units)
{
    std::vector<std::size_t> lines;
    lines.reserve(units.size());
    for (const Unit &unit : units)
        lines.push_back(unit.line);
    return mergeUnits(document, viewsOf(units), lines);
}

MergeCounts mergeTranslation(formats::Document &document, const TranslationUnits &units)
{
    return mergeUnits(document, units.units(), units.lines());
}

std::string mergeSummary(const MergeCounts &counts)
{
    return std::to_string(counts.changed) + " changed, " + std::to_string(counts.added)
           + " added, " + std::to_string(counts.unchanged) + " unchanged";
}

} // namespace tavro::interchange

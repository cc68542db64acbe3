/*
 * Builds export units from one or two text databases. AscendingTexts gives each document a view by
 * ascending ID with no repeats: the document itself when its IDs already ascend strictly, else the
 * sorted table of textsById. exportUnits lists the file alone, or merges both views ID by ID.
 */
#include "interchange/Export.h"

#include "interchange/TextTable.h"

#include <algorithm>

namespace tavro::interchange {

namespace {

// The entries of a text database by ascending ID, the first of each ID: the document itself
// when its IDs ascend strictly, as they mostly do, else the sorted table of textsById.
class AscendingTexts
{
public:
    explicit AscendingTexts(const formats::Document &document) : m_document(document)
    {
        for (std::size_t i = 1; i < document.size(); ++i) {
            // An equal ID counts as out of order too, so a document with a repeated ID uses the
            // sorted table; an empty or one-entry document uses itself.
            if (document.id(i - 1) >= document.id(i)) {
                m_sorted = textsById(document);
                m_useSorted = true;
                break;
            }
        }
    }

    std::size_t size() const { return m_useSorted ? m_sorted.size() : m_document.size(); }
    std::int32_t id(std::size_t i) const { return m_useSorted ? m_sorted[i].id : m_document.id(i); }
    std::string_view text(std::size_t i) const
    {
        return m_useSorted ? m_sorted[i].text : m_document.text(i);
    }

private:
    const formats::Document &m_document;
    std::vector<IdText> m_sorted;
    bool m_useSorted = false;
};

} // namespace

std::vector<UnitView> exportUnits(const formats::Document &file, const formats::Document *source)
{
    const AscendingTexts targets(file);
    std::vector<UnitView> units;
    if (!source) {
        units.reserve(targets.size());
        for (std::size_t t = 0; t < targets.size(); ++t)
            units.push_back({targets.id(t), targets.text(t), {}});
        return units;
    }
    const AscendingTexts sources(*source);
    // The merged count lies between the larger size and the sum of both; this reserve is its lower
    // bound.
    units.reserve(std::max(targets.size(), sources.size()));
    // Both lists ascend: walk them together.
    std::size_t s = 0;
    std::size_t t = 0;
    while (s < sources.size() || t < targets.size()) {
        UnitView unit;
        // For source IDs 1,2,4 and target IDs 2,3 the units are 1 source only, 2 both, 3 target
        // only and 4 source only.
        if (t == targets.size() || (s < sources.size() && sources.id(s) < targets.id(t))) {
            unit.id = sources.id(s);
            unit.source = sources.text(s);
            ++s;
        } else if (s == sources.size() || targets.id(t) < sources.id(s)) {
            unit.id = targets.id(t);
            unit.target = targets.text(t);
            ++t;
        } else {
            unit.id = sources.id(s);
            unit.source = sources.text(s);
            unit.target = targets.text(t);
            ++s;
            ++t;
        }
        units.push_back(unit);
    }
    return units;
}

} // namespace tavro::interchange

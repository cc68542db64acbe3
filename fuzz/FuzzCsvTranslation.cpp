// Runs the CSV reading of translations on arbitrary bytes. Every translation it takes must be
// written and read back as the same units, in both separators; merged into a small text
// database, it must give each target to its ID and leave the rest alone (or be refused with
// the document unchanged), and the merged document exported and read again gives its own
// entries back.
#include "interchange/Csv.h"
#include "interchange/Export.h"
#include "interchange/Merge.h"
#include "interchange/TranslationError.h"

#include "formats/Document.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tavro;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// The units without the lines they were read from.
struct Plain
{
    std::int32_t id;
    std::string source;
    std::string target;
    friend bool operator==(const Plain &, const Plain &) = default;
};

std::vector<Plain> plain(const std::vector<interchange::Unit> &units)
{
    std::vector<Plain> out;
    for (const interchange::Unit &unit : units)
        out.push_back({unit.id, unit.source, unit.target});
    return out;
}

void roundTrip(const std::vector<interchange::Unit> &units)
{
    for (const char separator : {',', ';'}) {
        const std::string written = interchange::writeCsv(units, separator);
        check(plain(interchange::readCsv(written)) == plain(units));
    }
}

// A text database with a repeated ID and IDs out of order, as files can have them.
formats::Document baseDocument()
{
    formats::Document document;
    for (const auto &[id, text] : std::vector<std::pair<std::int32_t, std::string>>{
             {0, "zero"}, {5, "five"}, {5, "again"}, {-3, "minus"}, {10, ""}, {2147483647, "last"}})
        document.append(id, text);
    return document;
}

void merged(const std::vector<interchange::Unit> &units)
{
    const formats::Document base = baseDocument();
    formats::Document document = base;
    interchange::MergeCounts counts;
    try {
        counts = interchange::mergeTranslation(document, units);
    } catch (const interchange::TranslationError &) {
        check(document == base);
        return;
    }
    check(counts.changed + counts.added + counts.unchanged == units.size());
    check(document.size() == base.size() + counts.added);

    // Each target went to the first entry of its ID; every other entry kept its text.
    std::map<std::int32_t, std::string_view> targets;
    for (const interchange::Unit &unit : units) {
        if (!unit.target.empty())
            targets[unit.id] = unit.target;
    }
    const std::vector<formats::Entry> baseEntries = base.entries();
    std::map<std::int32_t, std::size_t> seen;
    std::size_t original = 0;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const std::int32_t id = document.id(i);
        const bool first = seen[id]++ == 0;
        const auto target = targets.find(id);
        if (first && target != targets.end())
            check(document.text(i) == target->second);
        const bool added = std::none_of(baseEntries.begin(), baseEntries.end(),
                                        [id](const formats::Entry &e) { return e.id == id; });
        if (!added) {
            check(document.id(i) == base.id(original));
            if (!(first && target != targets.end()))
                check(document.text(i) == base.text(original));
            ++original;
        }
    }
    check(original == base.size());

    // The merged document exported as a template reads back as its own first entries by ID.
    const std::vector<interchange::UnitView> exported = interchange::exportUnits(document, nullptr);
    const std::vector<interchange::Unit> again = interchange::readCsv(interchange::writeCsv(exported));
    check(again.size() == exported.size());
    for (std::size_t i = 0; i < again.size(); ++i)
        check(again[i].id == exported[i].id && again[i].source == exported[i].source
              && again[i].target.empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view csv(reinterpret_cast<const char *>(data), size);
    std::vector<interchange::Unit> units;
    try {
        units = interchange::readCsv(csv);
    } catch (const interchange::TranslationError &) {
        // A refused file is a fine outcome, alike with or without the sources.
        try {
            interchange::readCsvUnits(csv, false);
        } catch (const interchange::TranslationError &) {
            return 0;
        }
        std::abort();
    }
    // Read for a merge, the same units come without their sources.
    const interchange::TranslationUnits targets = interchange::readCsvUnits(csv, false);
    check(targets.units().size() == units.size());
    for (std::size_t i = 0; i < units.size(); ++i)
        check(targets.units()[i].id == units[i].id && targets.units()[i].target == units[i].target
              && targets.units()[i].source.empty() && targets.lines()[i] == units[i].line);

    roundTrip(units);
    merged(units);
    return 0;
}

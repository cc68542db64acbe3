/*
 * Compares a translation with its source by merging the ID-ordered tables of textsById and sorting
 * each ID into the report's lists.
 */
#include "interchange/Compare.h"

#include "interchange/Placeholders.h"
#include "interchange/TextTable.h"

namespace tavro::interchange {

CompareReport compareTexts(const formats::Document &source, const formats::Document &file)
{
    const std::vector<IdText> sources = textsById(source);
    const std::vector<IdText> targets = textsById(file);
    CompareReport report;
    auto s = sources.begin();
    auto t = targets.begin();
    // Both tables ascend, so the smaller current ID is held by one side only, while equal IDs are
    // compared and both sides advance; sources 1,3 and targets 2,3 give missing 1, extra 2, then 3
    // compared.
    while (s != sources.end() || t != targets.end()) {
        if (t == targets.end() || (s != sources.end() && s->id < t->id)) {
            report.missing.push_back((s++)->id);
            continue;
        }
        if (s == sources.end() || t->id < s->id) {
            report.extra.push_back((t++)->id);
            continue;
        }
        const TextPair pair{s->id, std::string(s->text), std::string(t->text)};
        if (s->text == t->text) {
            // Equal texts without a letter, such as bare numbers, are not reported.
            if (hasLetter(s->text))
                report.identical.push_back(pair);
        } else {
            if (printfConversions(s->text) != printfConversions(t->text))
                report.placeholders.push_back(pair);
            if (lineBreakCount(s->text) != lineBreakCount(t->text))
                report.lineBreaks.push_back(pair);
        }
        ++s;
        ++t;
    }
    return report;
}

} // namespace tavro::interchange

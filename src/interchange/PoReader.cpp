/*
 * Turns PO entries into translation units. Entries come either from a file, through
 * visitPoCatalog, or from a vector of PoMessage, and each one passes through a PoUnitCollector.
 * The collector drops obsolete entries, checks the header's charset, counts or keeps fuzzy
 * entries, and requires each unit entry to have a msgctxt naming its id and no plural forms. Its
 * UnitsBuilder is sized by a byte estimate given at construction, so for a file it is made in the
 * size callback. finish reports the fuzzy count and returns the built units, which readPo and
 * unitsFromPoCatalog copy into Unit values.
 */
#include "interchange/Po.h"

#include "interchange/PoCatalog.h"
#include "interchange/PoScan.h"
#include "interchange/TranslationError.h"
#include "interchange/UnitId.h"

#include <optional>

namespace tavro::interchange {

namespace {

// Compares each newline-separated line whole against wanted, so a line that only contains it does
// not count; in "a\nb", wanted "b" matches the piece starting at 2. Empty lines return false, and
// a trailing newline adds no empty last line.
bool hasLine(std::string_view lines, std::string_view wanted)
{
    std::size_t start = 0;
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string_view::npos)
            end = lines.size();
        if (lines.substr(start, end - start) == wanted)
            return true;
        start = end + 1;
    }
    return false;
}

// Takes the read entries one by one and keeps the units readPo gives (see there).
class PoUnitCollector
{
public:
    PoUnitCollector(bool useFuzzy, bool withSources, std::size_t expectedBytes)
        : m_useFuzzy(useFuzzy), m_withSources(withSources), m_built(expectedBytes)
    {
    }

    void take(const PoMessageView &message)
    {
        if (message.obsolete)
            return;
        // The entry with no msgctxt and an empty msgid is the header: only its charset is checked,
        // and it yields no unit.
        if (!message.context && message.msgid.empty()) {
            checkPoCharset(message.msgstr, message.line);
            return;
        }
        // This comes before the msgctxt and plural checks, so a skipped fuzzy entry is counted
        // even if it would otherwise be refused.
        if (message.fuzzy && !m_useFuzzy) {
            ++m_skipped;
            return;
        }
        if (!message.context)
            throw TranslationError(TranslationFault::NoContext, {}, message.line);
        if (message.plural)
            throw TranslationError(TranslationFault::PluralForms, {}, message.line);
        const std::int32_t id = unitId(*message.context, message.line);
        std::optional<std::string_view> source;
        // writePo marks an entry with an empty source by this extracted comment and a placeholder
        // msgid, so such an entry gets no source rather than the placeholder.
        if (m_withSources && !hasLine(message.extractedComments, EmptySourceComment))
            source = message.msgid;
        m_built.addConverted(id, message.line, message.msgstr, "msgstr", source);
    }

    TranslationUnits finish(std::size_t *skippedFuzzy)
    {
        // A null skippedFuzzy is allowed and simply gets no count.
        if (skippedFuzzy)
            *skippedFuzzy = m_skipped;
        return m_built.finish();
    }

private:
    bool m_useFuzzy;
    bool m_withSources;
    UnitsBuilder m_built;
    std::size_t m_skipped = 0;
};

} // namespace

std::vector<Unit> unitsFromPoCatalog(const std::vector<PoMessage> &messages, bool useFuzzy,
                                     std::size_t *skippedFuzzy)
{
    std::size_t bytes = 0;
    for (const PoMessage &message : messages)
        bytes += message.msgid.size() + message.msgstr.size();
    // Sources are always kept here; the builder is sized by the summed msgid and msgstr lengths.
    PoUnitCollector collector(useFuzzy, true, bytes);
    for (const PoMessage &message : messages)
        collector.take(PoMessageView(message));
    return collector.finish(skippedFuzzy).copies();
}

TranslationUnits readPoUnits(const std::filesystem::path &path, bool useFuzzy,
                             std::size_t *skippedFuzzy, bool withSources)
{
    // The texts take at most the file's bytes, escaped there and in UTF-8.
    std::optional<PoUnitCollector> collector;
    visitPoCatalog(
        path, [&collector](const PoMessageView &message) { collector->take(message); },
        [&](std::size_t bytes) { collector.emplace(useFuzzy, withSources, bytes); });
    return collector->finish(skippedFuzzy);
}

std::vector<Unit> readPo(const std::filesystem::path &path, bool useFuzzy,
                         std::size_t *skippedFuzzy)
{
    return readPoUnits(path, useFuzzy, skippedFuzzy).copies();
}

} // namespace tavro::interchange

/*
 * Gathers translation units whose texts share one byte buffer, which UnitsBuilder grows at its
 * end. A caller asks room() for space, writes into it, reports the new end with written(), and
 * then add() records spans of the buffer as views; addConverted does all three steps for a target
 * and an optional source. finish() moves the built units out, leaving the builder without its
 * buffer.
 */
#include "interchange/TranslationUnits.h"

#include "interchange/TextCoding.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace tavro::interchange {

std::vector<Unit> TranslationUnits::copies() const
{
    std::vector<Unit> units;
    units.reserve(m_units.size());
    for (std::size_t i = 0; i < m_units.size(); ++i)
        units.push_back({m_units[i].id, std::string(m_units[i].source), std::string(m_units[i].target), m_lines[i]});
    return units;
}

// With expectedBytes 3200 the buffer holds 3264 bytes, and both vectors reserve 116 elements: one
// per 32 bytes of text, plus 16.
UnitsBuilder::UnitsBuilder(std::size_t expectedBytes) : m_capacity(expectedBytes + 64)
{
    m_built.m_texts = std::make_unique_for_overwrite<char[]>(m_capacity);
    // Room for short texts; what is not used is never touched.
    m_built.m_units.reserve(expectedBytes / 32 + 16);
    m_built.m_lines.reserve(expectedBytes / 32 + 16);
}

char *UnitsBuilder::room(std::size_t n)
{
    // Written as capacity minus end so the test cannot overflow for a large n. Growth at least
    // doubles the buffer, or gives exactly what is needed: capacity 100, end 90 and n 300 give
    // 390.
    if (m_capacity - m_end < n) {
        const std::size_t capacity = std::max(m_capacity * 2, m_end + n);
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        const char *old = m_built.m_texts.get();
        std::memcpy(grown.get(), old, m_end);
        // The units' views move to the new buffer.
        const auto moved = [old, &grown](std::string_view text) {
            // A view is rebased by its offset from the old buffer; an empty view is reset to a
            // default view instead.
            return text.empty() ? std::string_view() : std::string_view(grown.get() + (text.data() - old), text.size());
        };
        for (UnitView &unit : m_built.m_units) {
            unit.source = moved(unit.source);
            unit.target = moved(unit.target);
        }
        m_built.m_texts = std::move(grown);
        m_capacity = capacity;
    }
    return m_built.m_texts.get() + m_end;
}

void UnitsBuilder::add(std::int32_t id, std::size_t line, Span source, Span target)
{
    const char *base = m_built.m_texts.get();
    // Spans are offsets, so spans taken before a room() call that grew the buffer still resolve
    // against the current buffer.
    const auto view = [base](Span span) { return std::string_view(base + span.begin, span.end - span.begin); };
    m_built.m_units.push_back({id, view(source), view(target)});
    m_built.m_lines.push_back(line);
}

void UnitsBuilder::addConverted(std::int32_t id, std::size_t line, std::string_view target,
                               std::string_view targetField, std::optional<std::string_view> source)
{
    Span targetSpan{m_end, 0};
    // The target is written first and the source right after it, so the source span begins where
    // the target span ends; without a source, its span is empty at the buffer's end.
    written(writeTextBytes(room(target.size() + TextBytesSlack), target, line, targetField));
    targetSpan.end = m_end;
    Span sourceSpan{m_end, m_end};
    if (source) {
        written(writeTextBytesOrMarks(room(source->size() + TextBytesSlack), *source));
        sourceSpan.end = m_end;
    }
    add(id, line, sourceSpan, targetSpan);
}

TranslationUnits UnitsBuilder::finish()
{
    return std::move(m_built);
}

} // namespace tavro::interchange

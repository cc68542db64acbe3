#include "interchange/TranslationUnits.h"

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

UnitsBuilder::UnitsBuilder(std::size_t expectedBytes)
    : m_texts(std::make_unique_for_overwrite<char[]>(expectedBytes + 64)), m_capacity(expectedBytes + 64)
{
}

char *UnitsBuilder::room(std::size_t n)
{
    if (m_capacity - m_end < n) {
        const std::size_t capacity = std::max(m_capacity * 2, m_end + n);
        auto grown = std::make_unique_for_overwrite<char[]>(capacity);
        std::memcpy(grown.get(), m_texts.get(), m_end);
        m_texts = std::move(grown);
        m_capacity = capacity;
    }
    return m_texts.get() + m_end;
}

void UnitsBuilder::add(std::int32_t id, std::size_t line, Span source, Span target)
{
    m_placed.push_back({id, line, source, target});
}

TranslationUnits UnitsBuilder::finish()
{
    TranslationUnits result;
    result.m_units.reserve(m_placed.size());
    result.m_lines.reserve(m_placed.size());
    const char *base = m_texts.get();
    const auto view = [base](Span span) { return std::string_view(base + span.begin, span.end - span.begin); };
    for (const Placed &unit : m_placed)
    {
        result.m_units.push_back({unit.id, view(unit.source), view(unit.target)});
        result.m_lines.push_back(unit.line);
    }
    result.m_texts = std::move(m_texts);
    m_placed.clear();
    return result;
}

} // namespace tavro::interchange

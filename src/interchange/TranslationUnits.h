#pragma once

#include "interchange/Unit.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tavro::interchange {

/// The units read from a translation file, their texts held in one buffer of their own.
class TranslationUnits
{
public:
    TranslationUnits() = default;

    /// The units in file order.
    const std::vector<UnitView> &units() const { return m_units; }
    /// The line of the file each unit was read from (1-based), in the same order.
    const std::vector<std::size_t> &lines() const { return m_lines; }
    /// Copies of the units.
    std::vector<Unit> copies() const;

private:
    friend class UnitsBuilder;

    std::vector<UnitView> m_units;
    std::vector<std::size_t> m_lines;
    std::unique_ptr<char[]> m_texts;
};

/// Builds TranslationUnits: each text is written at the end of one growing buffer, and a unit
/// names its texts by their places in it.
class UnitsBuilder
{
public:
    /// The buffer starts with room for expectedBytes and a little more.
    explicit UnitsBuilder(std::size_t expectedBytes);

    /// The place of the buffer's end.
    std::size_t end() const { return m_end; }
    /// Where at least n bytes may be written at the end; written() then takes them.
    char *room(std::size_t n);
    /// Takes the bytes written from room() up to to.
    void written(char *to) { m_end = static_cast<std::size_t>(to - m_built.m_texts.get()); }

    /// A part of the buffer: [begin, end).
    struct Span
    {
        std::size_t begin = 0;
        std::size_t end = 0;
    };
    void add(std::int32_t id, std::size_t line, Span source, Span target);
    /// Adds a unit whose target is UTF-8 converted to text bytes, refused as textBytes refuses
    /// it (naming targetField), and whose source, when there is one, converted with marks.
    void addConverted(std::int32_t id, std::size_t line, std::string_view target, std::string_view targetField,
                      std::optional<std::string_view> source);

    TranslationUnits finish();

private:
    TranslationUnits m_built;
    std::size_t m_capacity;
    std::size_t m_end = 0;
};

} // namespace tavro::interchange

#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace tavro::interchange {

/// A translation that is refused: the reason in one line and, when it is about one row, the
/// line of the translation file it starts on.
class TranslationError : public std::runtime_error
{
public:
    explicit TranslationError(const std::string &reason, std::size_t line = 0)
        : std::runtime_error(reason), m_line(line)
    {
    }

    /// 1-based line of the row at fault; 0 when the refusal concerns the whole file.
    std::size_t line() const { return m_line; }

private:
    std::size_t m_line;
};

} // namespace tavro::interchange

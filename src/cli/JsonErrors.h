#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tavro::cli {

/// A JSON text that breaks RFC 8259; the message is the reason, the place is kept apart.
class JsonSyntaxError : public std::runtime_error
{
public:
    JsonSyntaxError(const std::string &reason, std::uint64_t line, std::uint64_t column)
        : std::runtime_error(reason), m_line(line), m_column(column)
    {
    }

    /// Line of the fault, from 1.
    std::uint64_t line() const { return m_line; }
    /// Column of the fault in characters, from 1.
    std::uint64_t column() const { return m_column; }

private:
    std::uint64_t m_line;
    std::uint64_t m_column;
};

/// A JSON input that goes on past the limit it was read with.
class JsonTooLargeError : public std::runtime_error
{
public:
    explicit JsonTooLargeError(std::uint64_t limit)
        : std::runtime_error("longer than " + std::to_string(limit) + " bytes"), m_limit(limit)
    {
    }

    std::uint64_t limit() const { return m_limit; }

private:
    std::uint64_t m_limit;
};

/// The input could not be read (an input/output error, not the content).
class JsonReadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavro::cli

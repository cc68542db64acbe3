#include "cli/StrictJson.h"

#include "cli/JsonErrors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace tavro::cli {

namespace {

constexpr std::size_t ChunkSize = std::size_t(1) << 16;

bool startsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The line breaks in a run of bytes, and the characters after the last one (after the
// start when there is none).
struct Lines
{
    std::uint64_t breaks = 0;
    std::uint64_t tail = 0;
};

Lines linesOf(std::string_view bytes)
{
    const std::size_t last = bytes.rfind('\n');
    const std::string_view tail = last == std::string_view::npos ? bytes : bytes.substr(last + 1);
    return {static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n')),
            static_cast<std::uint64_t>(std::count_if(tail.begin(), tail.end(), startsCharacter))};
}

// The bytes of the input in chunks, never more than the limit. It keeps the line count and
// the column at the start of the chunk in hand, so a fault's place is found without any
// work per byte.
class ChunkedInput
{
public:
    ChunkedInput(std::istream &in, std::uint64_t limit)
        : m_in(in), m_limit(limit), m_chunk(ChunkSize)
    {
    }

    bool atEnd()
    {
        return m_pos == m_size && !refill();
    }
    char current() const { return m_chunk[m_pos]; }
    void advance() { ++m_pos; }

    bool tooLarge() const { return m_tooLarge; }

    // The byte at the given offset from the start, when it lies in the current chunk.
    std::optional<char> byteAt(std::uint64_t offset) const
    {
        if (offset < m_chunkStart || offset - m_chunkStart >= m_size)
            return std::nullopt;
        return m_chunk[static_cast<std::size_t>(offset - m_chunkStart)];
    }

    // Line and column (both from 1) of the byte at the given offset from the start, which
    // lies in the current chunk or just past the end of the input.
    std::pair<std::uint64_t, std::uint64_t> place(std::uint64_t offset) const
    {
        const std::size_t end = static_cast<std::size_t>(
            std::min<std::uint64_t>(offset - std::min(offset, m_chunkStart), m_size));
        const Lines before = linesOf(std::string_view(m_chunk.data(), end));
        const std::uint64_t column = (before.breaks > 0 ? 0 : m_column) + before.tail;
        return {m_line + before.breaks, column + 1};
    }

private:
    bool refill()
    {
        // Fold the finished chunk into the line and column counts.
        const Lines done = linesOf(std::string_view(m_chunk.data(), m_size));
        m_line += done.breaks;
        m_column = (done.breaks > 0 ? 0 : m_column) + done.tail;
        m_chunkStart += m_size;
        m_pos = 0;
        m_size = 0;
        if (m_tooLarge || m_in.eof())
            return false;

        // One byte past the limit is asked for, to tell "exactly at the limit" from "more".
        const std::uint64_t allowed = m_limit - m_chunkStart;
        const auto wanted =
            static_cast<std::streamsize>(std::min<std::uint64_t>(ChunkSize, allowed + 1));
        m_in.read(m_chunk.data(), wanted);
        if (m_in.bad())
            throw JsonReadError("cannot be read");
        auto got = static_cast<std::uint64_t>(m_in.gcount());
        if (got > allowed) {
            m_tooLarge = true;
            got = allowed;
        }
        m_size = static_cast<std::size_t>(got);
        return m_size > 0;
    }

    std::istream &m_in;
    std::uint64_t m_limit;
    std::vector<char> m_chunk;
    std::size_t m_pos = 0;
    std::size_t m_size = 0;
    std::uint64_t m_chunkStart = 0; // offset of m_chunk[0] in the input
    std::uint64_t m_line = 1;       // line at m_chunkStart
    std::uint64_t m_column = 0;     // characters before m_chunkStart on that line
    bool m_tooLarge = false;
};

// An input iterator over ChunkedInput, the form nlohmann's parser reads from; a
// default-made one is the end.
class ChunkIterator
{
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char *;
    using reference = char;

    ChunkIterator() = default;
    explicit ChunkIterator(ChunkedInput &input) : m_input(&input) {}

    // nlohmann's lexer takes a NUL byte outside a string for the end of the input and would
    // then accept anything after it; a NUL becomes a byte that is refused everywhere
    // (the fault is then reported as the NUL it is).
    char operator*() const
    {
        const char byte = m_input->current();
        return byte == '\0' ? '\x01' : byte;
    }
    ChunkIterator &operator++()
    {
        m_input->advance();
        return *this;
    }
    ChunkIterator operator++(int)
    {
        ChunkIterator before = *this;
        m_input->advance();
        return before;
    }
    bool operator==(const ChunkIterator &other) const { return ended() == other.ended(); }

private:
    bool ended() const { return !m_input || m_input->atEnd(); }

    ChunkedInput *m_input = nullptr;
};

// The reason of one of nlohmann's parse errors, without its id, place and echoed input,
// which may hold any bytes; for example "invalid string: forbidden character after
// backslash" or "unexpected '}'; expected end of input".
std::string reasonOf(std::string message)
{
    if (message.starts_with("[json.exception.")) {
        const std::size_t close = message.find("] ");
        if (close != std::string::npos)
            message.erase(0, close + 2);
    }
    if (message.starts_with("parse error")) {
        const std::size_t colon = message.find(": ");
        if (colon != std::string::npos)
            message.erase(0, colon + 2);
    }
    if (message.starts_with("syntax error while parsing ")) {
        const std::size_t dash = message.find(" - ");
        if (dash != std::string::npos)
            message.erase(0, dash + 3);
    }
    const std::size_t echo = message.find("; last read: ");
    if (echo != std::string::npos)
        message.erase(echo);
    return message;
}

// Hands nlohmann's events on to the project's JsonEvents and keeps the first fault.
class Forwarder
{
public:
    using json = nlohmann::json;

    Forwarder(JsonEvents &events, ChunkedInput &input) : m_events(events), m_input(input) {}

    bool null() { m_events.literal(); return true; }
    bool boolean(bool) { m_events.literal(); return true; }
    bool number_integer(json::number_integer_t value)
    {
        m_events.number(static_cast<double>(value));
        return true;
    }
    bool number_unsigned(json::number_unsigned_t value)
    {
        m_events.number(static_cast<double>(value));
        return true;
    }
    bool number_float(json::number_float_t value, const json::string_t &)
    {
        m_events.number(value);
        return true;
    }
    bool string(json::string_t &value) { m_events.string(value); return true; }
    bool binary(json::binary_t &) { return true; }
    bool start_object(std::size_t) { m_events.startObject(); return true; }
    bool key(json::string_t &name) { m_events.key(name); return true; }
    bool end_object() { m_events.endObject(); return true; }
    bool start_array(std::size_t) { m_events.startArray(); return true; }
    bool end_array() { m_events.endArray(); return true; }

    bool parse_error(std::size_t position, const std::string &,
                     const nlohmann::detail::exception &error)
    {
        // position counts the bytes read, the faulty one included.
        const std::uint64_t offset = position == 0 ? 0 : position - 1;
        const auto [line, column] = m_input.place(offset);
        const bool nul = m_input.byteAt(offset) == '\0';
        m_fault.emplace(nul ? "a NUL byte (U+0000), which stands nowhere unescaped"
                            : reasonOf(error.what()),
                        line, column);
        return false;
    }

    const std::optional<JsonSyntaxError> &fault() const { return m_fault; }

private:
    JsonEvents &m_events;
    ChunkedInput &m_input;
    std::optional<JsonSyntaxError> m_fault;
};

} // namespace

void parseStrictJson(std::istream &in, std::uint64_t limit, JsonEvents &events)
{
    ChunkedInput input(in, limit);
    Forwarder forwarder(events, input);
    const bool parsed = nlohmann::json::sax_parse(ChunkIterator(input), ChunkIterator(), &forwarder,
                                                  nlohmann::json::input_format_t::json,
                                                  /*strict=*/true, /*ignore_comments=*/false);
    // Input cut at the limit usually reads as cut JSON; the size is the real fault then.
    if (input.tooLarge())
        throw JsonTooLargeError(limit);
    if (!parsed) {
        if (forwarder.fault())
            throw *forwarder.fault();
        throw JsonSyntaxError("not a JSON text", 1, 1);
    }
}

} // namespace tavro::cli

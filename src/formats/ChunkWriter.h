#pragma once

#include "ByteSink.h"

#include <cstddef>
#include <memory>
#include <string_view>

namespace tavro::formats {

/// Collects written bytes in one buffer and hands them to a sink whenever it is full, so a
/// large file is written in large pieces without being held whole.
class ChunkWriter
{
public:
    explicit ChunkWriter(const ByteSink &sink, std::size_t chunkSize = std::size_t(1) << 17);
    ChunkWriter(const ChunkWriter &) = delete;
    ChunkWriter &operator=(const ChunkWriter &) = delete;

    /// Where at least n bytes may be written next; commit() then takes what was written.
    char *room(std::size_t n)
    {
        if (m_capacity - m_used < n)
            makeRoom(n);
        return m_buffer.get() + m_used;
    }
    /// Takes the bytes written from room() up to end.
    void commit(char *end) { m_used = static_cast<std::size_t>(end - m_buffer.get()); }

    void append(std::string_view bytes);
    void append(char byte) { *room(1) = byte; ++m_used; }

    /// Hands what is left to the sink.
    void finish();

private:
    void makeRoom(std::size_t n);

    const ByteSink &m_sink;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity;
    std::size_t m_used = 0;
};

} // namespace tavro::formats

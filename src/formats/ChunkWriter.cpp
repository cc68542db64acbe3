#include "formats/ChunkWriter.h"

#include <cstring>

namespace tavro::formats {

ChunkWriter::ChunkWriter(const ByteSink &sink, std::size_t chunkSize)
    : m_sink(sink), m_buffer(std::make_unique_for_overwrite<char[]>(chunkSize)), m_capacity(chunkSize)
{
}

void ChunkWriter::append(std::string_view bytes)
{
    // An empty text's view may have no data at all, which memcpy must not be given.
    if (bytes.empty())
        return;
    if (bytes.size() > m_capacity) {
        finish();
        m_sink(bytes);
        return;
    }
    std::memcpy(room(bytes.size()), bytes.data(), bytes.size());
    m_used += bytes.size();
}

void ChunkWriter::finish()
{
    if (m_used > 0)
        m_sink(std::string_view(m_buffer.get(), m_used));
    m_used = 0;
}

void ChunkWriter::makeRoom(std::size_t n)
{
    finish();
    if (n > m_capacity) {
        m_buffer = std::make_unique_for_overwrite<char[]>(n);
        m_capacity = n;
    }
}

} // namespace tavro::formats

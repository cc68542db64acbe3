/*
 * Builds byte images of definition files for the command-line tests. textDatabase lays out a
 * header of the entry count and a zero word, then one (id, text offset) pair per entry, then each
 * text followed by a NUL. carFile fills a buffer with a nonzero byte pattern, zeroes the probe
 * bytes below the chosen stride and writes each name into a 32-byte field that carNameOffset
 * places inside its record.
 */
#include "DefinitionBytes.h"

namespace tavro::cli::test {

namespace {

// Writes the value little-endian, lowest byte first: 0x01020304 becomes 04 03 02 01.
void put32(QByteArray &bytes, std::int32_t value)
{
    const auto u = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(static_cast<char>((u >> shift) & 0xFF));
}

} // namespace

QByteArray textDatabase(const QList<std::pair<std::int32_t, QByteArray>> &entries)
{
    const auto n = static_cast<std::int32_t>(entries.size());
    QByteArray bytes;
    put32(bytes, n);
    put32(bytes, 0);
    // The first text follows the 8-byte header and 8 bytes per entry, so with 2 entries it starts
    // at 24.
    std::int32_t start = 8 * n + 8;
    for (const auto &[id, text] : entries) {
        put32(bytes, id);
        put32(bytes, start);
        // Each text takes its bytes plus a closing NUL, so "ab" at 24 puts the next text at 27.
        start += static_cast<std::int32_t>(text.size()) + 1;
    }
    for (const auto &entry : entries)
        bytes.append(entry.second).append('\0');
    return bytes;
}

int carNameOffset(int stride, int record)
{
    // With stride 164, record 1's name starts at 164 + 96 = 260.
    return record * stride + 96;
}

QByteArray carFile(int stride, const QList<QByteArray> &names)
{
    // Two strides beyond the names leave room for the last name field, which ends at names.size()
    // * stride + 128.
    const auto size = static_cast<qsizetype>((names.size() + 2) * stride);
    QByteArray bytes(size, '\0');
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(((i * 31 + 7) % 255) + 1); // never 0x00
    bytes[0] = 0x2D;
    // The probe bytes below the stride's own one are 0x00; the stride's one stays nonzero.
    for (const int probe : {164, 168, 200, 204}) {
        // The probes rise, so only those below the stride are zeroed: stride 200 zeroes 164 and
        // 168 and keeps 200 nonzero. A stride that matches no probe zeroes all four.
        if (probe == stride)
            break;
        bytes[probe] = 0;
    }
    for (qsizetype r = 0; r < names.size(); ++r) {
        // A name is cut to 32 bytes and padded with NULs, so a name of 32 bytes or more has no NUL
        // in its field.
        QByteArray field = names[r].left(32);
        field.append(QByteArray(32 - field.size(), '\0'));
        // Names go into records 1 onward, at stride + 96 or later, so they never cover the probe
        // bytes.
        bytes.replace(carNameOffset(stride, static_cast<int>(r) + 1), 32, field);
    }
    return bytes;
}

} // namespace tavro::cli::test

/*
 * Builds raw byte strings for the format tests and moves them to and from disk: little-endian
 * words, a text database image made of them, an unsigned byte view of a string, and whole-file
 * binary writes and reads.
 */
#include "Bytes.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavro::formats::test {

std::string le32(std::int32_t value)
{
    // Going through unsigned makes the shift well defined for negatives: -1 gives four 0xFF bytes,
    // 1 gives 01 00 00 00.
    const auto bits = static_cast<std::uint32_t>(value);
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = static_cast<char>((bits >> (8 * i)) & 0xFFu);
    return out;
}

std::string rawTextDb(std::int32_t count, const std::vector<std::pair<std::int32_t, std::int32_t>> &slots,
                      const std::string &rest, std::int32_t reserved)
{
    // Eight header bytes, then eight per slot: two slots make a 24-byte prefix before rest.
    std::string out = le32(count) + le32(reserved);
    for (const auto &[id, start] : slots)
        out += le32(id) + le32(start);
    return out + rest;
}

std::span<const std::uint8_t> asBytes(const std::string &bytes)
{
    // The span borrows the string's buffer and is valid only while that string lives unchanged.
    return {reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()};
}

void writeFile(const std::filesystem::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write test file");
}

std::string readFile(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read test file");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace tavro::formats::test

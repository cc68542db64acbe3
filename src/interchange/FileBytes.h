#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace tavro::interchange {

/// The whole content of a file, in a buffer of its own.
class FileBytes
{
public:
    FileBytes(std::unique_ptr<char[]> bytes, std::size_t size) : m_bytes(std::move(bytes)), m_size(size) {}

    std::string_view view() const { return {m_bytes.get(), m_size}; }

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size;
};

/// The bytes of all texts of one text database together: its size is a signed 32-bit value.
inline constexpr std::uint64_t MaxDatabaseTextBytes = 0x7FFFFFFF;
/// The most bytes one text byte takes in a translation file: three in UTF-8 (the euro sign
/// and the other letters of 0x80 to 0x9F), two as a doubled CSV quote or a PO escape, and
/// five as a PO line break that ends a string line (`\n`, a quote, the line end, a quote).
inline constexpr std::uint64_t MaxBytesPerTextByte = 5;
/// Room per entry for its ID, keywords, quotes, separators and line ends, the writer's
/// comments, and the columns or comments a translator adds (1 KiB per entry on average).
inline constexpr std::uint64_t MaxBytesPerEntry = 1024;
/// The most bytes a translation of one text database can take: the source and the target of
/// every text at their longest, plus the room of 9999 entries (about 20 GiB). Anything larger
/// is not a translation, however it ends (an endless pipe, /dev/zero).
inline constexpr std::uint64_t MaxTranslationBytes =
    2 * MaxBytesPerTextByte * MaxDatabaseTextBytes + 9999 * MaxBytesPerEntry;

/// The whole content of a translation file, read once from its start, so that pipes and
/// named pipes serve as well as files. Throws TranslationError when it cannot be read, holds
/// more than limit bytes (found before they are read where the size is known, and otherwise
/// as soon as they are), or begins as checkUtf8Start refuses (found on its first bytes).
FileBytes readFileBytes(const std::filesystem::path &path, std::uint64_t limit = MaxTranslationBytes);

} // namespace tavro::interchange

#pragma once

#include <cstddef>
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

/// The whole content of a translation file; throws TranslationError when it cannot be read.
FileBytes readFileBytes(const std::filesystem::path &path);

} // namespace tavro::interchange

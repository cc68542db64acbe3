#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tavro::interchange {

/// Bytes written into a new file of this process's own in the folder for temporary files,
/// for a library that reads only by file name; the file is removed when the copy goes.
class TemporaryCopy
{
public:
    /// Writes the bytes; throws TranslationError when no such file can be made or written.
    explicit TemporaryCopy(std::string_view bytes);
    ~TemporaryCopy();
    TemporaryCopy(const TemporaryCopy &) = delete;
    TemporaryCopy &operator=(const TemporaryCopy &) = delete;

    /// The file's name as the C library opens it (plain ASCII where the system allows).
    const std::string &narrowName() const { return m_narrowName; }

private:
    std::filesystem::path m_path;
    std::string m_narrowName;
};

} // namespace tavro::interchange

#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tavro::formats::test {

/// The names of the entries in the folder, sorted.
std::vector<std::string> namesIn(const std::filesystem::path &folder);

/// A fresh directory under the system's temporary folder, removed with its content.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;

    const std::filesystem::path &path() const { return m_path; }
    /// A path inside the directory.
    std::filesystem::path file(const std::string &name) const { return m_path / name; }
    /// The names of the entries in the directory, sorted.
    std::vector<std::string> names() const { return namesIn(m_path); }

private:
    std::filesystem::path m_path;
};

} // namespace tavro::formats::test

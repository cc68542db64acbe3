/*
 * Test helpers that list a folder's entry names in sorted order and create a directory under the
 * system temporary folder, which is removed with all its content on destruction. Each name joins a
 * steady-clock stamp, a random_device draw and a process-wide atomic counter. Up to 100 names are
 * tried before the constructor throws.
 */
#include "TempDir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <stdexcept>

namespace tavro::formats::test {

std::vector<std::string> namesIn(const std::filesystem::path &folder)
{
    std::vector<std::string> names;
    for (const auto &item : std::filesystem::directory_iterator(folder))
        names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TempDir::TempDir()
{
    static std::atomic<unsigned> serial{0};
    std::random_device device;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = "tavro-formats-" + std::to_string(stamp) + "-"
                                 + std::to_string(device()) + "-" + std::to_string(serial++);
        const std::filesystem::path candidate = std::filesystem::temp_directory_path() / name;
        // create_directory returns false when the name already exists, so the loop tries a fresh
        // name.
        if (std::filesystem::create_directory(candidate)) {
            m_path = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary directory");
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

} // namespace tavro::formats::test

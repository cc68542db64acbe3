#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tavro::test {

/// A small tmpfs mounted on an existing empty folder while it lives, so that tests fill a real
/// file system; where mounting is not allowed (not root, no Linux) it stays unmounted and
/// tells why.
class SmallFileSystem
{
public:
    SmallFileSystem(const std::filesystem::path &folder, std::int64_t bytes);
    ~SmallFileSystem();
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool mounted() const { return m_mounted; }
    /// Why nothing was mounted, for the skip message.
    const std::string &whyNot() const { return m_whyNot; }

private:
    std::filesystem::path m_folder;
    bool m_mounted = false;
    std::string m_whyNot;
};

} // namespace tavro::test

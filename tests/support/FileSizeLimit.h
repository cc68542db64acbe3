#pragma once

#include <cstdint>

namespace tavro::test {

/// Lowers the largest file size this process may write while it lives, so that writes
/// past it fail as on a full disk (SIGXFSZ ignored); puts the old limit and signal
/// handling back afterwards.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(std::int64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    /// Whether the platform has such a limit (false where the tests then skip).
    static bool supported();
    /// Whether the limit is in force.
    bool active() const { return m_active; }

private:
    std::int64_t m_old = -1;
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace tavro::test

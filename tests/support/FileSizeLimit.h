#pragma once

#include <cstdint>

namespace tavro::test {

/// Lowers the largest file size this process may write while it lives, so that writes
/// past it fail as on a full disk; puts the old limit and signal handling back afterwards.
class FileSizeLimit
{
public:
    /// What the limit's signal (SIGXFSZ) does meanwhile.
    enum class Signal {
        Ignored, ///< A write past the limit fails with an error.
        Default  ///< A write past the limit ends the process unless the code under test prevents it.
    };

    explicit FileSizeLimit(std::int64_t bytes, Signal signal = Signal::Ignored);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    /// Whether the platform has such a limit (false where the tests then skip).
    static bool supported();
    /// Whether the limit is in force.
    bool active() const { return m_active; }

private:
    std::uint64_t m_old = 0;
    bool m_saved = false;
    void (*m_oldHandler)(int) = nullptr;
    bool m_active = false;
};

} // namespace tavro::test

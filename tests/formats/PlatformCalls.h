#pragma once

#include "formats/SystemCallFaults.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tavro::formats::test {

/// A file held open by "another program" while the code under test works on it, opened with
/// the platform's own calls. On Windows it grants other openers only the given sharing; POSIX
/// has no share modes, so there the sharing is ignored and the file is simply opened.
class OtherHandle
{
public:
    enum Access { Read, ReadWrite };
    enum Share : unsigned { ShareNone = 0, ShareRead = 1, ShareWrite = 2, ShareDelete = 4, ShareAll = 7 };

    OtherHandle(const std::filesystem::path &path, Access access, unsigned share);
    ~OtherHandle();
    OtherHandle(const OtherHandle &) = delete;
    OtherHandle &operator=(const OtherHandle &) = delete;

    /// Whether the open succeeded; when not, error() is the system's reason.
    bool isOpen() const;
    const std::string &error() const { return m_error; }
    /// The whole content as this handle sees it now.
    std::string readAll() const;

private:
#ifdef _WIN32
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
    std::string m_error;
};

/// While it lives, the file layer's system calls of one kind on paths whose name ends in
/// pathEnd ("" for any) fail with the error, from the nth such call on; or, with an action, the
/// action runs once before the nth such call, which then runs (another program's move at that
/// moment). Several may live at once. POSIX builds only: on Windows the file layer does not
/// ask the seam.
class SystemCallSeam
{
public:
    SystemCallSeam(SystemCall call, std::string pathEnd, int error, int nth = 1);
    SystemCallSeam(SystemCall call, std::string pathEnd, std::function<void()> action, int nth = 1);
    ~SystemCallSeam();
    SystemCallSeam(const SystemCallSeam &) = delete;
    SystemCallSeam &operator=(const SystemCallSeam &) = delete;

    /// How many calls failed, or whether the action ran.
    int hits() const { return *m_hits; }

private:
    void install();

    std::shared_ptr<int> m_hits = std::make_shared<int>(0); // before the rule, which shares it
    std::function<int(SystemCall, const std::filesystem::path &)> m_rule;
};

#ifdef _WIN32
/// The system's reason for a refused share (ERROR_SHARING_VIOLATION), in its own words.
std::string sharingViolationReason();

/// The read-only, hidden and system marks of the file, as the system reports them.
std::uint32_t dosMarks(const std::filesystem::path &path);
/// Sets the file's read-only, hidden and system marks; false unless all three then read back.
bool setDosMarks(const std::filesystem::path &path);
#endif

} // namespace tavro::formats::test

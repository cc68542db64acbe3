/*
 * Test helpers that reach the platform directly. OtherHandle opens a file with CreateFileW or
 * open, keeps the handle or descriptor until it is destroyed, and reads it back by offset. Each
 * SystemCallSeam adds itself to a shared list of live seams and points the file layer's fault hook
 * at a function that asks them in the order they were made. The last seam to go clears the hook.
 * On Windows, extra helpers read and set the read-only, hidden and system attributes.
 */
#include "PlatformCalls.h"

#include "formats/WindowsApi.h"

#include <algorithm>
#include <stdexcept>
#include <vector>
#include <system_error>
#include <utility>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace tavro::formats::test {

OtherHandle::OtherHandle(const std::filesystem::path &path, Access access, unsigned share)
{
#ifdef _WIN32
    // Each Share bit maps to its FILE_SHARE_ flag; ShareNone leaves the mode at 0, which lets no
    // other opener in.
    DWORD mode = 0;
    if (share & ShareRead)
        mode |= FILE_SHARE_READ;
    if (share & ShareWrite)
        mode |= FILE_SHARE_WRITE;
    if (share & ShareDelete)
        mode |= FILE_SHARE_DELETE;
    const DWORD rights = access == ReadWrite ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
    // OPEN_EXISTING: a missing file fails the open and is never created.
    HANDLE handle = CreateFileW(path.c_str(), rights, mode, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        m_error = std::system_category().message(static_cast<int>(GetLastError()));
    else
        m_handle = handle;
#else
    (void)share;
    // On POSIX the share argument plays no part; only the access chooses the flags.
    m_fd = ::open(path.c_str(), (access == ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC);
    if (m_fd < 0)
        m_error = std::generic_category().message(errno);
#endif
}

OtherHandle::~OtherHandle()
{
#ifdef _WIN32
    if (m_handle)
        CloseHandle(m_handle);
#else
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

bool OtherHandle::isOpen() const
{
#ifdef _WIN32
    return m_handle != nullptr;
#else
    return m_fd >= 0;
#endif
}

std::string OtherHandle::readAll() const
{
    std::string content;
    char buffer[4096];
    for (;;) {
#ifdef _WIN32
        OVERLAPPED at{};
        // Each read starts at the bytes gathered so far, so the handle's own file position is
        // never used. OffsetHigh stays 0.
        at.Offset = static_cast<DWORD>(content.size());
        DWORD got = 0;
        // ERROR_HANDLE_EOF counts as the end of the file, with got left at 0.
        if (!ReadFile(m_handle, buffer, sizeof buffer, &got, &at) && GetLastError() != ERROR_HANDLE_EOF)
            throw std::runtime_error("other handle: read failed");
#else
        const ssize_t got = ::pread(m_fd, buffer, sizeof buffer, static_cast<off_t>(content.size()));
        if (got < 0)
            throw std::runtime_error("other handle: read failed");
#endif
        // For a 5000-byte file the reads return 4096, then 904, then 0, which ends the loop.
        if (got == 0)
            return content;
        content.append(buffer, static_cast<std::size_t>(got));
    }
}

namespace {

bool endsWith(const std::filesystem::path &path, const std::string &end)
{
    const std::string name = path.string();
    // An empty end matches any path, which is how pathEnd "" means every path.
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
}

} // namespace

namespace {

// The seams alive now, asked in the order they were made.
std::vector<SystemCallSeam *> &liveSeams()
{
    // Shared by every seam and by the hook installed below; it lives until the program ends.
    static std::vector<SystemCallSeam *> seams;
    return seams;
}

} // namespace

SystemCallSeam::SystemCallSeam(SystemCall call, std::string pathEnd, int error, int nth)
    : m_rule([call, pathEnd = std::move(pathEnd), error, nth, seen = 0,
              hits = m_hits](SystemCall made, const std::filesystem::path &path) mutable {
          // seen counts the matching calls. With nth 3, the first two pass and the third and every
          // later one fail, because ++seen < nth stays false from then on.
          if (made != call || !endsWith(path, pathEnd) || ++seen < nth)
              return 0;
          ++*hits;
          return error;
      })
{
    install();
}

SystemCallSeam::SystemCallSeam(SystemCall call, std::string pathEnd, std::function<void()> action, int nth)
    : m_rule([call, pathEnd = std::move(pathEnd), action = std::move(action), nth, seen = 0,
              hits = m_hits](SystemCall made, const std::filesystem::path &path) mutable {
          // Runs the action on the nth match only, then returns 0 so the real call still goes
          // ahead.
          if (made == call && endsWith(path, pathEnd) && ++seen == nth) {
              ++*hits;
              action();
          }
          return 0;
      })
{
    install();
}

void SystemCallSeam::install()
{
    liveSeams().push_back(this);
    // Every install sets the same hook again. The first seam whose rule returns a non-zero error
    // decides, so earlier seams win over later ones.
    setSystemCallFault([](SystemCall call, const std::filesystem::path &path) {
        for (SystemCallSeam *seam : liveSeams()) {
            if (const int error = seam->m_rule(call, path))
                return error;
        }
        return 0;
    });
}

SystemCallSeam::~SystemCallSeam()
{
    auto &seams = liveSeams();
    // Seams are removed one by one, however they were made; the hook stays until none are left.
    seams.erase(std::find(seams.begin(), seams.end(), this));
    if (seams.empty())
        setSystemCallFault({});
}

#ifdef _WIN32
namespace {
constexpr DWORD Marks = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
}

std::string sharingViolationReason()
{
    return std::system_category().message(ERROR_SHARING_VIOLATION);
}

std::uint32_t dosMarks(const std::filesystem::path &path)
{
    // Keeps only the three attribute bits, whatever others the file has.
    return GetFileAttributesW(path.c_str()) & Marks;
}

bool setDosMarks(const std::filesystem::path &path)
{
    // True only if the call succeeds and all three marks then read back.
    return SetFileAttributesW(path.c_str(), Marks) && dosMarks(path) == Marks;
}
#endif

} // namespace tavro::formats::test

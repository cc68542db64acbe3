#include "formats/FileHandle.h"

#include "formats/Errors.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavro::formats {

namespace {

// Keeps each system call's byte count well inside the platform's limits.
constexpr std::size_t MaxChunk = std::size_t(1) << 30;

std::string lastSystemError()
{
#ifdef _WIN32
    return std::system_category().message(static_cast<int>(GetLastError()));
#else
    return std::generic_category().message(errno);
#endif
}

} // namespace

FileHandle::FileHandle(const std::filesystem::path &path, Mode mode) : m_path(path)
{
#ifdef _WIN32
    const DWORD disposition = mode == Mode::ReadWrite ? OPEN_EXISTING : CREATE_ALWAYS;
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, disposition,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        fail();
    m_handle = handle;
#else
    int flags = O_RDWR | O_CLOEXEC;
    if (mode == Mode::CreateTruncate)
        flags |= O_CREAT | O_TRUNC;
    do {
        m_fd = ::open(path.c_str(), flags, 0666);
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        fail();
#endif
}

FileHandle::~FileHandle()
{
#ifdef _WIN32
    if (m_handle)
        CloseHandle(m_handle);
#else
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

void FileHandle::fail() const
{
    throw IoError(lastSystemError(), m_path);
}

std::int64_t FileHandle::size() const
{
#ifdef _WIN32
    LARGE_INTEGER length;
    if (!GetFileSizeEx(m_handle, &length))
        fail();
    return length.QuadPart;
#else
    struct stat info;
    if (::fstat(m_fd, &info) != 0)
        fail();
    return static_cast<std::int64_t>(info.st_size);
#endif
}

std::size_t FileHandle::readAt(std::int64_t offset, std::span<std::uint8_t> out) const
{
    std::size_t done = 0;
    while (done < out.size()) {
        const std::size_t chunk = std::min(out.size() - done, MaxChunk);
        const std::int64_t position = offset + static_cast<std::int64_t>(done);
#ifdef _WIN32
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFF);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD got = 0;
        if (!ReadFile(m_handle, out.data() + done, static_cast<DWORD>(chunk), &got, &at)) {
            if (GetLastError() == ERROR_HANDLE_EOF)
                break;
            fail();
        }
#else
        const ssize_t got = ::pread(m_fd, out.data() + done, chunk, static_cast<off_t>(position));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            fail();
        }
#endif
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}

std::vector<std::uint8_t> FileHandle::readAll() const
{
    const std::int64_t length = size();
    if (length > INT32_MAX)
        throw IoError("File too large", m_path);
    std::vector<std::uint8_t> content(static_cast<std::size_t>(length));
    content.resize(readAt(0, content));
    return content;
}

void FileHandle::writeAt(std::int64_t offset, std::span<const std::uint8_t> data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const std::size_t chunk = std::min(data.size() - done, MaxChunk);
        const std::int64_t position = offset + static_cast<std::int64_t>(done);
#ifdef _WIN32
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(position & 0xFFFFFFFF);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        DWORD put = 0;
        if (!WriteFile(m_handle, data.data() + done, static_cast<DWORD>(chunk), &put, &at))
            fail();
#else
        const ssize_t put = ::pwrite(m_fd, data.data() + done, chunk, static_cast<off_t>(position));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            fail();
        }
#endif
        if (put == 0) {
            // A write that makes no progress would loop for ever; report it as a full disk.
            throw IoError(std::generic_category().message(ENOSPC), m_path);
        }
        done += static_cast<std::size_t>(put);
    }
}

void FileHandle::syncToDisk()
{
#ifdef _WIN32
    if (!FlushFileBuffers(m_handle))
        fail();
#else
    int result;
    do {
        result = ::fsync(m_fd);
    } while (result != 0 && errno == EINTR);
    if (result != 0)
        fail();
#endif
}

void FileHandle::close()
{
#ifdef _WIN32
    HANDLE handle = m_handle;
    m_handle = nullptr;
    if (handle && !CloseHandle(handle))
        fail();
#else
    const int fd = m_fd;
    m_fd = -1;
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR)
        fail();
#endif
}

void setNormalAttributes(const std::filesystem::path &path) noexcept
{
#ifdef _WIN32
    SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
#else
    std::error_code ignored;
    std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add, ignored);
#endif
}

} // namespace tavro::formats

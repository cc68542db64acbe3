#include "formats/FileHandle.h"

#include "formats/Errors.h"
#include "formats/SaveSignalScope.h"
#include "formats/SystemCallFaults.h"
#include "formats/WindowsApi.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <iterator>
#include <string>
#include <system_error>

#ifndef _WIN32
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tavro::formats {

namespace {

// The refusal of anything but a regular file.
constexpr const char *NotRegular = "Not a regular file";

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

#ifdef _WIN32
FileIdentity identityOf(const BY_HANDLE_FILE_INFORMATION &info)
{
    FileIdentity identity;
    identity.device = info.dwVolumeSerialNumber;
    identity.inode = (std::uint64_t(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    identity.size = static_cast<std::int64_t>((std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow);
    identity.modified = static_cast<std::int64_t>((std::uint64_t(info.ftLastWriteTime.dwHighDateTime) << 32)
                                                  | info.ftLastWriteTime.dwLowDateTime);
    return identity;
}
#else
FileIdentity identityOf(const struct stat &info)
{
    FileIdentity identity;
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    identity.size = static_cast<std::int64_t>(info.st_size);
#ifdef __APPLE__
    const struct timespec &modified = info.st_mtimespec;
#else
    const struct timespec &modified = info.st_mtim;
#endif
    identity.modified = static_cast<std::int64_t>(modified.tv_sec) * 1000000000 + modified.tv_nsec;
    return identity;
}

// Runs the system call unless the test seam fails it; either way errno tells why it failed.
template <typename Call>
auto unlessInjected(SystemCall call, const std::filesystem::path &path, Call &&run) -> decltype(run())
{
    if (const int error = injectedFault(call, path)) {
        errno = error;
        return -1;
    }
    return run();
}
#endif

} // namespace

FileHandle::FileHandle(const std::filesystem::path &path, Mode mode, unsigned permissions) : m_path(path)
{
#ifdef _WIN32
    DWORD access = GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = OPEN_EXISTING;
    switch (mode) {
    case Mode::ReadOnly:
        access = GENERIC_READ;
        break;
    case Mode::ReadWrite:
        break;
    case Mode::CreateNew:
        // Fails on any existing name, a link included, which is then never followed.
        disposition = CREATE_NEW;
        break;
    }
    (void)permissions;
    HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (mode == Mode::CreateNew && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS))
            return;
        fail();
    }
    m_handle = handle;
    // Only files on a disk are read and written here, never a pipe or a device.
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        m_handle = nullptr;
        throw IoError(NotRegular, m_path);
    }
#else
    // An existing name is opened without waiting (a named pipe would wait for a writer for
    // ever) and must turn out to be a regular file; the flag changes nothing for those.
    int flags = O_RDWR | O_CLOEXEC | O_NONBLOCK;
    switch (mode) {
    case Mode::ReadOnly:
        flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
        break;
    case Mode::ReadWrite:
        break;
    case Mode::CreateNew:
        // O_EXCL fails on any existing name, a dangling link included; O_NOFOLLOW says so twice.
        flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
        break;
    }
    do {
        m_fd = unlessInjected(SystemCall::Open, path,
                              [&] { return ::open(path.c_str(), flags, static_cast<mode_t>(permissions)); });
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0) {
        if (mode == Mode::CreateNew && errno == EEXIST)
            return;
        fail();
    }
    // A file just created with O_EXCL and O_NOFOLLOW is a regular file, and must not be left
    // behind by a failing look at it.
    if (mode == Mode::CreateNew)
        return;
    struct stat info;
    if (unlessInjected(SystemCall::Fstat, path, [&] { return ::fstat(m_fd, &info); }) != 0) {
        const int error = errno;
        ::close(m_fd);
        m_fd = -1;
        errno = error;
        fail();
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(m_fd);
        m_fd = -1;
        throw IoError(NotRegular, m_path);
    }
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

bool FileHandle::isOpen() const
{
#ifdef _WIN32
    return m_handle != nullptr;
#else
    return m_fd >= 0;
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
    if (unlessInjected(SystemCall::Fstat, m_path, [&] { return ::fstat(m_fd, &info); }) != 0)
        fail();
    return static_cast<std::int64_t>(info.st_size);
#endif
}

FileIdentity FileHandle::identity() const
{
#ifdef _WIN32
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(m_handle, &info))
        fail();
    return identityOf(info);
#else
    struct stat info;
    if (unlessInjected(SystemCall::Fstat, m_path, [&] { return ::fstat(m_fd, &info); }) != 0)
        fail();
    return identityOf(info);
#endif
}

FileIdentity FileHandle::unchangedSince(const FileIdentity &before) const
{
    if (identity() != before)
        throw IoError("The file changed while it was read", m_path);
    return before;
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

ByteSink FileHandle::writerFromStart()
{
    return [this, at = std::int64_t(0)](std::string_view piece) mutable {
        writeAt(at, std::span(reinterpret_cast<const std::uint8_t *>(piece.data()), piece.size()));
        at += static_cast<std::int64_t>(piece.size());
    };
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

void FileHandle::takePermissionsOf(const PathStatus &other)
{
#ifdef _WIN32
    (void)other;
#else
    // Only root may give a file away; anyone else keeps the file as their own.
    if (::fchown(m_fd, static_cast<uid_t>(other.owner), static_cast<gid_t>(other.group)) != 0) {
    }
    const auto bits = static_cast<mode_t>((other.permissions & 0777) | S_IWUSR);
    if (unlessInjected(SystemCall::Fchmod, m_path, [&] { return ::fchmod(m_fd, bits); }) != 0)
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
    if (fd < 0)
        return;
    if (const int injected = injectedFault(SystemCall::Close, m_path)) {
        // The descriptor is gone whatever close says, as with a real failure.
        ::close(fd);
        errno = injected;
        fail();
    }
    if (::close(fd) != 0 && errno != EINTR)
        fail();
#endif
}

PathStatus PathStatus::failure(int error)
{
    PathStatus status;
    status.kind = Kind::Error;
    status.error = error;
#ifdef _WIN32
    status.reason = std::system_category().message(error);
#else
    status.reason = std::generic_category().message(error);
#endif
    return status;
}

const PathStatus &PathStatus::orThrow(const std::filesystem::path &path) const
{
    if (kind == Kind::Error)
        throw IoError(reason, path);
    return *this;
}

PathStatus lookAt(const std::filesystem::path &path)
{
    PathStatus status;
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return status;
        return PathStatus::failure(static_cast<int>(error));
    }
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
        status.kind = PathStatus::Kind::Link;
        return status;
    }
    status.kind = PathStatus::Kind::Other;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return status;
    // The identity comes from the file itself, opened without any access to its content.
    HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return PathStatus{};
        return PathStatus::failure(static_cast<int>(error));
    }
    BY_HANDLE_FILE_INFORMATION info;
    const bool disk = GetFileType(handle) == FILE_TYPE_DISK;
    const bool known = GetFileInformationByHandle(handle, &info);
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!disk)
        return status;
    if (!known)
        return PathStatus::failure(static_cast<int>(error));
    status.kind = PathStatus::Kind::RegularFile;
    status.identity = identityOf(info);
#else
    struct stat info;
    if (unlessInjected(SystemCall::Lstat, path, [&] { return ::lstat(path.c_str(), &info); }) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return status;
        return PathStatus::failure(errno);
    }
    if (S_ISLNK(info.st_mode)) {
        status.kind = PathStatus::Kind::Link;
    } else if (S_ISREG(info.st_mode)) {
        status.kind = PathStatus::Kind::RegularFile;
        status.identity = identityOf(info);
        status.permissions = static_cast<unsigned>(info.st_mode & 07777);
        status.owner = static_cast<unsigned>(info.st_uid);
        status.group = static_cast<unsigned>(info.st_gid);
    } else {
        status.kind = PathStatus::Kind::Other;
    }
#endif
    return status;
}

namespace {

// Follows the links from the path to the name they end at, and sets status to what lookAt finds
// there, or to the Error that stopped the walk.
std::filesystem::path resolveLinks(const std::filesystem::path &path, PathStatus &status)
{
#ifdef _WIN32
    status = lookAt(path);
    if (!status.isLink())
        return path;
    // The system resolves the whole chain when the link is opened.
    HANDLE handle = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // A link to nothing stays a link, which a save refuses to replace.
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            status = PathStatus::failure(static_cast<int>(error));
        return path;
    }
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, resolved.data(), static_cast<DWORD>(resolved.size()),
                                             FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length >= resolved.size()) {
        resolved.resize(length + 1);
        length = GetFinalPathNameByHandleW(handle, resolved.data(), static_cast<DWORD>(resolved.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    }
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (length == 0 || length >= resolved.size()) {
        status = PathStatus::failure(static_cast<int>(error));
        return path;
    }
    resolved.resize(length);
    // The answer comes as \\?\C:\... or \\?\UNC\server\...; give the usual forms.
    const std::wstring unc = L"\\\\?\\UNC\\";
    const std::wstring local = L"\\\\?\\";
    std::filesystem::path final(resolved);
    if (resolved.compare(0, unc.size(), unc) == 0)
        final = std::filesystem::path(L"\\\\" + resolved.substr(unc.size()));
    else if (resolved.compare(0, local.size(), local) == 0)
        final = std::filesystem::path(resolved.substr(local.size()));
    status = lookAt(final);
    return final;
#else
    // As the system itself does, give up after 40 links in a row.
    constexpr int MaxLinks = 40;
    std::filesystem::path current = path;
    for (int followed = 0; followed <= MaxLinks; ++followed) {
        status = lookAt(current);
        if (!status.isLink())
            return current;
        std::string target(256, '\0');
        ssize_t length;
        while ((length = ::readlink(current.c_str(), target.data(), target.size()))
               == static_cast<ssize_t>(target.size()))
            target.resize(target.size() * 2);
        if (length < 0) {
            status = PathStatus::failure(errno);
            return current;
        }
        target.resize(static_cast<std::size_t>(length));
        const std::filesystem::path next(target);
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    status = PathStatus::failure(ELOOP);
    return path;
#endif
}

} // namespace

std::filesystem::path followLinks(const std::filesystem::path &path)
{
    PathStatus status;
    std::filesystem::path target = resolveLinks(path, status);
    if (status.isError())
        throw IoError(status.reason, path);
    return target;
}

PathStatus lookAtTarget(const std::filesystem::path &path)
{
    PathStatus status;
    resolveLinks(path, status);
    return status;
}

void replaceFile(const std::filesystem::path &replacement, const std::filesystem::path &target,
                 bool mustBeNew)
{
#ifdef _WIN32
    DWORD error = ERROR_SUCCESS;
    if (!mustBeNew && GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES) {
        // A read-only, hidden or system file refuses to be replaced; its marks are cleared first
        // and the replace gives the new file the old one's attributes and access rights.
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        // Another program that holds the file without letting it be deleted stops the replace.
        // Said before the replace is tried, which leaves a temporary file of its own behind
        // then (Wine does).
        constexpr DWORD ShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        HANDLE probe = CreateFileW(target.c_str(), DELETE, ShareAll, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE) {
            if (GetLastError() == ERROR_SHARING_VIOLATION)
                throw IoError(lastSystemError(), target);
        } else {
            CloseHandle(probe);
        }
        if (ReplaceFileW(target.c_str(), replacement.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS,
                         nullptr, nullptr))
            return;
        error = GetLastError();
        // Both files are still under their own names: the replace is refused.
        if (error == ERROR_UNABLE_TO_REMOVE_REPLACED) {
            SetLastError(error);
            throw IoError(lastSystemError(), target);
        }
        // Otherwise the file system may not have the call, or the old file is already gone:
        // a plain rename over the name finishes the job.
    }
    // A new file never takes the place of one that appeared meanwhile.
    const DWORD flags = mustBeNew ? MOVEFILE_WRITE_THROUGH : MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (!MoveFileExW(replacement.c_str(), target.c_str(), flags)) {
        if (error != ERROR_SUCCESS)
            SetLastError(error);
        throw IoError(lastSystemError(), target);
    }
#else
    const auto rename = [&] {
#if defined(__linux__) && defined(RENAME_NOREPLACE)
        // A new file never takes the place of one that appeared meanwhile; a file system
        // without the check gets the plain rename, after the save's own check.
        if (mustBeNew) {
            const int result = ::renameat2(AT_FDCWD, replacement.c_str(), AT_FDCWD, target.c_str(),
                                           RENAME_NOREPLACE);
            if (result == 0 || (errno != EINVAL && errno != ENOSYS))
                return result;
        }
#else
        (void)mustBeNew;
#endif
        return ::rename(replacement.c_str(), target.c_str());
    };
    if (unlessInjected(SystemCall::Rename, target, rename) != 0)
        throw IoError(lastSystemError(), target);
    // The new name must reach the disk too; some file systems cannot flush a folder, and the
    // replace itself has already happened, so a failure here changes nothing.
    const std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#endif
}

void removeFile(const std::filesystem::path &path)
{
#ifdef _WIN32
    if (!DeleteFileW(path.c_str()))
        throw IoError(lastSystemError(), path);
#else
    if (unlessInjected(SystemCall::Unlink, path, [&] { return ::unlink(path.c_str()); }) != 0)
        throw IoError(lastSystemError(), path);
#endif
}

void ignoreFileSizeSignal() noexcept
{
#ifndef _WIN32
    struct sigaction ignore{};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, &ignore, nullptr);
#endif
}

#ifndef _WIN32
namespace {

// The signals a save holds back, SIGXFSZ first.
constexpr int SaveSignals[] = {SIGXFSZ, SIGHUP, SIGINT, SIGTERM};
volatile std::sig_atomic_t heldSignal = 0;

extern "C" void holdSignal(int signal)
{
    if (heldSignal != 0) {
        // Asked twice: the user insists, so the program ends now.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    heldSignal = signal;
}

void setHandling(int signal, void (*handler)(int))
{
    struct sigaction action{};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
}

} // namespace
#endif

SaveSignalScope::SaveSignalScope() noexcept
{
#ifndef _WIN32
    heldSignal = 0;
    for (unsigned i = 0; i < std::size(SaveSignals); ++i) {
        // A handler or an ignore of the program's own stays as it is.
        struct sigaction current{};
        if (::sigaction(SaveSignals[i], nullptr, &current) != 0 || (current.sa_flags & SA_SIGINFO)
            || current.sa_handler != SIG_DFL)
            continue;
        setHandling(SaveSignals[i], SaveSignals[i] == SIGXFSZ ? SIG_IGN : holdSignal);
        m_changed |= 1u << i;
    }
#endif
}

SaveSignalScope::~SaveSignalScope()
{
#ifndef _WIN32
    for (unsigned i = 0; i < std::size(SaveSignals); ++i) {
        if (m_changed & (1u << i))
            setHandling(SaveSignals[i], SIG_DFL);
    }
    if (const int signal = heldSignal) {
        heldSignal = 0;
        std::raise(signal);
    }
#endif
}

} // namespace tavro::formats

/*
 * Backs TemporaryCopy. The constructor makes a file of a new name in the system's temporary
 * folder, writes all the bytes to it, closes it, and records both the path and a narrow name for
 * C-library opening; the destructor removes the file and ignores any error. Every failure throws
 * NoTemporaryCopy through refuse, after deleting a file already made, since a throwing constructor
 * gets no destructor call. On Windows the narrow name comes from ansiName; elsewhere it is the
 * path mkstemp filled in.
 */
#include "interchange/TemporaryCopy.h"

#include "formats/WindowsApi.h"
#include "interchange/TranslationError.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <cstring>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <cstdlib>
#include <unistd.h>
#endif

namespace tavro::interchange {

namespace {

[[noreturn]] void refuse(const std::string &reason)
{
    throw TranslationError(TranslationFault::NoTemporaryCopy, {reason});
}

#ifdef _WIN32
// Each caller reads this before DeleteFileW or CloseHandle, which can replace the last error code.
std::string lastError()
{
    return std::system_category().message(static_cast<int>(GetLastError()));
}

// The name in the ANSI code page, which the C library's fopen takes: the short (8.3) form
// when it is plain ASCII, else the long one when every character has its code; empty if
// neither serves.
std::string ansiName(const std::wstring &name)
{
    std::wstring shortName(MAX_PATH + 1, L'\0');
    const DWORD length = GetShortPathNameW(name.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
    // When the buffer is too small, GetShortPathNameW returns a length of at least its size, so a
    // short name that is too long falls through to the long one.
    if (length > 0 && length < shortName.size()) {
        shortName.resize(length);
        bool ascii = true;
        for (const wchar_t c : shortName)
            ascii = ascii && c > 0 && c < 0x80;
        if (ascii)
            return std::string(shortName.begin(), shortName.end());
    }
    BOOL lossy = FALSE;
    // The length of -1 makes the size include the terminator, which is cut off again below.
    // WC_NO_BEST_FIT_CHARS makes any character without an exact code set lossy instead of being
    // replaced by a look-alike.
    const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.c_str(), -1, nullptr, 0, nullptr, &lossy);
    if (size <= 0 || lossy)
        return {};
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, name.c_str(), -1, narrow.data(), size, nullptr, &lossy);
    narrow.resize(static_cast<std::size_t>(size - 1));
    return lossy ? std::string() : narrow;
}
#endif

} // namespace

TemporaryCopy::TemporaryCopy(std::string_view bytes)
{
#ifdef _WIN32
    std::wstring folder(MAX_PATH + 1, L'\0');
    const DWORD folderLength = GetTempPathW(static_cast<DWORD>(folder.size()), folder.data());
    // GetTempPathW returns the size it needs when the buffer is too small, so a length above the
    // size counts as failure.
    if (folderLength == 0 || folderLength > folder.size())
        refuse("no folder for temporary files: " + lastError());
    folder.resize(folderLength);
    std::wstring name(MAX_PATH + 1, L'\0');
    // Makes a file of a new name, so that no other one is ever written.
    if (GetTempFileNameW(folder.c_str(), L"tpo", 0, name.data()) == 0)
        refuse(lastError());
    name.resize(wcslen(name.c_str()));
    m_path = name;
    // GetTempFileNameW with 0 has already created the file, so TRUNCATE_EXISTING opens that file,
    // with no sharing while it is written.
    HANDLE file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                              FILE_ATTRIBUTE_TEMPORARY, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const std::string reason = lastError();
        DeleteFileW(name.c_str());
        refuse(reason);
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        // WriteFile takes a DWORD count, so the chunks are capped at 1 GiB; a short write simply
        // continues from done.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD put = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &put, nullptr)) {
            const std::string reason = lastError();
            CloseHandle(file);
            DeleteFileW(name.c_str());
            refuse(reason);
        }
        done += put;
    }
    if (!CloseHandle(file)) {
        const std::string reason = lastError();
        DeleteFileW(name.c_str());
        refuse(reason);
    }
    // The narrow name is taken after closing, and a file that no narrow name can reach is deleted.
    m_narrowName = ansiName(name);
    if (m_narrowName.empty()) {
        DeleteFileW(name.c_str());
        refuse("the folder for temporary files has a name the PO reader cannot open");
    }
#else
    std::error_code ec;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
    if (ec)
        refuse("no folder for temporary files: " + ec.message());
    // mkstemp replaces the XXXXXX in place, which is why a writable string holds the name.
    std::string name = (folder / "tavro-po-XXXXXX").string();
    // mkstemp makes a file of a new name, readable and writable by this user alone.
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        refuse(name + ": " + std::strerror(errno));
    m_path = name;
    m_narrowName = name;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        // A call cut short by a signal is retried. A return of 0 counts as failure, so the loop
        // cannot spin without progress.
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0) {
            const std::string reason = put < 0 ? std::strerror(errno) : "nothing was written";
            ::close(fd);
            ::unlink(name.c_str());
            refuse(name + ": " + reason);
        }
        done += static_cast<std::size_t>(put);
    }
    if (::close(fd) != 0) {
        const std::string reason = std::strerror(errno);
        ::unlink(name.c_str());
        refuse(name + ": " + reason);
    }
#endif
}

TemporaryCopy::~TemporaryCopy()
{
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing; a file that cannot be removed is
    // left as it is.
    std::filesystem::remove(m_path, ec);
}

} // namespace tavro::interchange

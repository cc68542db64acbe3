#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace tavro::formats {

/// An open file, read and written at explicit offsets and shared with other programs.
/// This is the only place that talks to the operating system's file interface.
class FileHandle
{
public:
    enum class Mode {
        ReadWrite,     ///< An existing file, opened for reading and writing, not cut.
        CreateTruncate ///< Created anew or cut to length 0, opened for reading and writing.
    };

    /// Opens the file; throws IoError with the system's reason.
    FileHandle(const std::filesystem::path &path, Mode mode);
    ~FileHandle();
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    /// The file's size in bytes.
    std::int64_t size() const;
    /// Reads up to out.size() bytes at the offset; returns how many were there.
    std::size_t readAt(std::int64_t offset, std::span<std::uint8_t> out) const;
    /// Reads the whole file; refuses a file larger than a signed 32-bit size.
    std::vector<std::uint8_t> readAll() const;
    /// Writes all bytes at the offset or throws IoError.
    void writeAt(std::int64_t offset, std::span<const std::uint8_t> data);
    /// Flushes the file's data to the disk.
    void syncToDisk();
    /// Closes the file, reporting a failure of the close; the destructor closes silently.
    void close();

    const std::filesystem::path &path() const { return m_path; }

private:
    /// Throws IoError with the reason of the last failed system call and the path.
    [[noreturn]] void fail() const;

    std::filesystem::path m_path;
#ifdef _WIN32
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

/// Makes the file writable ("attributes normal"); failures are ignored.
void setNormalAttributes(const std::filesystem::path &path) noexcept;

} // namespace tavro::formats

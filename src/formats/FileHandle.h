#pragma once

#include "ByteSink.h"
#include "FileIdentity.h"
#include "PathStatus.h"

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
        ReadOnly,       ///< An existing file, opened for reading only.
        ReadWrite,      ///< An existing file, opened for reading and writing, not cut.
        CreateNew       ///< Created only where nothing is at the name, links included; see isOpen().
    };

    /// Opens the file, which must be a regular file (a pipe or device is refused at once,
    /// never waited for); throws IoError with the system's reason. With CreateNew, a name that is
    /// already taken leaves the handle closed instead of throwing, and a new file gets the
    /// permission bits given (less the process's umask; ignored on Windows).
    FileHandle(const std::filesystem::path &path, Mode mode, unsigned permissions = 0666);
    ~FileHandle();
    FileHandle(const FileHandle &) = delete;
    FileHandle &operator=(const FileHandle &) = delete;

    /// False only after CreateNew found the name taken, or after close().
    bool isOpen() const;
    /// The file's size in bytes.
    std::int64_t size() const;
    /// The open file's identity now (its device, inode, size and modification time).
    FileIdentity identity() const;
    /// Throws IoError "The file changed while it was read" unless the identity is still the one
    /// given, taken before the reading began; returns it.
    FileIdentity unchangedSince(const FileIdentity &before) const;
    /// Reads up to out.size() bytes at the offset; returns how many were there.
    std::size_t readAt(std::int64_t offset, std::span<std::uint8_t> out) const;
    /// Reads the whole file; refuses a file larger than a signed 32-bit size.
    std::vector<std::uint8_t> readAll() const;
    /// Writes all bytes at the offset or throws IoError.
    void writeAt(std::int64_t offset, std::span<const std::uint8_t> data);
    /// A sink that writes the bytes it is given one after the other from the file's start.
    ByteSink writerFromStart();
    /// Flushes the file's data to the disk.
    void syncToDisk();
    /// Gives this file the permission bits of the regular file lookAt described, plus write
    /// access for its owner (the read-only mark is cleared), and its owner and group where
    /// allowed (only root may give a file away); throws IoError when the bits cannot be set.
    /// On Windows the replace keeps the old file's attributes, so nothing is done here.
    void takePermissionsOf(const PathStatus &other);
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

/// The path a save writes to: the path itself, or for a symbolic link the file it leads to
/// (links to links followed), so the link stays and its file gets the new content. Throws
/// IoError when a link cannot be read, or when what is at a name cannot be told.
std::filesystem::path followLinks(const std::filesystem::path &path);

/// What a read or a save of the path meets: lookAt of the path with its links followed; a
/// failure on the way is an Error status, never an absence.
PathStatus lookAtTarget(const std::filesystem::path &path);

/// Puts the replacement file in the target's place in one step: the target name then names either
/// the old file or the complete new one, never a mix. With mustBeNew, a file that appeared at the
/// target meanwhile is never replaced (throws IoError "File exists") where the system can tell in
/// the same step. Throws IoError (with the target's path).
void replaceFile(const std::filesystem::path &replacement, const std::filesystem::path &target,
                 bool mustBeNew = false);

/// Removes the file at the path (never a folder's content); throws IoError with the reason.
void removeFile(const std::filesystem::path &path);

/// Makes a write past the process's file-size limit fail with an error instead of a signal ending
/// the process, for good (both programs call it at start); nothing where there is no such signal.
void ignoreFileSizeSignal() noexcept;

} // namespace tavro::formats

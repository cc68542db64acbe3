#pragma once

#include "FileIdentity.h"

#include <filesystem>
#include <string>

namespace tavro::formats {

/// What is at a path, as lookAt found it: exactly one of its kinds.
struct PathStatus
{
    enum class Kind {
        Absent,      ///< Nothing: the system said "no such file" (ENOENT) or a part is not a folder (ENOTDIR).
        RegularFile, ///< A regular file; identity says which and in what state.
        Link,        ///< A symbolic link (Windows: any reparse point), not followed.
        Other,       ///< A folder, device, pipe or socket.
        Error        ///< The system could not tell: error and reason say why.
    };

    Kind kind = Kind::Absent;
    FileIdentity identity;   ///< For RegularFile only.
    unsigned permissions = 0;  ///< For RegularFile on POSIX: the permission bits (07777).
    unsigned owner = 0;        ///< For RegularFile on POSIX: the owning user and group.
    unsigned group = 0;
    int error = 0;           ///< For Error: errno (POSIX) or the system error code (Windows).
    std::string reason;      ///< For Error: the system's message for it.

    bool isAbsent() const { return kind == Kind::Absent; }
    bool isRegularFile() const { return kind == Kind::RegularFile; }
    bool isLink() const { return kind == Kind::Link; }
    bool isError() const { return kind == Kind::Error; }
    /// An Error status for the system's error number (errno, or the error code on Windows).
    static PathStatus failure(int error);
    /// Throws IoError with the reason and the path when the kind is Error; returns itself otherwise.
    const PathStatus &orThrow(const std::filesystem::path &path) const;
};

/// Looks at the path itself, a final symbolic link not followed (lstat). Only "no such file"
/// and "not a folder" count as absent; every other failure is an Error, never taken for absence.
PathStatus lookAt(const std::filesystem::path &path);

} // namespace tavro::formats

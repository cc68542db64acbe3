#pragma once

#include <cstdint>

namespace tavro::formats {

/// Which file a name led to, and its state: equal identities mean the same file, unchanged as
/// far as its size and modification time tell.
struct FileIdentity
{
    std::uint64_t device = 0;   ///< The device (POSIX) or the volume's serial number (Windows).
    std::uint64_t inode = 0;    ///< The inode (POSIX) or the file index on the volume (Windows).
    std::int64_t size = 0;      ///< In bytes.
    std::int64_t modified = 0;  ///< Last modification, in nanoseconds (POSIX) or 100 ns steps (Windows).

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

} // namespace tavro::formats

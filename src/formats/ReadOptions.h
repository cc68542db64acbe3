#pragma once

#include "FileHandle.h"
#include "FileIdentity.h"

namespace tavro::formats {

/// How a reader opens its file, and what it tells back about it.
struct ReadOptions
{
    /// Opens the file for reading and writing, as the editor's Open must; false opens it for
    /// reading only, for everything that only reads.
    bool writable = true;
    /// When set, receives the identity of the file as read (see SeenOnDisk).
    FileIdentity *identity = nullptr;

    FileHandle::Mode mode() const { return writable ? FileHandle::Mode::ReadWrite : FileHandle::Mode::ReadOnly; }
    /// Read-only opening, and the identity into the given place.
    static ReadOptions readOnly(FileIdentity *identity = nullptr) { return {false, identity}; }
};

} // namespace tavro::formats

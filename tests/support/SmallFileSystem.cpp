/*
 * Mounts a size-limited tmpfs on a folder for the object's lifetime on Linux, or records why it
 * could not; the destructor unmounts only what this object mounted.
 */
#include "SmallFileSystem.h"

#ifdef __linux__
#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#endif

namespace tavro::test {

SmallFileSystem::SmallFileSystem(const std::filesystem::path &folder, std::int64_t bytes)
    : m_folder(folder)
{
#ifdef __linux__
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
    if (::mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0)
        m_mounted = true;
    else
        m_whyNot = std::string("cannot mount a small tmpfs here (") + std::strerror(errno)
                   + "); a full file system is tested where the tests run as root";
#else
    (void)bytes;
    m_whyNot = "no tmpfs on this platform";
#endif
}

SmallFileSystem::~SmallFileSystem()
{
#ifdef __linux__
    // MNT_DETACH unmounts lazily, so files a test still holds open do not make the unmount fail.
    if (m_mounted)
        ::umount2(m_folder.c_str(), MNT_DETACH);
#endif
}

} // namespace tavro::test

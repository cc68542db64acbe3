/*
 * Lowers the process's soft file-size limit for as long as a FileSizeLimit object lives, so tests
 * can make file writes fail, and restores the previous soft limit when the object is destroyed. On
 * systems without setrlimit every member does nothing and supported() reports false.
 */
#include "FileSizeLimit.h"

#if defined(__unix__) || defined(__APPLE__)
#include <csignal>
#include <sys/resource.h>
#define TAVRO_HAVE_RLIMIT 1
#endif

namespace tavro::test {

#ifdef TAVRO_HAVE_RLIMIT

FileSizeLimit::FileSizeLimit(std::int64_t bytes)
{
    // A write past the limit then fails with EFBIG instead of ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    // The old limit is saved only after getrlimit succeeds; m_set records whether the new limit
    // took effect, so the destructor restores it only then. The hard limit is left as it was.
    m_old = static_cast<std::int64_t>(limit.rlim_cur);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (!m_set)
        return;
    rlimit limit{};
    // Reads the limits again, so only the soft limit is changed back and the hard limit keeps its
    // current value.
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_old);
    setrlimit(RLIMIT_FSIZE, &limit);
}

bool FileSizeLimit::supported()
{
    return true;
}

#else

FileSizeLimit::FileSizeLimit(std::int64_t) {}
FileSizeLimit::~FileSizeLimit() = default;
bool FileSizeLimit::supported()
{
    return false;
}

#endif

} // namespace tavro::test

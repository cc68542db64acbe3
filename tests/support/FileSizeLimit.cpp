#include "FileSizeLimit.h"

#if defined(__unix__) || defined(__APPLE__)
#include <csignal>
#include <sys/resource.h>
#define TAVRO_HAVE_RLIMIT 1
#endif

namespace tavro::test {

#ifdef TAVRO_HAVE_RLIMIT

FileSizeLimit::FileSizeLimit(std::int64_t bytes, Signal signal)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
        return;
    // Ignored, a write past the limit fails with EFBIG instead of ending the process.
    m_oldHandler = std::signal(SIGXFSZ, signal == Signal::Ignored ? SIG_IGN : SIG_DFL);
    m_old = static_cast<std::uint64_t>(limit.rlim_cur);
    m_saved = true;
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    // No limit at all reads as the largest value, so a flag says whether there is one to restore.
    if (!m_saved)
        return;
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = static_cast<rlim_t>(m_old);
    setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, m_oldHandler);
}

bool FileSizeLimit::supported()
{
    return true;
}

#else

FileSizeLimit::FileSizeLimit(std::int64_t, Signal) {}
FileSizeLimit::~FileSizeLimit() = default;
bool FileSizeLimit::supported()
{
    return false;
}

#endif

} // namespace tavro::test

/*
 * Runs a callable in a forked child whose address space is capped with RLIMIT_AS, while the parent
 * waits and reports the child's exit status.
 */
#include "MemoryLimit.h"

#if defined(__SANITIZE_ADDRESS__)
#define TAVRO_NO_MEMORY_LIMIT 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define TAVRO_NO_MEMORY_LIMIT 1
#endif
#endif

#if (defined(__unix__) || defined(__APPLE__)) && !defined(TAVRO_NO_MEMORY_LIMIT)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#define TAVRO_HAVE_MEMORY_LIMIT 1
#endif

namespace tavro::test {

std::optional<int> exitStatusUnderMemoryLimit(std::int64_t bytes, const std::function<int()> &body)
{
#ifdef TAVRO_HAVE_MEMORY_LIMIT
    const pid_t child = fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        // Exit code 254 means the limit could not be set, and an escaping exception gives 255;
        // _exit ends the child without running the atexit handlers or static destructors it
        // inherited from the parent.
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(254);
        int status = 255;
        try {
            status = body();
        } catch (...) {
        }
        _exit(status);
    }
    int status = 0;
    // The wait is repeated until waitpid succeeds.
    while (waitpid(child, &status, 0) < 0) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 255;
#else
    (void)bytes;
    (void)body;
    return std::nullopt;
#endif
}

} // namespace tavro::test

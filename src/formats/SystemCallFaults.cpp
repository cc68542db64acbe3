/*
 * Holds one process-wide fault function that tests set and the file layer consults before each
 * system call; with none set, every call runs.
 */
#include "formats/SystemCallFaults.h"

#include <utility>

namespace tavro::formats {

namespace {

SystemCallFault &installedFault()
{
    // Built on first use, so asking before any setting finds an empty function and gets 0.
    static SystemCallFault fault;
    return fault;
}

} // namespace

void setSystemCallFault(SystemCallFault fault)
{
    installedFault() = std::move(fault);
}

int injectedFault(SystemCall call, const std::filesystem::path &path)
{
    const SystemCallFault &fault = installedFault();
    return fault ? fault(call, path) : 0;
}

} // namespace tavro::formats

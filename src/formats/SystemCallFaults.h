#pragma once

#include <filesystem>
#include <functional>

namespace tavro::formats {

/// The system calls of the file layer that a test can make fail (POSIX builds).
enum class SystemCall { Open, Stat, Lstat, Fstat, Fchmod, Close, Unlink, Rename };

/// Answers, before a call on the path, 0 to let it run or the error number it fails with.
using SystemCallFault = std::function<int(SystemCall call, const std::filesystem::path &path)>;

/// Makes later calls fail as the function answers; an empty function lets every call run.
/// A seam for tests of what the save and the readers do when the system fails them.
void setSystemCallFault(SystemCallFault fault);

/// The error number the seam gives this call, 0 when it is to run (the file layer asks).
int injectedFault(SystemCall call, const std::filesystem::path &path);

} // namespace tavro::formats

#pragma once

#include "cli/Streams.h"

#include <string>
#include <vector>

namespace tavro::cli {

/// Runs tavro-def with its arguments as bytes (without the program name); returns the exit code:
/// 0 success, 1 a file refused or failed, 2 a usage error.
int runTool(const std::vector<std::string> &arguments, Streams io);

} // namespace tavro::cli

#pragma once

#include "cli/Streams.h"

#include <QStringList>

namespace tavro::cli {

/// Runs tavro-def with its arguments (without the program name); returns the exit code:
/// 0 success, 1 a file refused or failed, 2 a usage error.
int runTool(const QStringList &arguments, Streams io);

} // namespace tavro::cli

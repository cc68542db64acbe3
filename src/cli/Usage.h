#pragma once

#include <string>
#include <string_view>

namespace tavro::cli {

/// The usage of the whole tool.
std::string toolUsage();

/// The usage of one subcommand ("info", "check", "dump", "import"); the tool's for any other.
std::string commandUsage(std::string_view command);

} // namespace tavro::cli

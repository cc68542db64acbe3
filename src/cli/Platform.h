#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::cli {

/// The command-line arguments after the program name, as bytes: on POSIX exactly as the
/// system passed them, on Windows the UTF-16 arguments in UTF-8 (lone surrogates kept as
/// their three-byte forms, so every name survives).
std::vector<std::string> commandLineArguments(int argc, char **argv);

/// The file system path of a command-line argument, unchanged.
std::filesystem::path toPath(std::string_view argument);

/// Switches standard input and output to binary so that bytes pass unchanged (Windows).
void useBinaryStandardStreams();

/// The address of a function in a shared library, which is loaded the first time; null when
/// the library or the function cannot be found.
void *libraryFunction(const char *library, const char *function);

} // namespace tavro::cli

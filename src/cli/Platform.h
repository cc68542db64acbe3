#pragma once

#include <QString>

#include <filesystem>

namespace tavro::cli {

/// The file system path of a command-line argument, in the platform's own encoding.
std::filesystem::path toPath(const QString &argument);

/// Switches standard input and output to binary so that bytes pass unchanged (Windows).
void useBinaryStandardStreams();

} // namespace tavro::cli

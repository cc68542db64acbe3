#pragma once

#include <QString>

#include <filesystem>

namespace tavro::widgets {

/// A path as the file functions take it, from the text a file dialog returns: on POSIX the
/// bytes of the name the dialog listed, also where they are not UTF-8.
std::filesystem::path toFilePath(const QString &path);

/// A path of the file functions as the user reads it.
QString shownPath(const std::filesystem::path &path);

} // namespace tavro::widgets

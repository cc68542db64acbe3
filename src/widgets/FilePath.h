#pragma once

#include <QString>

#include <filesystem>

namespace tavro::widgets {

/// A path as the file functions take it, from the text a file dialog returns: on POSIX the
/// bytes of the name the dialog listed, also where they are not UTF-8.
std::filesystem::path toFilePath(const QString &path);

} // namespace tavro::widgets

#pragma once

#include <QString>

#include <filesystem>

namespace tavro::widgets {

/// A path as the file functions take it, from the text a file dialog returns.
std::filesystem::path toFilePath(const QString &path);

} // namespace tavro::widgets

#pragma once

#include <filesystem>
#include <functional>

namespace tavro::formats {

/// The backup copy of a file: its path with the last three characters replaced by "mte",
/// or the whole path followed by ".mte" where that rule would name the file itself or
/// leave its folder.
std::filesystem::path backupPath(const std::filesystem::path &path);

/// Runs writer(path) protected by a backup copy: the old file is restored (or a new file
/// removed) when the writer throws, and the writer's exception is rethrown. The backup is
/// flushed to disk before the writer starts and removed on every path. When the writer throws
/// and `unchanged` is given, it tells whether the path is back as it was before the save.
void protectedSave(const std::filesystem::path &path,
                   const std::function<void(const std::filesystem::path &)> &writer,
                   bool *unchanged = nullptr);

} // namespace tavro::formats

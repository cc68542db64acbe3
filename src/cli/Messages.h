#pragma once

#include "formats/Errors.h"
#include "formats/SafeSave.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

namespace tavro::cli {

/// Starts a message line about a file: "tavro-def: FILE: ", the name (bytes) shown readably.
std::ostream &complain(std::ostream &err, std::string_view file);

/// What a refused command leaves at its target: "the file is unchanged", "nothing was
/// created" when nothing was there, or "nothing was changed" when that cannot be told.
std::string leftAlone(const std::filesystem::path &target);

/// What a failed save left at its target, as the save reports it.
std::string leftAfter(const formats::SaveError &error);

/// Prints one warning line for each file a save that worked left behind (a backup copy that
/// could not be removed), naming it and why.
void warnLeftBehind(std::ostream &err, std::string_view file, const formats::SaveReport &report);

/// Flushes standard output; false, with a line on err, when that failed.
bool flushed(std::ostream &out, std::ostream &err);

} // namespace tavro::cli

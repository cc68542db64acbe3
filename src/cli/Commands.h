#pragma once

#include "cli/Streams.h"

#include <string>
#include <vector>

namespace tavro::cli {

/// File arguments are bytes, passed to the file system unchanged (see Platform.h).

/// Prints the kind, entry count, stride (car files) and size of a file; 0, or 1 when unreadable.
int infoCommand(const std::string &file, Streams io);

/// Tests that every file would open in the editor; one line per refused file on err, then 1.
int checkCommand(const std::vector<std::string> &files, Streams io);

/// Prints the file's document as JSON; on failure nothing on out, one line on err, and 1.
int dumpCommand(const std::string &file, Streams io);

/// Saves the JSON document (a path, or "-" for io.in) at target (see formats::saveDocument);
/// on any refusal or failure one line on err that says what is on disk, and 1.
int importCommand(const std::string &json, const std::string &target, Streams io);

} // namespace tavro::cli

#pragma once

#include <QString>

#include <ostream>

namespace tavro::cli {

/// Starts a message line about a file: "tavro-def: FILE: ".
std::ostream &complain(std::ostream &err, const QString &file);

/// Flushes standard output; false, with a line on err, when that failed.
bool flushed(std::ostream &out, std::ostream &err);

} // namespace tavro::cli

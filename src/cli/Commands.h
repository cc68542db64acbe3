#pragma once

#include "cli/Streams.h"

#include <QString>
#include <QStringList>

namespace tavro::cli {

/// Prints the kind, entry count, stride (car files) and size of a file; 0, or 1 when unreadable.
int infoCommand(const QString &file, Streams io);

/// Tests that every file would open in the editor; one line per refused file on err, then 1.
int checkCommand(const QStringList &files, Streams io);

/// Prints the file's document as JSON; on failure nothing on out, one line on err, and 1.
int dumpCommand(const QString &file, Streams io);

/// Saves the JSON document (a path, or "-" for io.in) at target (see formats::saveDocument);
/// on any refusal or failure one line on err that says what is on disk, and 1.
int importCommand(const QString &json, const QString &target, Streams io);

} // namespace tavro::cli

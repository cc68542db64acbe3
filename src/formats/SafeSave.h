#pragma once

#include "ByteSink.h"
#include "Document.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tavro::formats {

/// The backup copy of a file: a three-character extension replaced by "mte"
/// (textdb_en.def -> textdb_en.mte); any other name, or one whose extension is already "mte",
/// gets ".mte" appended (a.b -> a.b.mte, x.mte -> x.mte.mte, ab -> ab.mte).
std::filesystem::path backupPath(const std::filesystem::path &path);

/// Saves the document at the path with the writer of its kind, so that whatever fails, at
/// whatever moment, the path holds either the complete old file or the complete new one.
/// The new content goes to a new temporary file beside the file and reaches the disk before
/// it takes the file's place in one step, with the old file's permission bits; the old file
/// is never written into. A symbolic link at the path stays and its file gets the content.
/// A text database is written whole; a car file keeps its bytes as read now, with only the
/// name fields changed, and must still have the document's kind, record size and count.
/// A backup copy lives beside the file while the save runs if its name is free; nothing at
/// the backup or temporary name is followed or destroyed, and neither is left afterwards.
/// Throws SaveError, which says what the path holds afterwards.
void saveDocument(const std::filesystem::path &path, const Document &document);

/// Saves the bytes as the whole new content of the file at the path, as safely as saveDocument
/// (the same temporary file, replace and backup copy); throws SaveError. Bytes handed over as
/// an rvalue are written without a copy.
void saveBytes(const std::filesystem::path &path, std::string bytes);

/// Saves the bytes that produce hands to the sink it is given, piece by piece, as the whole new
/// content of the file at the path, as safely as saveBytes; throws SaveError, also when produce
/// fails (the file then as it was).
void saveStream(const std::filesystem::path &path, const std::function<void(const ByteSink &)> &produce);

} // namespace tavro::formats

#pragma once

#include "ByteSink.h"
#include "Document.h"
#include "FileIdentity.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::formats {

/// The backup copy of a file: a three-character extension replaced by "mte"
/// (textdb_en.def -> textdb_en.mte); any other name, or one whose extension is already "mte",
/// gets ".mte" appended (a.b -> a.b.mte, x.mte -> x.mte.mte, ab -> ab.mte).
std::filesystem::path backupPath(const std::filesystem::path &path);

/// What the caller saw at the file (links followed) when it read or checked it. A save replaces
/// only that: right before the replace, and at its start, it looks again and throws
/// FileChangedError when the file is another one (device, inode), of another size or
/// modification time, of another kind, gone, or there where the caller saw none.
///
/// The editor records the identity its reader gives at Open (and the one each save gives back)
/// and passes SeenOnDisk::file(identity) to Save; Save as to a name that held nothing passes
/// nothing(). Unchecked() leaves the save to take what it finds at its own start.
struct SeenOnDisk
{
    enum class What { Unchecked, Nothing, File };
    What what = What::Unchecked;
    FileIdentity identity; ///< For File.

    static SeenOnDisk unchecked() { return {}; }
    static SeenOnDisk nothing() { return {What::Nothing, {}}; }
    static SeenOnDisk file(const FileIdentity &identity) { return {What::File, identity}; }
};

/// A file a save could not tidy away, and why; the save itself worked.
struct LeftBehind
{
    std::filesystem::path path;
    std::string reason;
};

/// What a save that worked tells besides: the new file's identity, and the files it left behind.
struct SaveReport
{
    /// The saved file as it is now; pass it as SeenOnDisk::file to the next save (unset when it
    /// could not be told).
    std::optional<FileIdentity> written;
    /// A backup copy that could not be removed (its close or removal failed); show it to the user.
    std::vector<LeftBehind> leftBehind;
};

/// Saves the document at the path with the writer of its kind, so that whatever fails, at
/// whatever moment, the path holds either the complete old file or the complete new one.
/// The new content goes to a new temporary file beside the file and reaches the disk before
/// it takes the file's place in one step, with the old file's permission bits; the old file
/// is never written into. A symbolic link at the path stays and its file gets the content.
/// A text database is written whole; a car file keeps its bytes as read now, with only the
/// name fields changed, and must still have the document's kind, record size and count.
/// A backup copy lives beside the file while the save runs if its name is free; nothing at
/// the backup or temporary name is followed or destroyed, and neither is left afterwards.
/// The new file takes the old one's permission bits from its creation, and the backup copy too;
/// when they cannot be given, nothing is replaced. Nothing is replaced either when the file is
/// not what `seen` says (FileChangedError). A backup that cannot be removed stays, listed in
/// the report. Throws SaveError, which says what the path holds afterwards.
SaveReport saveDocument(const std::filesystem::path &path, const Document &document,
                        const SeenOnDisk &seen = {});

/// Saves the bytes as the whole new content of the file at the path, as safely as saveDocument
/// (the same temporary file, replace, check and backup copy); throws SaveError. Bytes handed
/// over as an rvalue are written without a copy.
SaveReport saveBytes(const std::filesystem::path &path, std::string bytes, const SeenOnDisk &seen = {});

/// Saves the bytes that produce hands to the sink it is given, piece by piece, as the whole new
/// content of the file at the path, as safely as saveBytes; throws SaveError, also when produce
/// fails (the file then as it was).
SaveReport saveStream(const std::filesystem::path &path, const std::function<void(const ByteSink &)> &produce,
                      const SeenOnDisk &seen = {});

} // namespace tavro::formats

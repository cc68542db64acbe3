#include "formats/SafeSave.h"

#include "formats/CarFile.h"
#include "formats/Errors.h"
#include "formats/FileHandle.h"
#include "formats/SaveSignalScope.h"
#include "formats/TextDatabase.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <system_error>
#include <type_traits>
#include <vector>

namespace tavro::formats {

namespace fs = std::filesystem;

namespace {

using NativeString = fs::path::string_type;
using NativeChar = NativeString::value_type;

using Left = SaveError::Left;

constexpr std::size_t ReplacedCharacters = 3;
// Enough of a file's start for its kind and record size: every probe byte lies inside.
constexpr std::size_t HeadBytes = 256;
// Tries at a free temporary name before the save gives up.
constexpr int TemporaryNameTries = 100;

// True for a code unit that continues a character (UTF-8 on POSIX, UTF-16 on Windows).
bool continuesCharacter(NativeChar unit)
{
    const auto value = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<NativeChar>>(unit));
    if constexpr (sizeof(NativeChar) == 1)
        return (value & 0xC0) == 0x80;
    else
        return value >= 0xDC00 && value <= 0xDFFF;
}

// Where the last `count` characters of the text begin, or npos when it holds fewer.
std::size_t lastCharactersStart(const NativeString &text, std::size_t count)
{
    std::size_t pos = text.size();
    for (std::size_t found = 0; found < count; ++found) {
        if (pos == 0)
            return NativeString::npos;
        --pos;
        while (pos > 0 && continuesCharacter(text[pos]))
            --pos;
    }
    return pos;
}

bool endsWithMte(const NativeString &name)
{
    if (name.size() < ReplacedCharacters)
        return false;
    const NativeChar *tail = name.data() + name.size() - ReplacedCharacters;
    const char expected[] = "mte";
    for (std::size_t i = 0; i < ReplacedCharacters; ++i) {
        NativeChar unit = tail[i];
        if (unit >= 'A' && unit <= 'Z')
            unit = static_cast<NativeChar>(unit - 'A' + 'a');
        if (unit != static_cast<NativeChar>(expected[i]))
            return false;
    }
    return true;
}

// Removes a file the save made; one that cannot be removed is listed in the report instead.
void tidyAway(const fs::path &path, SaveReport &report)
{
    try {
        removeFile(path);
    } catch (const IoError &error) {
        report.leftBehind.push_back({path, error.reason()});
    }
}

// Copies the file to the backup name, which must be free: anything already there is left
// alone. The copy has the given permission bits from its creation. Returns false when no
// complete copy was made; a part copy is removed, or listed in the report when it cannot be.
bool makeBackup(const fs::path &file, const fs::path &backup, unsigned permissions, SaveReport &report)
{
    bool created = false;
    try {
        FileHandle copy(backup, FileHandle::Mode::CreateNew, permissions);
        if (!copy.isOpen())
            return false;
        created = true;
        FileHandle source(file, FileHandle::Mode::ReadOnly);
        std::vector<std::uint8_t> buffer(std::size_t(1) << 20);
        std::int64_t at = 0;
        while (const std::size_t got = source.readAt(at, buffer)) {
            copy.writeAt(at, std::span(buffer.data(), got));
            at += static_cast<std::int64_t>(got);
        }
        copy.close();
        return true;
    } catch (const std::exception &) {
        // A copy whose close failed is no more trusted than one cut short.
        if (created)
            tidyAway(backup, report);
        return false;
    }
}

// A name for the temporary file that is unlikely to be taken; it is created exclusively anyway.
fs::path temporaryName()
{
    thread_local std::mt19937_64 random(std::random_device{}()
                                        ^ static_cast<std::uint64_t>(
                                            std::chrono::steady_clock::now().time_since_epoch().count()));
    char name[32];
    std::snprintf(name, sizeof name, ".tavro-%08x.tmp", static_cast<unsigned>(random() & 0xFFFFFFFFu));
    return fs::path(name);
}

// The note a failed save adds about the files it made and could not remove.
std::string leftBehindNote(const SaveReport &report)
{
    std::string note;
    for (const LeftBehind &left : report.leftBehind) {
        const std::u8string name = left.path.u8string();
        note += "; " + std::string(name.begin(), name.end()) + " is left behind (" + left.reason + ")";
    }
    return note;
}

std::string reasonOf(const std::exception &error)
{
    if (const auto *io = dynamic_cast<const IoError *>(&error))
        return io->reason();
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return "Not enough memory";
    return error.what();
}

// Writes a new file's exact bytes into a file that is still empty.
using ContentWriter = std::function<void(FileHandle &file)>;

ContentWriter writerOf(std::string bytes)
{
    return [bytes = std::move(bytes)](FileHandle &file) {
        file.writeAt(0, std::span(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
    };
}

// The new file's content: a text database written in pieces (its size checked now), a car file
// as it is now with the names put in.
ContentWriter newContent(const fs::path &path, const fs::path &target, const PathStatus &at,
                         const Document &document)
{
    if (document.kind == FileKind::Text) {
        textFileSize(document, path);
        return [&document, path](FileHandle &file) { writeTextFile(document, file, path); };
    }
    if (!at.isRegularFile())
        throw IoError(std::generic_category().message(ENOENT), path);
    FileHandle current(target, FileHandle::Mode::ReadOnly);
    // The bytes read must be those of the file the save found, unchanged while they are read.
    if (current.identity() != at.identity)
        throw FileChangedError(path);
    const std::int64_t size = current.size();
    // The kind, record size and count come from the first bytes and the size, so a file that
    // grew large is refused before it is read whole.
    std::vector<std::uint8_t> head(static_cast<std::size_t>(std::min<std::int64_t>(size, HeadBytes)));
    if (current.readAt(0, head) != head.size())
        throw IoError("The file changed while it was read", path);
    checkCarLayout(head, size, document, path);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (current.readAt(0, std::span(reinterpret_cast<std::uint8_t *>(bytes.data()), bytes.size()))
        != bytes.size())
        throw IoError("The file changed while it was read", path);
    if (current.identity() != at.identity)
        throw FileChangedError(path);
    current.close();
    patchCarNames(bytes, document);
    return writerOf(std::move(bytes));
}

} // namespace

fs::path backupPath(const fs::path &path)
{
    const NativeString &full = path.native();
    const NativeString extension = path.extension().native();
    // Only an extension of exactly three characters is replaced, and never by itself.
    if (lastCharactersStart(extension, ReplacedCharacters) == 1 && !endsWithMte(extension)) {
        NativeString replaced = full.substr(0, full.size() - (extension.size() - 1));
        for (char c : std::string_view("mte"))
            replaced += static_cast<NativeChar>(c);
        return fs::path(replaced);
    }
    NativeString appended = full;
    for (char c : std::string_view(".mte"))
        appended += static_cast<NativeChar>(c);
    return fs::path(appended);
}

namespace {

// Throws FileChangedError unless what the save found at the target is what the caller saw.
void checkSeen(const SeenOnDisk &seen, const PathStatus &at, const fs::path &path)
{
    switch (seen.what) {
    case SeenOnDisk::What::Unchecked:
        return;
    case SeenOnDisk::What::Nothing:
        if (!at.isAbsent())
            throw FileChangedError(path);
        return;
    case SeenOnDisk::What::File:
        if (!at.isRegularFile() || at.identity != seen.identity)
            throw FileChangedError(path);
        return;
    }
}

// Throws FileChangedError unless the path still leads to the target and the target is what the
// save found there at its start: the same kind and, for a file, the same identity.
void checkStillThere(const fs::path &path, const fs::path &target, const PathStatus &at)
{
    if (followLinks(path) != target)
        throw FileChangedError(path);
    const PathStatus now = lookAt(target).orThrow(target);
    if (now.kind != at.kind || (at.isRegularFile() && now.identity != at.identity))
        throw FileChangedError(path);
}

using ContentOf = std::function<ContentWriter(const fs::path &target, const PathStatus &at)>;

// The save of saveDocument, saveBytes and saveStream; content gives the writer of the new file's
// bytes from the target (links followed) and what is there.
SaveReport saveContent(const fs::path &path, const SeenOnDisk &seen, const ContentOf &content)
{
    // A file-size limit then fails the write, and a request to end the program waits for the
    // save to finish or clean up, instead of ending it half way.
    const SaveSignalScope heldSignals;

    fs::path target;
    PathStatus at;
    try {
        target = followLinks(path);
        at = lookAt(target).orThrow(target);
    } catch (const IoError &error) {
        throw SaveError(error.reason(), path, Left::Unchanged);
    }
    const bool existing = at.isRegularFile();
    const Left untouched = existing ? Left::OldFile : Left::NoFile;
    if (!existing && !at.isAbsent())
        throw SaveError("Not a regular file", path, Left::OldFile);
    checkSeen(seen, at, path);

    SaveReport report;
    ContentWriter write;
    std::unique_ptr<FileHandle> temporary;
    fs::path temporaryPath;
    // The new file is never readable by more than the old one, not even while it is written.
    const unsigned permissions = existing ? (at.permissions & 0777) | 0200 : 0666;
    try {
        write = content(target, at);
        for (int attempt = 0; attempt < TemporaryNameTries && !temporary; ++attempt) {
            temporaryPath = target.parent_path() / temporaryName();
            auto created = std::make_unique<FileHandle>(temporaryPath, FileHandle::Mode::CreateNew, permissions);
            if (created->isOpen())
                temporary = std::move(created);
        }
    } catch (const FileChangedError &) {
        throw;
    } catch (const std::exception &error) {
        throw SaveError(reasonOf(error), path, untouched);
    }
    if (!temporary)
        throw SaveError("No free name for a temporary file", path, untouched);

    fs::path backup;
    bool backedUp = false;
    bool replacing = false;
    try {
        write(*temporary);
        if (existing)
            temporary->takePermissionsOf(at);
        temporary->syncToDisk();
#ifndef _WIN32
        // A rename keeps the file's identity; the replace on Windows may not, so it is read after it.
        report.written = temporary->identity();
#endif
        temporary->close();
        if (existing) {
            backup = backupPath(target);
            backedUp = makeBackup(target, backup, at.permissions & 0777, report);
        }
        // Right before the replace: the file must still be the one the save started from.
        checkStillThere(path, target, at);
        replacing = true;
        replaceFile(temporaryPath, target, !existing);
    } catch (const std::exception &error) {
        temporary.reset();
        // A new file refused because one appeared at its name in the same moment.
        const bool appeared = replacing && !existing && !lookAt(target).isAbsent();
        // Only a replace that failed half way (Windows) can take the old file away: then the new
        // content and the backup copy are all there is, so both stay.
        if (existing && lookAt(target).isAbsent() && lookAt(temporaryPath).isRegularFile()) {
            std::string reason = reasonOf(error);
            if (backedUp) {
                const std::u8string kept = backup.u8string();
                reason += "; the old content is kept at " + std::string(kept.begin(), kept.end());
            }
            throw SaveError(reason, path, Left::NewFileAside, temporaryPath);
        }
        tidyAway(temporaryPath, report);
        if (backedUp)
            tidyAway(backup, report);
        if (appeared || dynamic_cast<const FileChangedError *>(&error))
            throw FileChangedError(path, leftBehindNote(report));
        throw SaveError(reasonOf(error) + leftBehindNote(report), path, untouched);
    }
    if (backedUp)
        tidyAway(backup, report);
#ifdef _WIN32
    const PathStatus written = lookAt(target);
    if (written.isRegularFile())
        report.written = written.identity;
#endif
    return report;
}

} // namespace

SaveReport saveDocument(const fs::path &path, const Document &document, const SeenOnDisk &seen)
{
    return saveContent(path, seen, [&](const fs::path &target, const PathStatus &at) {
        return newContent(path, target, at, document);
    });
}

SaveReport saveBytes(const fs::path &path, std::string bytes, const SeenOnDisk &seen)
{
    // The content is asked for once.
    return saveContent(path, seen,
                       [&bytes](const fs::path &, const PathStatus &) { return writerOf(std::move(bytes)); });
}

SaveReport saveStream(const fs::path &path, const std::function<void(const ByteSink &)> &produce,
                      const SeenOnDisk &seen)
{
    return saveContent(path, seen, [&produce](const fs::path &, const PathStatus &) -> ContentWriter {
        return [&produce](FileHandle &file) { produce(file.writerFromStart()); };
    });
}

} // namespace tavro::formats

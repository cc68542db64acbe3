#include "cli/Commands.h"

#include "cli/FailureText.h"
#include "cli/Messages.h"
#include "cli/ImportError.h"
#include "cli/JsonDocumentReader.h"
#include "cli/JsonDocumentWriter.h"
#include "cli/Platform.h"
#include "cli/PrintableText.h"
#include "cli/QuickJsonDocument.h"
#include "formats/CarFile.h"
#include "formats/DefinitionFile.h"
#include "formats/Errors.h"
#include "formats/Detect.h"
#include "formats/FileHandle.h"
#include "formats/FileKind.h"
#include "formats/PathStatus.h"
#include "formats/SafeSave.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <optional>
#include <string>

namespace tavro::cli {

namespace {

namespace fs = std::filesystem;
using formats::Document;
using formats::FileKind;

struct CheckedFile
{
    formats::Detection detection;
    formats::DocumentOutline outline;
};

// What the editor does on Open, for reading only: detect the kind, then run that kind's reader
// (read(path, kind)).
template <typename Result, typename Read>
std::optional<Result> openWith(const std::string &file, std::ostream &err, Read read)
{
    const fs::path path = toPath(file);
    Result opened;
    try {
        opened.detection = formats::detectkind(path, formats::ReadOptions::readOnly());
    } catch (const std::exception &e) {
        complain(err, file) << "cannot be opened: " << failureReason(e, FileKind::Text) << '\n';
        return std::nullopt;
    }
    try {
        read(opened, path);
    } catch (const std::exception &e) {
        complain(err, file) << "not a valid " << kindDescription(opened.detection.kind) << ": "
                            << failureReason(e, opened.detection.kind) << '\n';
        return std::nullopt;
    }
    return opened;
}

// The same checks without reading the texts, so that a file of any size is checked in a
// small, fixed amount of memory.
std::optional<CheckedFile> checkFile(const std::string &file, std::ostream &err)
{
    return openWith<CheckedFile>(file, err, [](CheckedFile &checked, const fs::path &path) {
        checked.outline = formats::checkDocument(path, checked.detection.kind, formats::ReadOptions::readOnly());
    });
}

// Reads and parses the JSON document of import: a path, or "-" for io.in. A regular file
// larger than any dump is refused before it is read; anything else is cut off at the same
// size while it is read. Prints the refusal, ending in what is left at the target, and gives
// nothing when the document is refused.
std::optional<Document> readJsonDocument(const std::string &json, const std::string &left,
                                         Streams io)
{
    const bool standardInput = json == "-";
    const std::string name = standardInput ? "standard input" : json;
    try {
        if (standardInput)
            return documentFromJson(io.in);
        const fs::path path = toPath(json);
        const formats::PathStatus status = formats::lookAtTarget(path);
        if (status.isError()) {
            complain(io.err, name) << "cannot be read: " << printable(status.reason) << "; " << left << '\n';
            return std::nullopt;
        }
        std::error_code ec;
        if (status.kind == formats::PathStatus::Kind::Other && fs::is_directory(path, ec)) {
            complain(io.err, name) << "is a folder; " << left << '\n';
            return std::nullopt;
        }
        const bool regular = status.isRegularFile();
        const auto size = regular ? static_cast<std::uint64_t>(status.identity.size) : 0;
        if (size > MaxJsonBytes) {
            complain(io.err, name) << "is " << size << " bytes, more than the " << MaxJsonBytes
                                   << " of a dump of any definition file; " << left << '\n';
            return std::nullopt;
        }
        // A file of the shape dump writes is read whole and fast; anything else, or anything
        // unusual about it, is read as a stream by the strict reader, which says what is wrong.
        if (regular) {
            if (auto document = quickDocumentFromJsonFile(path, size))
                return document;
        }
        errno = 0;
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            const int error = errno;
            complain(io.err, name) << "cannot be read: "
                                   << (error ? printable(std::strerror(error)) : "cannot be opened")
                                   << "; " << left << '\n';
            return std::nullopt;
        }
        return documentFromJson(in);
    } catch (const ImportError &e) {
        complain(io.err, name) << e.what() << "; " << left << '\n';
    } catch (const std::bad_alloc &) {
        complain(io.err, name) << "out of memory while reading the JSON; " << left << '\n';
    }
    return std::nullopt;
}

// Looks at the target of a save (links followed); prints why nothing is done when that cannot
// be told, and gives nothing then.
std::optional<formats::PathStatus> lookAtTarget(const std::string &target, std::ostream &err)
{
    const formats::PathStatus status = formats::lookAtTarget(toPath(target));
    if (status.isError()) {
        complain(err, target) << "cannot be read: " << printable(status.reason) << "; nothing was changed\n";
        return std::nullopt;
    }
    return status;
}

// Checks that a car document fits the existing file it is written into and takes the file's
// stride; prints the refusal and gives nothing otherwise, or what the save may replace.
std::optional<formats::SeenOnDisk> fitToCarFile(Document &document, const std::string &target, std::ostream &err)
{
    const fs::path path = toPath(target);
    const std::string wanted = kindDescription(document.kind);
    const auto status = lookAtTarget(target, err);
    if (!status)
        return std::nullopt;
    const std::string left = status->isAbsent() ? "nothing was created" : "the file is unchanged";
    if (!status->isRegularFile()) {
        complain(err, target) << (status->isAbsent() ? "no such file" : "not a file") << "; a "
                              << wanted << " is written into an existing file; " << left << '\n';
        return std::nullopt;
    }
    formats::Detection detection;
    try {
        detection = formats::detectkind(path, formats::ReadOptions::readOnly());
    } catch (const std::exception &e) {
        complain(err, target) << "cannot be opened: " << failureReason(e, document.kind) << "; "
                              << left << '\n';
        return std::nullopt;
    }
    if (detection.kind != document.kind) {
        complain(err, target) << "is a " << kindDescription(detection.kind) << ", not a "
                              << wanted << "; " << left << '\n';
        return std::nullopt;
    }
    Document current;
    formats::FileIdentity read;
    try {
        current = formats::readDocument(path, document.kind, formats::ReadOptions::readOnly(&read));
    } catch (const std::exception &e) {
        complain(err, target) << "not a valid " << wanted << ": "
                              << failureReason(e, document.kind) << "; " << left << '\n';
        return std::nullopt;
    }
    if (read != detection.identity) {
        complain(err, target) << "cannot be read: the file changed while it was read; " << left << '\n';
        return std::nullopt;
    }
    if (current.size() != document.size()) {
        complain(err, target) << "holds " << current.size()
                              << " car records, the document has " << document.size()
                              << " entries; " << left << '\n';
        return std::nullopt;
    }
    document.stride = current.stride;
    for (std::size_t i = 0; i < document.size(); ++i) {
        const std::size_t size = document.text(i).size();
        if (size > static_cast<std::size_t>(formats::CarNameSize))
            complain(err, target) << "warning: entries[" << i << "]: the name of " << size
                                  << " bytes is cut to its first " << formats::CarNameSize
                                  << '\n';
    }
    return formats::SeenOnDisk::file(read);
}

// Checks that a text database may replace what is at the target: nothing, or a file that is not
// a car file; prints the refusal and gives nothing otherwise, or what the save may replace.
std::optional<formats::SeenOnDisk> fitToTextTarget(const std::string &target, std::ostream &err)
{
    const fs::path path = toPath(target);
    const auto status = lookAtTarget(target, err);
    if (!status)
        return std::nullopt;
    if (status->isAbsent())
        return formats::SeenOnDisk::nothing();
    if (!status->isRegularFile()) {
        std::error_code ec;
        complain(err, target) << (fs::is_directory(path, ec) ? "is a folder" : "is not a regular file")
                              << "; it is unchanged\n";
        return std::nullopt;
    }
    formats::Detection detection;
    try {
        detection = formats::detectkind(path, formats::ReadOptions::readOnly());
    } catch (const std::exception &e) {
        complain(err, target) << "cannot be opened: " << failureReason(e, FileKind::Text)
                              << "; the file is unchanged\n";
        return std::nullopt;
    }
    if (detection.kind != FileKind::Text) {
        complain(err, target) << "is a " << kindDescription(detection.kind)
                              << ", not a text database; the file is unchanged\n";
        return std::nullopt;
    }
    // The save replaces this file only, never one put in its place meanwhile.
    return formats::SeenOnDisk::file(detection.identity);
}

} // namespace

int infoCommand(const std::string &file, Streams io)
{
    const auto checked = checkFile(file, io.err);
    if (!checked)
        return 1;
    const FileKind kind = checked->detection.kind;
    io.out << "file: " << printable(file) << '\n'
           << "kind: " << formats::kindLiteral(kind) << '\n'
           << "entries: " << checked->outline.entries << '\n';
    if (kind != FileKind::Text)
        io.out << "stride: " << checked->outline.stride << '\n';
    io.out << "size: " << checked->detection.FileSize << '\n';
    return flushed(io.out, io.err) ? 0 : 1;
}

int checkCommand(const std::vector<std::string> &files, Streams io)
{
    bool allOpen = true;
    for (const std::string &file : files)
        allOpen = checkFile(file, io.err).has_value() && allOpen;
    return allOpen ? 0 : 1;
}

int dumpCommand(const std::string &file, Streams io)
{
    // A text database goes out while it is read; its every check comes before the first entry.
    struct Dumped
    {
        formats::Detection detection;
    };
    const auto dumped = openWith<Dumped>(file, io.err, [&io](Dumped &opened, const fs::path &path) {
        if (opened.detection.kind == FileKind::Text)
            writeTextDatabaseJson(io.out, path);
        else
            writeDocumentJson(io.out, formats::readDocument(path, opened.detection.kind,
                                                            formats::ReadOptions::readOnly()));
    });
    if (!dumped)
        return 1;
    return flushed(io.out, io.err) ? 0 : 1;
}

int importCommand(const std::string &json, const std::string &target, Streams io)
{
    const fs::path path = toPath(target);
    auto parsed = readJsonDocument(json, leftAlone(path), io);
    if (!parsed)
        return 1;
    Document &document = *parsed;

    const auto seen = document.kind == FileKind::Text ? fitToTextTarget(target, io.err)
                                                      : fitToCarFile(document, target, io.err);
    if (!seen)
        return 1;

    try {
        warnLeftBehind(io.err, target, formats::saveDocument(path, document, *seen));
    } catch (const formats::SaveError &e) {
        complain(io.err, target) << "cannot be written: " << failureReason(e, document.kind) << "; "
                                 << leftAfter(e) << '\n';
        return 1;
    }
    return 0;
}

} // namespace tavro::cli

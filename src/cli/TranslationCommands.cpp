/*
 * Runs the export, merge and compare commands on text databases. Every input database goes through
 * readTextDatabase, which detects the kind, reads the file and checks that both steps saw the same
 * file, writing a one-line refusal ending in a caller-supplied tail that tells what was left
 * unchanged. Export turns the database, with an optional source database, into units written as
 * CSV or PO, streamed to standard output or through saveStream after guarding the target against
 * being one of the inputs. Merge reads the target, or starts from an empty document when it does
 * not exist, merges the translation units into it, and saves only when something changed. Compare
 * reports differences as plain lines or JSON and exits 1 when there are any findings.
 */
#include "cli/TranslationCommands.h"

#include "cli/FailureText.h"
#include "cli/Messages.h"
#include "cli/JsonDocumentWriter.h"
#include "cli/Platform.h"
#include "cli/PrintableText.h"
#include "formats/Detect.h"
#include "formats/FileHandle.h"
#include "formats/PathStatus.h"
#include "formats/SafeSave.h"
#include "formats/TextDatabase.h"
#include "interchange/Compare.h"
#include "interchange/Csv.h"
#include "interchange/Export.h"
#include "interchange/Merge.h"
#include "interchange/Placeholders.h"
#include "interchange/Po.h"
#include "interchange/TextCoding.h"
#include "interchange/TranslationError.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace tavro::cli {

namespace {

namespace fs = std::filesystem;
using formats::Document;
using formats::FileKind;
using interchange::TranslationError;

// The refusal of a translation: "line N: reason" when it is about one row.
std::string refusalText(const TranslationError &error)
{
    // A line of 0 means the error is about the whole translation rather than one row.
    if (error.line() == 0)
        return error.what();
    return "line " + std::to_string(error.line()) + ": " + error.what();
}

// The file's name without its folder, readable as UTF-8 whatever bytes it holds.
std::string fileName(const std::string &file)
{
    // Only the last part of the path is kept, for use in the PO header.
    const std::u8string name = toPath(file).filename().u8string();
    return printable(std::string(name.begin(), name.end()));
}

// Reads a text database as the editor opens it, but for reading only; a car file or an invalid
// file is refused with one line ending in `after` (such as "; the file is unchanged"). The
// identity of the file read goes to `identity` when given.
std::optional<Document> readTextDatabase(const std::string &file, const std::string &after,
                                         std::ostream &err, formats::FileIdentity *identity = nullptr)
{
    const fs::path path = toPath(file);
    formats::Detection detection;
    try {
        // Kind detection is a separate open of the file, so its identity is kept to be checked
        // against the read below.
        detection = formats::detectkind(path, formats::ReadOptions::readOnly());
    } catch (const std::exception &e) {
        complain(err, file) << "cannot be opened: " << failureReason(e, FileKind::Text) << after
                            << '\n';
        return std::nullopt;
    }
    // Car files and other kinds are refused before any reading, with their kind named in the
    // message.
    if (detection.kind != FileKind::Text) {
        complain(err, file) << "is a " << kindDescription(detection.kind)
                            << "; translations are made of text databases" << after << '\n';
        return std::nullopt;
    }
    formats::FileIdentity read;
    std::optional<Document> document;
    try {
        // The identity of the file actually read is captured in read.
        document = formats::readtext(path, formats::ReadOptions::readOnly(&read));
    } catch (const std::exception &e) {
        complain(err, file) << "not a valid text database: " << failureReason(e, FileKind::Text)
                            << after << '\n';
        return std::nullopt;
    }
    // Detected and read must be the same file, as it was.
    if (read != detection.identity) {
        complain(err, file) << "cannot be read: the file changed while it was read" << after << '\n';
        return std::nullopt;
    }
    // Callers use the identity to refuse writing over an input and to tell the save what the
    // target was when it was read.
    if (identity)
        *identity = read;
    return document;
}

// The refusal of a target that is not a regular file.
std::string notAFile(const fs::path &path)
{
    std::error_code ec;
    // The error_code form never throws; a failed check counts as not a folder.
    return fs::is_directory(path, ec) ? "is a folder" : "is not a regular file";
}

// The current time as PO headers give it: "YYYY-MM-DD HH:MM+0000".
std::string poDate()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    // Zeroed, so if gmtime fails the result is an empty string; the formatted time is 21
    // characters and fits.
    char buffer[32] = {};
    if (const std::tm *utc = std::gmtime(&now))
        std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M+0000", utc);
    return buffer;
}

} // namespace

int exportCommand(const ExportRequest &request, Streams io)
{
    // "-" as -o means standard output, the same as no -o.
    const bool toFile = request.output && *request.output != "-";
    // The tail for every refusal: what leftAlone says about the output file, or "nothing written"
    // for standard output.
    const std::string after = "; " + (toFile ? leftAlone(toPath(*request.output)) : std::string("nothing written"));
    // inputs[1] stays default when there is no source; the self-check below skips it because its
    // name pointer is null.
    formats::FileIdentity inputs[2];
    const auto file = readTextDatabase(request.file, after, io.err, &inputs[0]);
    if (!file)
        return 1;
    std::optional<Document> source;
    if (request.source) {
        source = readTextDatabase(*request.source, after, io.err, &inputs[1]);
        if (!source)
            return 1;
    }
    // The units come from the file, with the source database passed when given and null otherwise.
    const std::vector<interchange::UnitView> units = interchange::exportUnits(*file, source ? &*source : nullptr);

    // The file goes out in pieces as it is made, to standard output or through the safe save;
    // a PO file first refuses texts it cannot carry.
    const bool templateForm = toFile && interchange::isTemplatePath(toPath(*request.output));
    // Built for CSV too, where it is not used.
    const interchange::PoHeader header{fileName(request.file), request.language, poDate(), templateForm};
    if (request.format == interchange::TranslationFormat::Po) {
        try {
            // Runs before any byte is written, so a refused text leaves standard output empty and
            // the target file untouched.
            interchange::checkPoTexts(units);
        } catch (const TranslationError &e) {
            complain(io.err, request.file) << e.what() << after << '\n';
            return 1;
        }
    }
    // One writer serves both sinks; the format decides whether the separator or the header is
    // used.
    const auto write = [&](const formats::ByteSink &sink) {
        if (request.format == interchange::TranslationFormat::Csv)
            interchange::writeCsv(units, request.separator, sink);
        else
            interchange::writePo(units, header, sink);
    };
    if (!toFile) {
        // Chunks go straight to the stream; a write failure shows only in the flushed check
        // afterwards.
        write([&io](std::string_view chunk) {
            io.out.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        });
        return flushed(io.out, io.err) ? 0 : 1;
    }

    const fs::path path = toPath(*request.output);
    // Only a sure absence or a regular file lets the export go on; a failure to look is reported
    // with nothing changed.
    const formats::PathStatus status = formats::lookAtTarget(path);
    if (status.isError()) {
        complain(io.err, *request.output) << "cannot be read: " << printable(status.reason)
                                          << "; nothing was changed\n";
        return 1;
    }
    if (!status.isAbsent() && !status.isRegularFile()) {
        complain(io.err, *request.output) << notAFile(path) << after << '\n';
        return 1;
    }
    // A slip such as -o textdb_de.def would put the translation over a language file.
    const std::string *names[2] = {&request.file, request.source ? &*request.source : nullptr};
    for (int i = 0; i < 2; ++i) {
        // Device and inode are compared with those of each input read, so the same file reached
        // through another name or a hard link is also caught.
        if (names[i] && status.isRegularFile() && status.identity.device == inputs[i].device
            && status.identity.inode == inputs[i].inode) {
            complain(io.err, *request.output) << "is " << printable(*names[i])
                                              << " itself, an input of the export" << after << '\n';
            return 1;
        }
    }
    // An absent target is saved as new; an existing one carries the identity seen by lookAtTarget
    // into the save.
    const formats::SeenOnDisk seen = status.isAbsent() ? formats::SeenOnDisk::nothing()
                                                       : formats::SeenOnDisk::file(status.identity);
    try {
        // The save's result goes to warnLeftBehind, which is given the output name and may warn on
        // the error stream.
        warnLeftBehind(io.err, *request.output, formats::saveStream(path, write, seen));
    } catch (const formats::SaveError &e) {
        // The tail of the message comes from leftAfter for the failed save, not from after.
        complain(io.err, *request.output) << "cannot be written: " << failureReason(e, FileKind::Text)
                                          << "; " << leftAfter(e) << '\n';
        return 1;
    }
    return 0;
}

int mergeCommand(const MergeRequest &request, Streams io)
{
    const fs::path path = toPath(request.target);
    // Only a sure "no such file" makes a new file; any other failure to look stops the merge.
    const formats::PathStatus status = formats::lookAtTarget(path);
    if (status.isError()) {
        complain(io.err, request.target) << "cannot be read: " << printable(status.reason)
                                         << "; nothing was changed\n";
        return 1;
    }
    // The tail of every later refusal depends on whether the target existed when looked at.
    const bool exists = !status.isAbsent();
    const std::string after = exists ? "; the file is unchanged" : "; nothing was created";
    if (exists && !status.isRegularFile()) {
        complain(io.err, request.target) << notAFile(path) << after << '\n';
        return 1;
    }
    // Stays empty when the target is absent, so the merge builds a new database from the
    // translation alone.
    Document document;
    formats::SeenOnDisk seen = formats::SeenOnDisk::nothing();
    if (exists) {
        formats::FileIdentity identity;
        // The identity read here is what the save is told it will overwrite.
        auto read = readTextDatabase(request.target, after, io.err, &identity);
        if (!read)
            return 1;
        document = std::move(*read);
        seen = formats::SeenOnDisk::file(identity);
    }

    interchange::MergeCounts counts;
    std::size_t skippedFuzzy = 0;
    try {
        // A merge takes the targets only.
        const auto units = interchange::readTranslationUnits(toPath(request.translation), request.format,
                                                             request.useFuzzy, &skippedFuzzy, false);
        // Runs inside the try, so a translation error in the merge itself is reported like a read
        // error, with the row's line when it has one.
        counts = interchange::mergeTranslation(document, units);
    } catch (const TranslationError &e) {
        complain(io.err, request.translation) << refusalText(e) << after << '\n';
        return 1;
    }
    // A document still without entries after the merge is refused and nothing is written.
    if (document.empty()) {
        complain(io.err, request.translation)
            << "no unit has a target, and a new text database needs at least one entry" << after
            << '\n';
        return 1;
    }
    // A warning only; it does not change the exit code.
    if (skippedFuzzy > 0)
        complain(io.err, request.translation)
            << skippedFuzzy << " fuzzy " << (skippedFuzzy == 1 ? "entry" : "entries")
            << " left out (--use-fuzzy takes them)\n";

    // Nothing to change: the file is not even rewritten.
    if (!request.dryRun && (!exists || counts.changed + counts.added > 0)) {
        try {
            // Skipped for --dry-run, and for an existing target when counts show nothing changed
            // or added; a new file is always saved.
            warnLeftBehind(io.err, request.target, formats::saveDocument(path, document, seen));
        } catch (const formats::SaveError &e) {
            complain(io.err, request.target) << "cannot be written: " << failureReason(e, FileKind::Text)
                                             << "; " << leftAfter(e) << '\n';
            return 1;
        }
    }
    // The summary is printed for dry runs too; the exit code then depends only on the output
    // flushing.
    io.out << interchange::mergeSummary(counts) << '\n';
    return flushed(io.out, io.err) ? 0 : 1;
}

namespace {

std::string shown(std::string_view bytes)
{
    std::string text;
    // The bytes are passed through appendUtf8Text before being shown in the plain report.
    interchange::appendUtf8Text(text, bytes);
    return text;
}

// Joins conversions with spaces, such as "%d %s", and gives "none" for an empty list.
std::string joined(const std::vector<std::string> &conversions)
{
    std::string text;
    for (const std::string &conversion : conversions)
        text += (text.empty() ? "" : " ") + conversion;
    return text.empty() ? "none" : text;
}

std::string jsonList(const std::vector<std::string> &items)
{
    std::string out = "[";
    // The first item makes out longer than "[", so every later item is preceded by a comma.
    for (const std::string &item : items)
        out += (out.size() > 1 ? "," : "") + jsonStringOfBytes(item);
    return out + "]";
}

// A JSON string of UTF-8 text such as a file name.
std::string jsonStringOfUtf8(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
            out += buffer;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string reportJson(const interchange::CompareReport &report, const std::string &sourceName,
                        const std::string &fileName)
{
    std::string out = "{\"source\":" + jsonStringOfUtf8(sourceName) + ",\"file\":"
                      + jsonStringOfUtf8(fileName);
    // Writes one list of IDs on a single line, such as "missing":[3,17].
    const auto ids = [&out](const char *key, const std::vector<std::int32_t> &list) {
        out += ",\"" + std::string(key) + "\":[";
        for (std::size_t i = 0; i < list.size(); ++i)
            out += (i ? "," : "") + std::to_string(list[i]);
        out += "]";
    };
    const auto pairs = [&out](const char *key, const std::vector<interchange::TextPair> &list,
                              const auto &details) {
        // Each pair goes on its own line as an object with its id and the fields that details adds
        // for that kind.
        out += ",\n\"" + std::string(key) + "\":[";
        for (std::size_t i = 0; i < list.size(); ++i) {
            out += i ? ",\n" : "\n";
            out += "{\"id\":" + std::to_string(list[i].id) + details(list[i]) + "}";
        }
        out += "]";
    };
    ids("missing", report.missing);
    ids("extra", report.extra);
    // The identical text is given once, from the source, since both sides hold the same bytes.
    pairs("identical", report.identical, [](const interchange::TextPair &pair) {
        return ",\"text\":" + jsonStringOfBytes(pair.source);
    });
    pairs("placeholders", report.placeholders, [](const interchange::TextPair &pair) {
        return ",\"source\":" + jsonList(interchange::printfConversions(pair.source))
               + ",\"file\":" + jsonList(interchange::printfConversions(pair.file));
    });
    pairs("lineBreaks", report.lineBreaks, [](const interchange::TextPair &pair) {
        return ",\"source\":" + std::to_string(interchange::lineBreakCount(pair.source))
               + ",\"file\":" + std::to_string(interchange::lineBreakCount(pair.file));
    });
    // The total of findings comes last, followed by a newline.
    out += ",\n\"findings\":" + std::to_string(report.findings()) + "}\n";
    return out;
}

} // namespace

int compareCommand(const std::string &source, const std::string &file, bool json, Streams io)
{
    // An empty tail, since compare writes no file and a refusal has nothing left to report.
    const auto sourceDocument = readTextDatabase(source, "", io.err);
    if (!sourceDocument)
        return 1;
    const auto fileDocument = readTextDatabase(file, "", io.err);
    if (!fileDocument)
        return 1;
    const interchange::CompareReport report = interchange::compareTexts(*sourceDocument, *fileDocument);
    // Both the JSON and the plain report use the printable forms of the names.
    const std::string sourceName = printable(source);
    const std::string fileName = printable(file);

    if (json) {
        io.out << reportJson(report, sourceName, fileName);
    } else {
        std::string out;
        // Plain output groups the findings by kind, one line per ID, and ends with a line of
        // totals.
        for (const std::int32_t id : report.missing)
            out += "ID " + std::to_string(id) + ": missing from " + fileName + "\n";
        for (const std::int32_t id : report.extra)
            out += "ID " + std::to_string(id) + ": not in " + sourceName + "\n";
        for (const auto &pair : report.identical)
            out += "ID " + std::to_string(pair.id) + ": the same text in both (untranslated?): "
                   + shown(pair.source) + "\n";
        for (const auto &pair : report.placeholders)
            out += "ID " + std::to_string(pair.id) + ": placeholders differ: "
                   + joined(interchange::printfConversions(pair.source)) + " in " + sourceName
                   + ", " + joined(interchange::printfConversions(pair.file)) + " in " + fileName
                   + "\n";
        for (const auto &pair : report.lineBreaks)
            out += "ID " + std::to_string(pair.id) + ": line breaks differ: "
                   + std::to_string(interchange::lineBreakCount(pair.source)) + " in " + sourceName
                   + ", " + std::to_string(interchange::lineBreakCount(pair.file)) + " in "
                   + fileName + "\n";
        out += std::to_string(report.missing.size()) + " missing, "
               + std::to_string(report.extra.size()) + " extra, "
               + std::to_string(report.identical.size()) + " identical, "
               + std::to_string(report.placeholders.size()) + " with other placeholders, "
               + std::to_string(report.lineBreaks.size()) + " with other line breaks\n";
        io.out << out;
    }
    if (!flushed(io.out, io.err))
        return 1;
    // Returns 1 whenever any finding exists, as well as for unreadable inputs or an output that
    // did not flush.
    return report.findings() == 0 ? 0 : 1;
}

} // namespace tavro::cli

#pragma once

#include "cli/Streams.h"
#include "interchange/Translation.h"

#include <optional>
#include <string>

namespace tavro::cli {

/// What export writes, as given on the command line.
struct ExportRequest
{
    std::string file; ///< Bytes, as every file argument.
    std::optional<std::string> source;
    interchange::TranslationFormat format = interchange::TranslationFormat::Csv;
    char separator = ',';
    std::string language;
    std::optional<std::string> output; ///< Nothing: standard output.
};

/// Writes the translation units of a text database (with a source language, when given) as
/// CSV or PO; on failure one line on err, nothing written, and 1.
int exportCommand(const ExportRequest &request, Streams io);

/// What merge does, as given on the command line.
struct MergeRequest
{
    std::string translation;
    std::string target;
    interchange::TranslationFormat format = interchange::TranslationFormat::Csv;
    bool useFuzzy = false;
    bool dryRun = false;
};

/// Writes the targets of a translation into a text database (created when missing) and
/// prints "N changed, N added, N unchanged"; on a refusal one line on err naming the row,
/// the file untouched, and 1.
int mergeCommand(const MergeRequest &request, Streams io);

/// Reports what a translated text database lacks or holds beyond its source and the texts
/// that look untranslated or have other placeholders, then a summary line (or one JSON
/// object); 0 when there is nothing to report, 1 otherwise or when a file cannot be read.
int compareCommand(const std::string &source, const std::string &file, bool json, Streams io);

} // namespace tavro::cli

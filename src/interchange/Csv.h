#pragma once

#include "formats/ByteSink.h"
#include "interchange/TranslationUnits.h"
#include "interchange/Unit.h"

#include <string>
#include <string_view>
#include <vector>

namespace tavro::interchange {

/// The units as CSV: UTF-8 with a byte order mark, the header row ID,Source,Target, fields
/// quoted when they hold the separator, a quote, CR or LF (quotes doubled), CRLF line ends.
/// separator is ',' or ';'.
std::string writeCsv(const std::vector<UnitView> &units, char separator = ',');
/// The same, handed to sink in pieces.
void writeCsv(const std::vector<UnitView> &units, char separator, const formats::ByteSink &sink);
inline std::string writeCsv(const std::vector<Unit> &units, char separator = ',')
{
    return writeCsv(viewsOf(units), separator);
}

/// The units of a CSV translation in row order, with the line each row starts on. Takes a
/// byte order mark or none, LF, CRLF or CR line ends, and the separator (',' or ';') that
/// the header row uses; finds the ID, Source and Target columns by their header names in
/// any order and letter case and ignores other columns; skips rows whose fields are all
/// empty. Throws TranslationError for a file in UTF-16 or UTF-32 or beginning with a zero
/// byte (see checkUtf8Start), a malformed file, a missing ID or Target column, a row with
/// another number of fields than the header, an ID that is not a whole number in the signed
/// 32-bit range, or a target that is not UTF-8 or not Windows-1252.
std::vector<Unit> readCsv(std::string_view bytes);
/// The same units, their texts held together; the sources are left empty unless withSources.
TranslationUnits readCsvUnits(std::string_view bytes, bool withSources = true);

} // namespace tavro::interchange

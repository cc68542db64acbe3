#pragma once

#include "formats/ByteSink.h"
#include "interchange/Unit.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tavro::interchange {

/// What goes into the header entry of a PO file.
struct PoHeader
{
    std::string project;  ///< Project-Id-Version, such as the file's name.
    std::string language; ///< Language, such as "de"; may be empty.
    std::string date;     ///< The creation or revision date, "YYYY-MM-DD HH:MM+ZZZZ".
    bool templateForm = false; ///< A template (.pot): a fuzzy header with the usual blanks.
};

/// The source text written for a unit whose source is empty (a PO msgid cannot be empty
/// there); an extracted comment marks such entries so that they read back as empty.
inline constexpr std::string_view EmptySourceMsgid = "(no source text)";
inline constexpr std::string_view EmptySourceComment = "The source has no text for this ID.";

/// The units as a PO file in UTF-8: one entry per unit with msgctxt the ID in decimal,
/// msgid the source and msgstr the target. An entry whose msgid and msgstr do not both begin
/// and end with a line break is marked fuzzy (with a comment), since gettext refuses such a
/// translation. Throws TranslationError for a text holding a 0x00 or 0x04 byte, which PO
/// cannot carry.
std::string writePo(const std::vector<UnitView> &units, const PoHeader &header);
/// Throws the TranslationError of writePo for a text holding a 0x00 or 0x04 byte.
void checkPoTexts(const std::vector<UnitView> &units);
/// The same as writePo above, handed to sink in pieces once every text is known to fit.
void writePo(const std::vector<UnitView> &units, const PoHeader &header, const formats::ByteSink &sink);
inline std::string writePo(const std::vector<Unit> &units, const PoHeader &header)
{
    return writePo(viewsOf(units), header);
}

/// The units of a PO file in file order, with the line each entry starts on. Skips the
/// header, obsolete entries and, unless useFuzzy, fuzzy ones; takes a UTF-8 byte order mark.
/// The file is read once (a pipe serves). Throws TranslationError for a file gettext cannot
/// read, a file not in UTF-8 (by its header's charset, or UTF-16 or UTF-32), a string with a
/// 0x00 or 0x04 byte or an escape of one, a domain line other than the default one, an entry
/// without msgctxt or with plural forms, an ID that is not a whole number in the signed
/// 32-bit range, or a target that Windows-1252 cannot hold. skippedFuzzy, when given,
/// receives the number of fuzzy entries left out.
std::vector<Unit> readPo(const std::filesystem::path &path, bool useFuzzy,
                         std::size_t *skippedFuzzy = nullptr);

} // namespace tavro::interchange

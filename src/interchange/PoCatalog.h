#pragma once

#include "interchange/Unit.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavro::interchange {

/// One entry of a PO file as the gettext library reads it (strings in the file's encoding).
struct PoMessage
{
    std::optional<std::string> context; ///< msgctxt, when there is one.
    std::string msgid;
    std::string msgstr;
    std::string extractedComments; ///< The "#." lines, each ending in a line break.
    bool fuzzy = false;
    bool obsolete = false;
    bool plural = false;
    /// 1-based line the entry starts on (its msgctxt, or msgid); 0 for obsolete entries.
    std::size_t line = 0;
};

/// Reads every entry of a PO file, the header first, through gettext's own PO library;
/// throws TranslationError with gettext's reason and line when it cannot read the file.
std::vector<PoMessage> loadPoCatalog(const std::filesystem::path &path);

/// The units of read entries as readPo gives them (see there).
std::vector<Unit> unitsFromPoCatalog(const std::vector<PoMessage> &messages, bool useFuzzy,
                                     std::size_t *skippedFuzzy = nullptr);

/// The 1-based lines where the non-obsolete entries of PO text start, in file order: the
/// line of each msgid keyword, or of the msgctxt keyword just before it.
std::vector<std::size_t> poEntryLines(std::string_view text);

} // namespace tavro::interchange

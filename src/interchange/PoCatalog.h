#pragma once

#include "interchange/TranslationUnits.h"
#include "interchange/Unit.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::interchange {

struct PoMessageView;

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

    /// A copy of the viewed entry.
    static PoMessage copyOf(const PoMessageView &view);
};

/// An entry of a PO file as PoMessage has it, viewing the library's strings.
struct PoMessageView
{
    PoMessageView() = default;
    /// Views the strings of message.
    explicit PoMessageView(const PoMessage &message);

    std::optional<std::string_view> context;
    std::string_view msgid;
    std::string_view msgstr;
    std::string_view extractedComments;
    bool fuzzy = false;
    bool obsolete = false;
    bool plural = false;
    std::size_t line = 0;
};

/// Reads every entry of a PO file, the header first, through gettext's own PO library;
/// throws TranslationError with gettext's reason and line when it cannot read the file.
std::vector<PoMessage> loadPoCatalog(const std::filesystem::path &path);

/// The same, handing each entry to visit while the library holds the file (the views last
/// until visit returns). The file is read once, so a pipe serves as well; sized, when given,
/// learns its size in bytes before the first entry. Besides gettext's refusals, throws those
/// of readFileBytes and scanPoText; a UTF-8 byte order mark is taken.
void visitPoCatalog(const std::filesystem::path &path,
                    const std::function<void(const PoMessageView &)> &visit,
                    const std::function<void(std::size_t)> &sized = {});

/// The units of read entries as readPo gives them (see there).
std::vector<Unit> unitsFromPoCatalog(const std::vector<PoMessage> &messages, bool useFuzzy,
                                     std::size_t *skippedFuzzy = nullptr);

/// The units of a PO file as readPo gives them, their texts held together; the sources are
/// left empty unless withSources.
TranslationUnits readPoUnits(const std::filesystem::path &path, bool useFuzzy,
                             std::size_t *skippedFuzzy = nullptr, bool withSources = true);

/// The 1-based lines where the non-obsolete entries of PO text start, in file order: the
/// line of each msgid keyword, or of the msgctxt keyword just before it.
std::vector<std::size_t> poEntryLines(std::string_view text);

} // namespace tavro::interchange

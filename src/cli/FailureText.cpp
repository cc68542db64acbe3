/*
 * Turns file kinds and the exceptions of readers and writers into the phrases that command
 * messages use. A failed count check gets a wording that names the limit for the kind, and a
 * memory failure gets a fixed phrase. Any other exception gives its own text, trimmed and made
 * printable.
 */
#include "cli/FailureText.h"

#include "cli/PrintableText.h"

#include "formats/CarFile.h"
#include "formats/Errors.h"
#include "formats/TextDatabase.h"

#include <new>

namespace tavro::cli {

std::string kindDescription(formats::FileKind kind)
{
    switch (kind) {
    case formats::FileKind::Text: return "text database";
    case formats::FileKind::CarIndex: return "car index file";
    case formats::FileKind::CarCyclopedia: return "car cyclopedia file";
    }
    // Reached only by a value outside the three cases above.
    return "definition file";
}

std::string failureReason(const std::exception &error, formats::FileKind kind)
{
    // The plain "Error" of a failed count check says nothing outside the editor: name the count.
    if (dynamic_cast<const formats::PlausibilityError *>(&error)) {
        if (kind == formats::FileKind::Text)
            return "the entry count is not from 1 to " + std::to_string(formats::MaxTextEntries);
        return "its size does not give 1 to " + std::to_string(formats::MaxCarRecords)
               + " car records";
    }
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return "out of memory";
    std::string reason = error.what();
    const auto *io = dynamic_cast<const formats::IoError *>(&error);
    // An IoError's text may end in ": " and its path as UTF-8. That tail is cut only when
    // something is left before it, so this step never empties the reason.
    if (io && !io->path().empty()) {
        const std::u8string utf8 = io->path().u8string();
        const std::string suffix = ": " + std::string(utf8.begin(), utf8.end());
        if (reason.size() > suffix.size() && reason.ends_with(suffix))
            reason.resize(reason.size() - suffix.size());
    }
    if (reason.empty())
        reason = "unknown error";
    return printable(reason);
}

} // namespace tavro::cli

#pragma once

#include "formats/Document.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tavro::editing {

/// What ending the edit of a text cell does.
enum class TextEditOutcome {
    Empty,     ///< Refused: the old text comes back.
    Unchanged, ///< Nothing happens.
    Changed,   ///< Accepted; the document is modified.
};

/// The text check: an empty text is refused; any other difference, letter case or blanks
/// included, is a change.
TextEditOutcome checkTextEdit(std::string_view oldText, std::string_view newText);

/// What ending the edit of an ID cell does.
enum class IdEditOutcome {
    Empty,     ///< Refused: the old ID comes back.
    NotNumber, ///< Refused: the old ID comes back.
    Unchanged, ///< The same number (42 and 0042): the cell shows the ID again, nothing else.
    Exists,    ///< Refused: another entry holds the ID.
    Accepted,  ///< The entry takes id and moves to target; the document is modified.
};

/// Result of checkIdEdit; id and target are meaningful only when the outcome is Accepted.
struct IdEditCheck
{
    IdEditOutcome outcome = IdEditOutcome::Empty;
    std::int32_t id = 0;
    std::size_t target = 0; ///< 0-based index the entry ends at (see moveTarget).

    friend bool operator==(const IdEditCheck &, const IdEditCheck &) = default;
};

/// The ID check for the entry at index (a valid 0-based index) whose ID cell now holds
/// cellText, in order: empty, not a whole number, same ID, held by another entry, accepted.
IdEditCheck checkIdEdit(const formats::Document &entries, std::size_t index,
                        std::string_view cellText);

} // namespace tavro::editing

#pragma once

#include "formats/Document.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavro::editing {

/// What pressing Add does.
enum class AddOutcome {
    IdEmpty,     ///< Refused; the ID field gets the focus.
    TextEmpty,   ///< Refused; the text field gets the focus.
    IdNotNumber, ///< Refused; the ID field gets the focus.
    IdNegative,  ///< Refused; the ID field shows idField and gets the focus.
    IdExists,    ///< Refused; the ID field shows idField and gets the focus.
    Accepted,    ///< The entry (id, text) goes in at index.
};

/// Result of checkAdd.
struct AddCheck
{
    AddOutcome outcome = AddOutcome::IdEmpty;
    /// The ID field's number in shortest decimal form, to write back into the field; set
    /// whenever the field held a number (IdNegative, IdExists, Accepted).
    std::optional<std::string> idField;
    std::int32_t id = 0;
    /// Accepted: the 0-based index to insert at; IdExists: the entry holding the ID.
    std::size_t index = 0;

    friend bool operator==(const AddCheck &, const AddCheck &) = default;
};

/// The add dialog's checks in order (ID field empty, text field empty, no number, negative,
/// ID in use) and the single scan for the place; entries are not changed.
AddCheck checkAdd(const formats::Document &entries, std::string_view idField,
                  std::string_view textField);

} // namespace tavro::editing

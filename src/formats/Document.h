#pragma once

#include "FileKind.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavro::formats {

/// One entry: a text database entry (ID and text) or a car record (name in text, id unused).
struct Entry
{
    std::int32_t id = 0;
    std::string text; ///< The exact bytes of the file, no conversion.

    friend bool operator==(const Entry &, const Entry &) = default;
};

/// An open definition file as a plain value.
struct Document
{
    FileKind kind = FileKind::Text;
    std::vector<Entry> entries;
    /// Record size of a car file as decided when it was read; 0 for text databases.
    std::int32_t stride = 0;

    friend bool operator==(const Document &, const Document &) = default;
};

} // namespace tavro::formats

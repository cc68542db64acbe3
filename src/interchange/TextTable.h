#pragma once

#include "formats/Document.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace tavro::interchange {

/// One ID of a text database and its text (the bytes of the file).
struct IdText
{
    std::int32_t id = 0;
    std::string_view text;
};

/// The entries of a text database by ascending ID; of an ID held by several entries only the
/// first counts. The views point into the document.
std::vector<IdText> textsById(const formats::Document &document);

} // namespace tavro::interchange

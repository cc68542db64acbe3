#pragma once

#include <cstdint>
#include <string_view>

namespace tavro::formats {

/// Receives the entries of a text database in file order while it is read, each text in pieces.
class TextStream
{
public:
    virtual ~TextStream() = default;

    /// An entry begins.
    virtual void startText(std::int32_t id) = 0;
    /// The next bytes of the entry's text; a view that lasts until the call returns.
    virtual void textPiece(std::string_view bytes) = 0;
    /// The entry's text is complete.
    virtual void endText() = 0;
};

} // namespace tavro::formats

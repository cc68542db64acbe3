#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tavro::formats {

/// Receives bytes piece by piece, in order.
using ByteSink = std::function<void(std::string_view)>;

/// A sink appending to a string.
inline ByteSink appendTo(std::string &out)
{
    return [&out](std::string_view piece) { out.append(piece); };
}

} // namespace tavro::formats

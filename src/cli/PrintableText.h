#pragma once

#include <string>
#include <string_view>

namespace tavro::cli {

/// Bytes (a file name, a reason) as one readable line of UTF-8: valid characters stay,
/// and every byte of an invalid sequence or of a control character becomes \xHH.
std::string printable(std::string_view bytes);

} // namespace tavro::cli

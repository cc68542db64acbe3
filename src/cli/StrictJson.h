#pragma once

#include "cli/JsonEvents.h"

#include <cstdint>
#include <istream>

namespace tavro::cli {

/// Parses one JSON text (RFC 8259: no comments, no trailing commas or garbage, valid UTF-8,
/// only the standard escapes) from in, reading at most limit bytes, and hands its values to
/// events. Throws JsonSyntaxError with the line and column of the first fault,
/// JsonTooLargeError when the input goes on past limit, JsonReadError when in fails.
void parseStrictJson(std::istream &in, std::uint64_t limit, JsonEvents &events);

} // namespace tavro::cli

#pragma once

#include "formats/FileKind.h"

#include <exception>
#include <string>

namespace tavro::cli {

/// How a kind is called in messages: "text database", "car index file", "car cyclopedia file".
std::string kindDescription(formats::FileKind kind);

/// A one-line reason for a failure of a reader or writer of the given kind, without the path
/// (messages name the file themselves), readable whatever bytes it holds.
std::string failureReason(const std::exception &error, formats::FileKind kind);

} // namespace tavro::cli

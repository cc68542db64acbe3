#pragma once

#include <optional>
#include <string_view>

namespace tavro::formats {

/// The three kinds of definition file, decided by content, never by name.
enum class FileKind { Text, CarIndex, CarCyclopedia };

/// The kind's literal: "text", "carindex" or "carcyclopedia".
std::string_view kindLiteral(FileKind kind);

/// The kind for a literal, or nothing for any other string.
std::optional<FileKind> kindFromLiteral(std::string_view literal);

} // namespace tavro::formats

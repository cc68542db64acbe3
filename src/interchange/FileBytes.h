#pragma once

#include <filesystem>
#include <string>

namespace tavro::interchange {

/// The whole content of a translation file; throws TranslationError when it cannot be read.
std::string readFileBytes(const std::filesystem::path &path);

} // namespace tavro::interchange

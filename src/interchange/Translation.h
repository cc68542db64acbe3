#pragma once

#include "interchange/TranslationUnits.h"
#include "interchange/Unit.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace tavro::interchange {

/// The file formats of a translation.
enum class TranslationFormat { Csv, Po };

/// The format a file name's extension names: .csv, or .po and .pot (any letter case).
std::optional<TranslationFormat> formatOfPath(const std::filesystem::path &path);

/// Whether a file name ends in .pot (any letter case): a PO template.
bool isTemplatePath(const std::filesystem::path &path);

/// Reads the units of a translation file in the given format (see readCsv and readPo);
/// throws TranslationError.
std::vector<Unit> readTranslation(const std::filesystem::path &path, TranslationFormat format,
                                  bool useFuzzy = false, std::size_t *skippedFuzzy = nullptr);
/// The same units, their texts held together; the sources are left empty unless withSources.
TranslationUnits readTranslationUnits(const std::filesystem::path &path, TranslationFormat format,
                                      bool useFuzzy = false, std::size_t *skippedFuzzy = nullptr,
                                      bool withSources = true);

} // namespace tavro::interchange

/*
 * Picks a translation file's format from its extension and hands the reading to the CSV or the PO
 * reader. For CSV the whole file is read into memory and parsed from a view of its bytes; for PO
 * the path itself goes to the PO reader. Both read functions zero the fuzzy counter before they
 * dispatch.
 */
#include "interchange/Translation.h"

#include "interchange/Csv.h"
#include "interchange/Po.h"
#include "interchange/PoCatalog.h"
#include "interchange/FileBytes.h"

#include <string>

namespace tavro::interchange {

namespace {

std::string lowerExtension(const std::filesystem::path &path)
{
    // The extension keeps its leading dot, so ".PO" lowers to ".po"; only ASCII letters are
    // lowered, and any other byte of the extension passes unchanged.
    const std::u8string ext = path.extension().u8string();
    std::string lower(ext.begin(), ext.end());
    for (char &c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

} // namespace

std::optional<TranslationFormat> formatOfPath(const std::filesystem::path &path)
{
    const std::string ext = lowerExtension(path);
    if (ext == ".csv")
        return TranslationFormat::Csv;
    if (ext == ".po" || ext == ".pot")
        return TranslationFormat::Po;
    return std::nullopt;
}

bool isTemplatePath(const std::filesystem::path &path)
{
    return lowerExtension(path) == ".pot";
}

std::vector<Unit> readTranslation(const std::filesystem::path &path, TranslationFormat format,
                                  bool useFuzzy, std::size_t *skippedFuzzy)
{
    // Zeroed here because the CSV branch never touches the counter, so a caller still finds 0
    // there after reading a CSV file.
    if (skippedFuzzy)
        *skippedFuzzy = 0;
    if (format == TranslationFormat::Po)
        return readPo(path, useFuzzy, skippedFuzzy);
    return readCsv(readFileBytes(path).view());
}

TranslationUnits readTranslationUnits(const std::filesystem::path &path, TranslationFormat format,
                                      bool useFuzzy, std::size_t *skippedFuzzy, bool withSources)
{
    if (skippedFuzzy)
        *skippedFuzzy = 0;
    if (format == TranslationFormat::Po)
        return readPoUnits(path, useFuzzy, skippedFuzzy, withSources);
    return readCsvUnits(readFileBytes(path).view(), withSources);
}

} // namespace tavro::interchange

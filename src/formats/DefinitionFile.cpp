/*
 * Sends reading and checking to the car reader or the text database reader, according to the file
 * kind.
 */
#include "formats/DefinitionFile.h"

#include "formats/CarFile.h"
#include "formats/TextDatabase.h"

namespace tavro::formats {

Document readDocument(const std::filesystem::path &path, FileKind kind, const ReadOptions &options)
{
    switch (kind) {
    case FileKind::CarIndex:
        return readcarindex(path, options);
    case FileKind::CarCyclopedia:
        return readcarcyclopedia(path, options);
    case FileKind::Text:
        // Text leaves the switch, so the text reader also serves any value the switch does not
        // list.
        break;
    }
    return readtext(path, options);
}

DocumentOutline checkDocument(const std::filesystem::path &path, FileKind kind, const ReadOptions &options)
{
    // Text databases have no stride, so it is 0, as in Document.
    if (kind == FileKind::Text)
        return {checktext(path, options), 0};
    const CarLayout layout = checkcar(path, kind, options);
    return {layout.records, layout.stride};
}

} // namespace tavro::formats

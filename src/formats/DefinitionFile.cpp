#include "formats/DefinitionFile.h"

#include "formats/CarFile.h"
#include "formats/TextDatabase.h"

namespace tavro::formats {

Document readDocument(const std::filesystem::path &path, FileKind kind)
{
    switch (kind) {
    case FileKind::CarIndex:
        return readcarindex(path);
    case FileKind::CarCyclopedia:
        return readcarcyclopedia(path);
    case FileKind::Text:
        break;
    }
    return readtext(path);
}

DocumentOutline checkDocument(const std::filesystem::path &path, FileKind kind)
{
    if (kind == FileKind::Text)
        return {checktext(path), 0};
    const CarLayout layout = checkcar(path, kind);
    return {layout.records, layout.stride};
}

} // namespace tavro::formats

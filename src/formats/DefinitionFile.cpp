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

} // namespace tavro::formats

/*
 * Maps each file kind to its literal and back, with kindFromLiteral going through kindLiteral so
 * the two directions always agree.
 */
#include "formats/FileKind.h"

namespace tavro::formats {

std::string_view kindLiteral(FileKind kind)
{
    switch (kind) {
    case FileKind::Text:
        return "text";
    case FileKind::CarIndex:
        return "carindex";
    case FileKind::CarCyclopedia:
        return "carcyclopedia";
    }
    // A value outside the three enumerators falls back to "text".
    return "text";
}

std::optional<FileKind> kindFromLiteral(std::string_view literal)
{
    // Literals are compared exactly, so "Text" gives nothing.
    for (FileKind kind : {FileKind::Text, FileKind::CarIndex, FileKind::CarCyclopedia}) {
        if (kindLiteral(kind) == literal)
            return kind;
    }
    return std::nullopt;
}

} // namespace tavro::formats

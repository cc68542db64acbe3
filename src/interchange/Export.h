#pragma once

#include "interchange/Unit.h"

#include "formats/Document.h"

#include <vector>

namespace tavro::interchange {

/// The units of an export in ascending ID order, viewing the documents' texts. Without a source document: one per ID of
/// file, its text as the source and an empty target. With one: one per ID of either, the
/// source document's text (or nothing) as the source and file's text (or nothing) as the target.
std::vector<UnitView> exportUnits(const formats::Document &file, const formats::Document *source);

} // namespace tavro::interchange

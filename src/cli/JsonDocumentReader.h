#pragma once

#include "formats/Document.h"

#include <QByteArray>

namespace tavro::cli {

/// Parses a JSON document of the shape dump prints into a document with the bytes of its
/// texts; throws ImportError naming the fault (and the entry, by its index) otherwise.
formats::Document documentFromJson(const QByteArray &json);

} // namespace tavro::cli

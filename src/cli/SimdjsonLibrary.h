#pragma once

namespace tavro::cli {

/// Whether simdjson's library can be used. Where the build loads it on first use (so that the
/// commands that never read JSON quickly do not pay for loading it), the first call loads it.
bool simdjsonLoaded();

} // namespace tavro::cli

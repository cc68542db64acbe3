#pragma once

#include <cstddef>

namespace tavro::cli {

/// Where the conversion of a run of a JSON string's raw bytes to code page bytes stands.
struct LatinRun
{
    const unsigned char *at = nullptr; ///< The next byte to read.
    unsigned char *out = nullptr;      ///< Where the next byte goes; may be the same memory, behind at.
    bool fault = false;                ///< Malformed UTF-8, or a form of U+0080 to U+009F, was met.
};

/// Whether a byte ends a run: a control character, the backslash, or the lead of a
/// character other than U+0080 to U+00FF.
bool endsLatinRun(unsigned char byte);

/// Converts the run at run.at, up to end or the first byte that ends a run: printable ASCII
/// stays, and the two-byte UTF-8 forms of U+00A0 to U+00FF become their single bytes. The byte
/// at end must be readable. Uses vector instructions where the processor has them.
void convertLatinRun(LatinRun &run, const unsigned char *end);

/// The same, one byte at a time.
void convertLatinRunBytewise(LatinRun &run, const unsigned char *end);

} // namespace tavro::cli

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

/// Converts the run of a JSON string's raw bytes at run.at, up to end or the first byte that
/// ends a run (a control character, the lead of a character other than U+0080 to U+00FF, or
/// a backslash of another escape than \" \\ and \/): printable ASCII stays, those three
/// escapes become their byte, and the two-byte UTF-8 forms of U+00A0 to U+00FF their single
/// bytes. The byte at end must be readable. Uses vector instructions where the processor has them.
void convertLatinRun(LatinRun &run, const unsigned char *end);

/// The same, one byte at a time.
void convertLatinRunBytewise(LatinRun &run, const unsigned char *end);

} // namespace tavro::cli

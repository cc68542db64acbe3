#pragma once

#include <istream>
#include <ostream>

namespace tavro::cli {

/// The standard streams a command reads from and writes to.
struct Streams
{
    std::istream &in;
    std::ostream &out;
    std::ostream &err;
};

} // namespace tavro::cli

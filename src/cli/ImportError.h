#pragma once

#include <stdexcept>

namespace tavro::cli {

/// A JSON document that cannot be imported; the message says why in one line.
class ImportError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace tavro::cli

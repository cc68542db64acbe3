#pragma once

#include <string>

namespace tavro::cli {

/// Receives the values of a JSON text in document order, as the strict parser finds them.
class JsonEvents
{
public:
    virtual ~JsonEvents() = default;

    virtual void startObject() = 0;
    /// A member name, UTF-8; the callee may take its content.
    virtual void key(std::string &name) = 0;
    virtual void endObject() = 0;
    virtual void startArray() = 0;
    virtual void endArray() = 0;
    /// A string value, UTF-8 with every escape resolved; the callee may take its content.
    virtual void string(std::string &value) = 0;
    /// Any number; integers of up to 53 bits are exact.
    virtual void number(double value) = 0;
    /// true, false or null.
    virtual void literal() = 0;
};

} // namespace tavro::cli

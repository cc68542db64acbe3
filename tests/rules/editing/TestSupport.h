#pragma once

#include "formats/Document.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::editing::testing_support {

/// Entries with the given IDs, each text naming its ID ("t10"), so moves can be followed.
inline formats::Document entriesWithIds(const std::vector<std::int32_t> &ids)
{
    formats::Document entries;
    for (const std::int32_t id : ids)
        entries.append(id, "t" + std::to_string(id));
    return entries;
}

/// The IDs of entries, in order.
inline std::vector<std::int32_t> idsOf(const formats::Document &entries)
{
    std::vector<std::int32_t> ids;
    for (std::size_t i = 0; i < entries.size(); ++i)
        ids.push_back(entries.id(i));
    return ids;
}

/// A byte string quoted for test names and messages, bytes outside printable ASCII as \xNN.
inline std::string shown(std::string_view bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\') {
            out += c;
        } else {
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 0xF];
        }
    }
    return out + "\"";
}

/// An optional value, or "none".
template <typename T>
std::string shown(const std::optional<T> &value)
{
    return value ? std::to_string(*value) : std::string("none");
}

/// IDs as "{10,20}".
inline std::string shown(const std::vector<std::int32_t> &ids)
{
    std::string out = "{";
    for (std::size_t i = 0; i < ids.size(); ++i)
        out += (i ? "," : "") + std::to_string(ids[i]);
    return out + "}";
}

} // namespace tavro::editing::testing_support

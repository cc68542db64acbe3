#include "interchange/Csv.h"

#include "interchange/TextCoding.h"

#include <algorithm>

namespace tavro::interchange {

namespace {

void appendField(std::string &out, std::string_view bytes, char separator)
{
    const bool plain = std::none_of(bytes.begin(), bytes.end(), [separator](char c) {
        return c == separator || c == '"' || c == '\r' || c == '\n';
    });
    if (plain) {
        appendUtf8Text(out, bytes);
        return;
    }
    out += '"';
    std::size_t start = 0;
    for (std::size_t quote = bytes.find('"'); quote != std::string_view::npos;
         quote = bytes.find('"', start)) {
        appendUtf8Text(out, bytes.substr(start, quote + 1 - start));
        out += '"';
        start = quote + 1;
    }
    appendUtf8Text(out, bytes.substr(start));
    out += '"';
}

} // namespace

std::string writeCsv(const std::vector<UnitView> &units, char separator)
{
    std::size_t bytes = 0;
    for (const UnitView &unit : units)
        bytes += unit.source.size() + unit.target.size();
    std::string out;
    out.reserve(32 + units.size() * 20 + bytes + bytes / 4);
    out += "\xEF\xBB\xBF";
    out += "ID";
    out += separator;
    out += "Source";
    out += separator;
    out += "Target\r\n";
    for (const UnitView &unit : units) {
        out += std::to_string(unit.id);
        out += separator;
        appendField(out, unit.source, separator);
        out += separator;
        appendField(out, unit.target, separator);
        out += "\r\n";
    }
    return out;
}

} // namespace tavro::interchange

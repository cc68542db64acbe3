/*
 * Writes units as CSV through a ChunkWriter: the byte order mark and header, then one CRLF-ended
 * row per unit, each text field converted to UTF-8 by ByteForms and quoted only when it needs it.
 */
#include "interchange/Csv.h"

#include "formats/ChunkWriter.h"
#include "interchange/ByteForms.h"

#include <charconv>
#include <stdexcept>

namespace tavro::interchange {

using formats::ChunkWriter;

namespace {

// Writes a field, quoted when it holds the separator, a quote, CR or LF. The field is written
// once, one byte further on; when it needed no quotes it is moved back.
template <char Separator>
void writeField(ChunkWriter &out, std::string_view bytes)
{
    static const ByteForms forms({{'"', "\"\""}});
    // Room for every form plus the two quotes.
    char *const start = out.room(ByteForms::room(bytes.size()) + 2);
    bool quoted = false;
    // Changed holds the bytes whose form differs, the high bytes and the quote; Watched holds the
    // bytes that force quotes. A high byte alone is converted but not quoted.
    char *end = forms.write<ByteClass<true, false, '"'>, ByteClass<false, false, Separator, '"', '\r', '\n'>>(
        start + 1, bytes, &quoted);
    if (quoted) {
        *start = '"';
        *end++ = '"';
    } else {
        std::memmove(start, start + 1, static_cast<std::size_t>(end - start - 1));
        --end;
    }
    out.commit(end);
}

template <char Separator>
void writeRows(const std::vector<UnitView> &units, ChunkWriter &out)
{
    for (const UnitView &unit : units) {
        char *to = out.room(16);
        // An int32 takes at most 11 characters, as -2147483648, so with the separator 16 bytes
        // suffice.
        to = std::to_chars(to, to + 11, unit.id).ptr;
        *to++ = Separator;
        out.commit(to);
        writeField<Separator>(out, unit.source);
        out.append(Separator);
        writeField<Separator>(out, unit.target);
        out.append("\r\n");
    }
}

} // namespace

void writeCsv(const std::vector<UnitView> &units, char separator, const formats::ByteSink &sink)
{
    if (separator != ',' && separator != ';')
        throw std::invalid_argument("a CSV separator is ',' or ';'");
    ChunkWriter out(sink);
    out.append("\xEF\xBB\xBF");
    out.append("ID");
    out.append(separator);
    out.append("Source");
    out.append(separator);
    out.append("Target\r\n");
    // The separator becomes a template argument so the byte classes are fixed at compile time.
    if (separator == ',')
        writeRows<','>(units, out);
    else
        writeRows<';'>(units, out);
    out.finish();
}

std::string writeCsv(const std::vector<UnitView> &units, char separator)
{
    std::string out;
    out.reserve(32 + units.size() * 20 + textSize(units) * 5 / 4);
    writeCsv(units, separator, formats::appendTo(out));
    return out;
}

} // namespace tavro::interchange

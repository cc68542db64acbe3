/*
 * Writes translation units as a gettext PO file. headerText builds the header entry, and each unit
 * then becomes an entry whose msgctxt is the unit id, whose msgid is its source and whose msgstr
 * is its target. An empty source is written as EmptySourceMsgid with an extracted comment, so the
 * reader can restore it. checkPoTexts runs first, so a text holding 0x00 or 0x04 throws before any
 * byte reaches the sink. Output goes through a ChunkWriter, reserving with room() and closing with
 * commit(); the string overload reserves an estimate and writes through the same path.
 */
#include "interchange/Po.h"

#include "formats/ChunkWriter.h"
#include "interchange/ByteForms.h"
#include "interchange/TextCoding.h"
#include "interchange/TranslationError.h"

#include <charconv>
#include <cstring>

namespace tavro::interchange {

using formats::ChunkWriter;

namespace {

// Writes the UTF-8 form of text bytes as a C-style escaped string body (without the quotes).
void writeEscaped(ChunkWriter &out, std::string_view bytes)
{
    static const ByteForms forms({{'"', "\\\""},
                                  {'\\', "\\\\"},
                                  {'\a', "\\a"},
                                  {'\b', "\\b"},
                                  {'\f', "\\f"},
                                  {'\n', "\\n"},
                                  {'\r', "\\r"},
                                  {'\t', "\\t"},
                                  {'\v', "\\v"}});
    // Reserves the longest form of every byte, then commits only up to the end pointer that write
    // returns.
    char *to = out.room(ByteForms::room(bytes.size()));
    out.commit(forms.write<ByteClass<true, true, '"', '\\'>>(to, bytes));
}

// keyword "text", or, when the text has a line break before its end, keyword "" followed by
// one line per line of the text, as gettext writes it.
void writeKeyword(ChunkWriter &out, std::string_view keyword, std::string_view bytes)
{
    out.append(keyword);
    // Example: "a\nb" breaks at 1, before its end, so it is written as keyword "" followed by
    // "a\n" and "b"; "a\n" breaks only at its end and stays on one line as "a\n".
    const std::size_t firstBreak = bytes.find('\n');
    if (firstBreak == std::string_view::npos || firstBreak + 1 == bytes.size()) {
        out.append(" \"");
        writeEscaped(out, bytes);
        out.append("\"\n");
        return;
    }
    out.append(" \"\"\n");
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        // Each piece keeps its own newline, so every quoted line but possibly the last ends in an
        // escaped \n.
        end = end == std::string_view::npos ? bytes.size() : end + 1;
        out.append('"');
        writeEscaped(out, bytes.substr(start, end - start));
        out.append("\"\n");
        start = end;
    }
}

// Appends one C-style escaped string body (without the quotes) of UTF-8 text.
void appendEscaped(std::string &out, std::string_view utf8)
{
    // Uses the same escapes as writeEscaped's table, but copies every other byte unchanged,
    // because the header fields are built here as UTF-8 already.
    for (const char c : utf8) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\a': out += "\\a"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\v': out += "\\v"; break;
        default: out += c;
        }
    }
}

bool beginsWithBreak(std::string_view text) { return !text.empty() && text.front() == '\n'; }
bool endsWithBreak(std::string_view text) { return !text.empty() && text.back() == '\n'; }

std::string headerText(const PoHeader &header)
{
    std::string out;
    // The template form is marked fuzzy and gets gettext's placeholder fields for revision date,
    // translator and team.
    if (header.templateForm)
        out += "#, fuzzy\n";
    out += "msgid \"\"\nmsgstr \"\"\n";
    std::string fields;
    fields += "Project-Id-Version: " + header.project + "\n";
    if (header.templateForm) {
        fields += "POT-Creation-Date: " + header.date + "\n";
        fields += "PO-Revision-Date: YEAR-MO-DA HO:MI+ZONE\n";
        fields += "Last-Translator: FULL NAME <EMAIL@ADDRESS>\n";
        fields += "Language-Team: LANGUAGE <LL@li.org>\n";
    } else {
        fields += "PO-Revision-Date: " + header.date + "\n";
        fields += "Last-Translator: \n";
        fields += "Language-Team: \n";
    }
    fields += "Language: " + header.language + "\n";
    fields += "MIME-Version: 1.0\n";
    fields += "Content-Type: text/plain; charset=UTF-8\n";
    fields += "Content-Transfer-Encoding: 8bit\n";
    fields += "X-Generator: tavro-def\n";
    // Each field becomes one quoted line; every field ends in '\n', so find never returns npos
    // here.
    std::size_t start = 0;
    while (start < fields.size()) {
        const std::size_t end = fields.find('\n', start) + 1;
        out += '"';
        appendEscaped(out, std::string_view(fields).substr(start, end - start));
        out += "\"\n";
        start = end;
    }
    return out;
}

} // namespace

void checkPoTexts(const std::vector<UnitView> &units)
{
    // gettext ends its strings at 0x00 and keeps 0x04 to separate msgctxt from msgid.
    for (const UnitView &unit : units) {
        // holdsAny is the quick test; only a unit that fails it is searched byte by byte. That
        // search checks 0x00 first, so a unit holding both bytes is reported as 0x00, with its id.
        if (!holdsAny<ByteClass<false, false, '\0', '\x04'>>(unit.source)
            && !holdsAny<ByteClass<false, false, '\0', '\x04'>>(unit.target))
            continue;
        for (const char unfit : {'\0', '\x04'}) {
            if (unit.source.find(unfit) != std::string_view::npos
                || unit.target.find(unfit) != std::string_view::npos)
                throw TranslationError(TranslationFault::PoUnfitByte,
                                       {std::to_string(unit.id), unfit ? "0x04" : "0x00"});
        }
    }
}

void writePo(const std::vector<UnitView> &units, const PoHeader &header, const formats::ByteSink &sink)
{
    checkPoTexts(units);
    ChunkWriter out(sink);
    out.append(headerText(header));
    for (const UnitView &unit : units) {
        const bool emptySource = unit.source.empty();
        // An empty source is replaced by the placeholder, and the extracted comment written below
        // lets the reader give the unit no source again.
        const std::string_view msgid = emptySource ? EmptySourceMsgid : unit.source;
        const std::string_view msgstr = unit.target;

        // gettext refuses a translation whose line breaks at the start or end differ from
        // its source; marked fuzzy, it is kept but left to the translator.
        const bool fuzzy = !msgstr.empty()
                           && (beginsWithBreak(msgid) != beginsWithBreak(msgstr)
                               || endsWithBreak(msgid) != endsWithBreak(msgstr));
        out.append('\n');
        // Example: msgid "Hi\n" with msgstr "Salut" differs at the end, so it is marked fuzzy; an
        // empty msgstr is never marked.
        if (fuzzy)
            out.append("# The line breaks at the start or end differ from the source.\n");
        if (emptySource) {
            out.append("#. ");
            out.append(EmptySourceComment);
            out.append('\n');
        }
        if (fuzzy)
            out.append("#, fuzzy\n");
        // 32 bytes hold the 9 bytes of 'msgctxt "', at most 11 for an int32 in decimal (such as
        // "-2147483648") between to+9 and to+20, and the closing quote and newline.
        char *to = out.room(32);
        std::memcpy(to, "msgctxt \"", 9);
        to = std::to_chars(to + 9, to + 20, unit.id).ptr;
        std::memcpy(to, "\"\n", 2);
        out.commit(to + 2);
        writeKeyword(out, "msgid", msgid);
        writeKeyword(out, "msgstr", msgstr);
    }
    // Pushes whatever is still buffered to the sink.
    out.finish();
}

std::string writePo(const std::vector<UnitView> &units, const PoHeader &header)
{
    std::string out;
    // 512 bytes cover the header and 48 per unit cover keywords and quotes; the text size plus a
    // quarter allows for escapes and longer UTF-8 forms.
    out.reserve(512 + units.size() * 48 + textSize(units) * 5 / 4);
    writePo(units, header, formats::appendTo(out));
    return out;
}

} // namespace tavro::interchange

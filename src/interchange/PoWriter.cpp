#include "interchange/Po.h"

#include "interchange/TextCoding.h"
#include "interchange/TranslationError.h"

namespace tavro::interchange {

namespace {

// Appends one C-style escaped string body (without the quotes).
void appendEscaped(std::string &out, std::string_view utf8)
{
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

// keyword "text", or, when the text has a line break before its end, keyword "" followed by
// one line per line of the text, as gettext writes it.
void appendKeyword(std::string &out, std::string_view keyword, std::string_view utf8)
{
    out += keyword;
    const std::size_t firstBreak = utf8.find('\n');
    if (firstBreak == std::string_view::npos || firstBreak + 1 == utf8.size()) {
        out += " \"";
        appendEscaped(out, utf8);
        out += "\"\n";
        return;
    }
    out += " \"\"\n";
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find('\n', start);
        end = end == std::string_view::npos ? utf8.size() : end + 1;
        out += '"';
        appendEscaped(out, utf8.substr(start, end - start));
        out += "\"\n";
        start = end;
    }
}

bool beginsWithBreak(std::string_view text) { return !text.empty() && text.front() == '\n'; }
bool endsWithBreak(std::string_view text) { return !text.empty() && text.back() == '\n'; }

void appendHeader(std::string &out, const PoHeader &header)
{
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
    std::size_t start = 0;
    while (start < fields.size()) {
        const std::size_t end = fields.find('\n', start) + 1;
        out += '"';
        appendEscaped(out, std::string_view(fields).substr(start, end - start));
        out += "\"\n";
        start = end;
    }
}

} // namespace

std::string writePo(const std::vector<UnitView> &units, const PoHeader &header)
{
    std::size_t bytes = 0;
    for (const UnitView &unit : units)
        bytes += unit.source.size() + unit.target.size();
    std::string out;
    out.reserve(512 + units.size() * 48 + bytes + bytes / 4);
    appendHeader(out, header);

    std::string msgid;
    std::string msgstr;
    for (const UnitView &unit : units) {
        // gettext ends its strings at 0x00 and keeps 0x04 to separate msgctxt from msgid.
        for (const char unfit : {'\0', '\x04'}) {
            if (unit.source.find(unfit) != std::string_view::npos
                || unit.target.find(unfit) != std::string_view::npos)
                throw TranslationError("ID " + std::to_string(unit.id) + ": the text holds a "
                                       + (unfit ? "0x04" : "0x00")
                                       + " byte, which a PO file cannot carry; export as CSV "
                                         "instead");
        }
        msgid.clear();
        msgstr.clear();
        const bool emptySource = unit.source.empty();
        if (emptySource)
            msgid = EmptySourceMsgid;
        else
            appendUtf8Text(msgid, unit.source);
        appendUtf8Text(msgstr, unit.target);

        // gettext refuses a translation whose line breaks at the start or end differ from
        // its source; marked fuzzy, it is kept but left to the translator.
        const bool fuzzy = !msgstr.empty()
                           && (beginsWithBreak(msgid) != beginsWithBreak(msgstr)
                               || endsWithBreak(msgid) != endsWithBreak(msgstr));
        out += '\n';
        if (fuzzy)
            out += "# The line breaks at the start or end differ from the source.\n";
        if (emptySource) {
            out += "#. ";
            out += EmptySourceComment;
            out += '\n';
        }
        if (fuzzy)
            out += "#, fuzzy\n";
        out += "msgctxt \"";
        out += std::to_string(unit.id);
        out += "\"\n";
        appendKeyword(out, "msgid", msgid);
        appendKeyword(out, "msgstr", msgstr);
    }
    return out;
}

} // namespace tavro::interchange

#include "interchange/Po.h"

#include "interchange/PoCatalog.h"
#include "interchange/TextCoding.h"
#include "interchange/TranslationError.h"
#include "interchange/UnitId.h"



namespace tavro::interchange {

namespace {

std::string lowered(std::string_view text)
{
    std::string out(text);
    for (char &c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The charset named in a header's Content-Type field, lower case; empty when none is named.
std::string headerCharset(std::string_view header)
{
    const std::string text = lowered(header);
    std::size_t at = text.find("content-type:");
    if (at == std::string::npos)
        return {};
    const std::size_t end = text.find('\n', at);
    const std::string_view field = std::string_view(text).substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = field.find("charset=");
    if (at == std::string_view::npos)
        return {};
    std::string_view charset = field.substr(at + 8);
    const std::size_t stop = charset.find_first_of(" ;\t\r");
    return std::string(charset.substr(0, stop));
}

bool isUtf8(const std::string &charset)
{
    return charset.empty() || charset == "utf-8" || charset == "utf8" || charset == "ascii"
           || charset == "us-ascii";
}

bool hasLine(std::string_view lines, std::string_view wanted)
{
    std::size_t start = 0;
    while (start < lines.size()) {
        std::size_t end = lines.find('\n', start);
        if (end == std::string_view::npos)
            end = lines.size();
        if (lines.substr(start, end - start) == wanted)
            return true;
        start = end + 1;
    }
    return false;
}

} // namespace

std::vector<Unit> unitsFromPoCatalog(const std::vector<PoMessage> &messages, bool useFuzzy,
                                     std::size_t *skippedFuzzy)
{
    std::vector<Unit> units;
    units.reserve(messages.size());
    std::size_t skipped = 0;
    for (const PoMessage &message : messages) {
        if (message.obsolete)
            continue;
        if (!message.context && message.msgid.empty()) {
            const std::string charset = headerCharset(message.msgstr);
            if (!isUtf8(charset))
                throw TranslationError("the file is in " + charset
                                           + ", not UTF-8 (msgconv -t UTF-8 converts it)",
                                       message.line);
            continue;
        }
        if (message.fuzzy && !useFuzzy) {
            ++skipped;
            continue;
        }
        if (!message.context)
            throw TranslationError("the entry has no msgctxt; it must hold the ID", message.line);
        if (message.plural)
            throw TranslationError("the entry has plural forms, which a text database does not "
                                   "have",
                                   message.line);
        Unit unit;
        unit.line = message.line;
        unit.id = unitId(*message.context, message.line);
        unit.target = textBytes(message.msgstr, message.line, "msgstr");
        if (!hasLine(message.extractedComments, EmptySourceComment))
            unit.source = textBytesOrMarks(message.msgid);
        units.push_back(std::move(unit));
    }
    if (skippedFuzzy)
        *skippedFuzzy = skipped;
    return units;
}

std::vector<Unit> readPo(const std::filesystem::path &path, bool useFuzzy,
                         std::size_t *skippedFuzzy)
{
    return unitsFromPoCatalog(loadPoCatalog(path), useFuzzy, skippedFuzzy);
}

} // namespace tavro::interchange

#include "interchange/Po.h"

#include "interchange/PoCatalog.h"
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

// Takes the read entries one by one and keeps the units readPo gives (see there).
class PoUnitCollector
{
public:
    PoUnitCollector(bool useFuzzy, bool withSources, std::size_t expectedBytes)
        : m_useFuzzy(useFuzzy), m_withSources(withSources), m_built(expectedBytes)
    {
    }

    void take(const PoMessageView &message)
    {
        if (message.obsolete)
            return;
        if (!message.context && message.msgid.empty()) {
            const std::string charset = headerCharset(message.msgstr);
            if (!isUtf8(charset))
                throw TranslationError("the file is in " + charset
                                           + ", not UTF-8 (msgconv -t UTF-8 converts it)",
                                       message.line);
            return;
        }
        if (message.fuzzy && !m_useFuzzy) {
            ++m_skipped;
            return;
        }
        if (!message.context)
            throw TranslationError("the entry has no msgctxt; it must hold the ID", message.line);
        if (message.plural)
            throw TranslationError("the entry has plural forms, which a text database does not "
                                   "have",
                                   message.line);
        const std::int32_t id = unitId(*message.context, message.line);
        std::optional<std::string_view> source;
        if (m_withSources && !hasLine(message.extractedComments, EmptySourceComment))
            source = message.msgid;
        m_built.addConverted(id, message.line, message.msgstr, "msgstr", source);
    }

    TranslationUnits finish(std::size_t *skippedFuzzy)
    {
        if (skippedFuzzy)
            *skippedFuzzy = m_skipped;
        return m_built.finish();
    }

private:
    bool m_useFuzzy;
    bool m_withSources;
    UnitsBuilder m_built;
    std::size_t m_skipped = 0;
};

} // namespace

std::vector<Unit> unitsFromPoCatalog(const std::vector<PoMessage> &messages, bool useFuzzy,
                                     std::size_t *skippedFuzzy)
{
    std::size_t bytes = 0;
    for (const PoMessage &message : messages)
        bytes += message.msgid.size() + message.msgstr.size();
    PoUnitCollector collector(useFuzzy, true, bytes);
    for (const PoMessage &message : messages)
        collector.take(PoMessageView(message));
    return collector.finish(skippedFuzzy).copies();
}

TranslationUnits readPoUnits(const std::filesystem::path &path, bool useFuzzy,
                             std::size_t *skippedFuzzy, bool withSources)
{
    // The texts take at most the file's bytes, escaped there and in UTF-8.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    PoUnitCollector collector(useFuzzy, withSources, ec ? 0 : static_cast<std::size_t>(size));
    visitPoCatalog(path, [&collector](const PoMessageView &message) { collector.take(message); });
    return collector.finish(skippedFuzzy);
}

std::vector<Unit> readPo(const std::filesystem::path &path, bool useFuzzy,
                         std::size_t *skippedFuzzy)
{
    return readPoUnits(path, useFuzzy, skippedFuzzy).copies();
}

} // namespace tavro::interchange

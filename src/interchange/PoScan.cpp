#include "interchange/PoScan.h"

#include "interchange/TranslationError.h"

#include <algorithm>
#include <string>

namespace tavro::interchange {

namespace {

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isOctal(char c) { return c >= '0' && c <= '7'; }

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lower(c);
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

bool isKeywordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'
           || c == '[' || c == ']';
}

// Reads the PO text line by line, following keywords and strings as gettext's lexer does.
class PoScanner
{
public:
    explicit PoScanner(std::string_view text) : m_text(text) {}

    void run()
    {
        std::size_t start = 0;
        while (start < m_text.size()) {
            std::size_t end = m_text.find('\n', start);
            if (end == std::string_view::npos)
                end = m_text.size();
            ++m_line;
            scanLine(m_text.substr(start, end - start));
            start = end + 1;
        }
        endKeyword();
        if (m_headerSeen)
            checkPoCharset(m_header, m_headerLine);
    }

private:
    enum class Keyword { None, Context, Id, Str, Domain, Other };

    void scanLine(std::string_view line)
    {
        if (line.find('\0') != std::string_view::npos)
            throw TranslationError(TranslationFault::PoZeroByte, {}, m_line);
        std::size_t i = 0;
        while (i < line.size()) {
            const char c = line[i];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++i;
            } else if (c == '#') {
                // A comment to the end of the line; the reader skips obsolete (#~) and
                // previous (#|) entries, so their strings do not matter either.
                return;
            } else if (c == '"') {
                i = scanString(line, i);
            } else if (isKeywordChar(c)) {
                std::size_t end = i;
                while (end < line.size() && isKeywordChar(line[end]))
                    ++end;
                keyword(line.substr(i, end - i));
                i = end;
            } else {
                ++i; // the reader names the syntax error
            }
        }
    }

    void keyword(std::string_view word)
    {
        endKeyword();
        if (word == "domain") {
            // Its name is the next string, on this line or a later one.
            m_keyword = Keyword::Domain;
            m_domainLine = m_line;
            m_domainName.clear();
        } else if (word == "msgctxt") {
            m_context = true;
            m_keyword = Keyword::Context;
        } else if (word == "msgid") {
            if (m_keyword != Keyword::Context)
                m_context = false;
            m_keyword = Keyword::Id;
            m_idLine = m_line;
            m_idEmpty = true;
        } else if (word == "msgstr") {
            m_keyword = Keyword::Str;
            m_inHeader = !m_headerSeen && !m_context && m_idEmpty && m_idLine != 0;
            if (m_inHeader)
                m_headerLine = m_idLine;
        } else {
            m_keyword = Keyword::Other;
        }
    }

    void endKeyword()
    {
        if (m_inHeader)
            m_headerSeen = true;
        m_inHeader = false;
    }

    // The string token after a domain keyword (name: quotes included, as it stands in the
    // file); its value is m_domainName.
    void checkDomain(std::string_view name)
    {
        if (m_domainName == "messages")
            return;
        throw TranslationError(TranslationFault::PoDomain, {std::string(name)}, m_domainLine);
    }

    // Scans the string that starts with the quote at line[open]; returns the place after it.
    std::size_t scanString(std::string_view line, std::size_t open)
    {
        std::size_t i = open + 1;
        while (i < line.size() && line[i] != '"') {
            char value = line[i];
            const std::size_t escape = i;
            ++i;
            if (value == '\\' && i < line.size()) {
                const char c = line[i];
                if (isOctal(c)) {
                    // Up to three octal digits, kept to a byte as the reader keeps them.
                    unsigned sum = 0;
                    for (int n = 0; n < 3 && i < line.size() && isOctal(line[i]); ++n, ++i)
                        sum = sum * 8 + static_cast<unsigned>(line[i] - '0');
                    value = static_cast<char>(sum & 0xFF);
                } else if (c == 'x' && i + 1 < line.size() && hexValue(line[i + 1]) >= 0) {
                    // Any number of hex digits; the byte kept is that of the last two.
                    unsigned sum = 0;
                    for (++i; i < line.size() && hexValue(line[i]) >= 0; ++i)
                        sum = (sum * 16 + static_cast<unsigned>(hexValue(line[i]))) & 0xFF;
                    value = static_cast<char>(sum);
                } else {
                    value = escaped(c);
                    ++i;
                }
                if (value == '\0' || value == '\x04')
                    refuseByte(value, line.substr(escape, i - escape));
            } else if (value == '\x04') {
                refuseByte(value, {});
            }
            take(value);
        }
        if (m_keyword == Keyword::Domain) {
            checkDomain(line.substr(open, std::min(i + 1, line.size()) - open));
            m_keyword = Keyword::Other;
        }
        return i + 1;
    }

    static char escaped(char c)
    {
        switch (c) {
        case 'n': return '\n';
        case 't': return '\t';
        case 'b': return '\b';
        case 'r': return '\r';
        case 'f': return '\f';
        case 'v': return '\v';
        case 'a': return '\a';
        default: return c; // \\ and \" and what the reader refuses
        }
    }

    [[noreturn]] void refuseByte(char value, std::string_view escape)
    {
        throw TranslationError(TranslationFault::PoStringByte,
                               {value == '\0' ? "0x00" : "0x04", std::string(escape)}, m_line);
    }

    void take(char value)
    {
        if (m_keyword == Keyword::Id)
            m_idEmpty = false;
        else if (m_keyword == Keyword::Domain)
            m_domainName += value;
        else if (m_inHeader)
            m_header += value;
    }

    std::string_view m_text;
    std::size_t m_line = 0;
    std::size_t m_domainLine = 0;
    std::string m_domainName;
    Keyword m_keyword = Keyword::None;
    bool m_context = false;     // the entry being read has a msgctxt
    bool m_idEmpty = true;      // its msgid so far is empty
    std::size_t m_idLine = 0;   // the line of its msgid
    bool m_inHeader = false;    // the strings now read are the header's msgstr
    bool m_headerSeen = false;
    std::size_t m_headerLine = 0;
    std::string m_header;
};

bool acceptedCharset(const std::string &lowered)
{
    return lowered.empty() || lowered == "utf-8" || lowered == "utf8" || lowered == "utf_8"
           || lowered == "charset" || lowered == "ascii" || lowered == "us-ascii";
}

} // namespace

void scanPoText(std::string_view text)
{
    PoScanner(text).run();
}

void checkPoCharset(std::string_view header, std::size_t line)
{
    std::string lowered(header);
    for (char &c : lowered)
        c = lower(c);
    std::size_t at = lowered.find("content-type:");
    if (at == std::string::npos)
        return;
    const std::size_t fieldEnd = std::min(lowered.find('\n', at), lowered.size());
    at = lowered.find("charset=", at);
    if (at == std::string::npos || at >= fieldEnd)
        return;
    at += 8;
    std::size_t end = at;
    while (end < fieldEnd && lowered[end] != ' ' && lowered[end] != ';' && lowered[end] != '\t'
           && lowered[end] != '\r')
        ++end;
    if (acceptedCharset(lowered.substr(at, end - at)))
        return;
    throw TranslationError(TranslationFault::NotUtf8Charset, {std::string(header.substr(at, end - at))}, line);
}

} // namespace tavro::interchange

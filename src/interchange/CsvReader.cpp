#include "interchange/Csv.h"

#include "interchange/Placeholders.h"
#include "interchange/TextCoding.h"
#include "interchange/TranslationError.h"
#include "interchange/UnitId.h"

#include <algorithm>
#include <optional>

namespace tavro::interchange {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The separator of the header row: its first ',' or ';' outside quotes; ',' when it has none.
char headerSeparator(std::string_view text)
{
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && (c == ',' || c == ';'))
            return c;
        else if (!quoted && (c == '\r' || c == '\n'))
            break;
    }
    return ',';
}

// Splits RFC 4180 records, counting lines as a text editor shows them.
class RecordReader
{
public:
    RecordReader(std::string_view text, char separator) : m_text(text), m_separator(separator) {}

    // Reads the next record into fields (reusing their storage); false at the end of the text.
    bool next(std::vector<std::string> &fields, std::size_t &line)
    {
        if (m_pos >= m_text.size())
            return false;
        line = m_line;
        std::size_t count = 0;
        for (;;) {
            if (fields.size() <= count)
                fields.emplace_back();
            std::string &field = fields[count++];
            field.clear();
            if (m_pos < m_text.size() && m_text[m_pos] == '"')
                readQuoted(field, line);
            else
                readPlain(field);
            if (m_pos >= m_text.size())
                break;
            const char c = m_text[m_pos];
            if (c == m_separator) {
                ++m_pos;
                continue;
            }
            if (c != '\r' && c != '\n')
                throw TranslationError("a quoted field is followed by text before the next "
                                       "separator; quotes inside a field are doubled",
                                       m_line);
            m_pos += (c == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') ? 2 : 1;
            ++m_line;
            break;
        }
        fields.resize(count);
        return true;
    }

private:
    void readPlain(std::string &field)
    {
        std::size_t end = m_pos;
        while (end < m_text.size() && m_text[end] != m_separator && m_text[end] != '\r'
               && m_text[end] != '\n')
            ++end;
        field.assign(m_text.substr(m_pos, end - m_pos));
        m_pos = end;
    }

    void readQuoted(std::string &field, std::size_t recordLine)
    {
        ++m_pos;
        for (;;) {
            const std::size_t quote = m_text.find('"', m_pos);
            if (quote == std::string_view::npos)
                throw TranslationError("a quoted field is not closed", recordLine);
            const std::string_view run = m_text.substr(m_pos, quote - m_pos);
            m_line += lineBreakCount(run);
            field.append(run);
            m_pos = quote + 1;
            if (m_pos < m_text.size() && m_text[m_pos] == '"') {
                field += '"';
                ++m_pos;
            } else {
                return;
            }
        }
    }

    std::string_view m_text;
    char m_separator;
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
};

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

bool sameName(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

struct Columns
{
    std::size_t id = 0;
    std::size_t target = 0;
    std::optional<std::size_t> source;
    std::size_t count = 0;
};

Columns findColumns(const std::vector<std::string> &header)
{
    std::optional<std::size_t> id;
    std::optional<std::size_t> source;
    std::optional<std::size_t> target;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = trimmed(header[i]);
        for (auto [wanted, column] : {std::pair{"ID", &id}, std::pair{"Source", &source},
                                      std::pair{"Target", &target}}) {
            if (!sameName(name, wanted))
                continue;
            if (*column)
                throw TranslationError("the header row has two " + std::string(wanted)
                                           + " columns",
                                       1);
            *column = i;
        }
    }
    if (!id)
        throw TranslationError("the header row has no ID column", 1);
    if (!target)
        throw TranslationError("the header row has no Target column", 1);
    return {*id, *target, source, header.size()};
}

} // namespace

std::vector<Unit> readCsv(std::string_view bytes)
{
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    if (bytes.empty())
        throw TranslationError("the file is empty; it needs a header row with ID and Target "
                               "columns");
    RecordReader reader(bytes, headerSeparator(bytes));
    std::vector<std::string> fields;
    std::size_t line = 0;
    reader.next(fields, line);
    const Columns columns = findColumns(fields);

    std::vector<Unit> units;
    while (reader.next(fields, line)) {
        if (std::all_of(fields.begin(), fields.end(),
                        [](const std::string &field) { return field.empty(); }))
            continue;
        const bool extraFieldsEmpty = std::all_of(
            fields.begin() + static_cast<std::ptrdiff_t>(std::min(fields.size(), columns.count)),
            fields.end(), [](const std::string &field) { return field.empty(); });
        if (fields.size() < columns.count || !extraFieldsEmpty)
            throw TranslationError("the row has " + std::to_string(fields.size())
                                       + " fields, the header row "
                                       + std::to_string(columns.count),
                                   line);
        Unit unit;
        unit.line = line;
        unit.id = unitId(fields[columns.id], line);
        unit.target = textBytes(fields[columns.target], line, "target");
        if (columns.source)
            unit.source = textBytesOrMarks(fields[*columns.source]);
        units.push_back(std::move(unit));
    }
    return units;
}

} // namespace tavro::interchange

/*
 * Parses a CSV translation into units: readCsvUnits checks the encoding, strips a byte order mark
 * and picks the separator from the header row. readRecords then pulls records from a RecordReader,
 * maps header names to columns with findColumns, checks each data row and adds its ID, target and
 * optional source to a UnitsBuilder. Fields stay views into the input or the reader's storage
 * until the builder converts them.
 */
#include "interchange/Csv.h"

#include "interchange/ByteClass.h"
#include "interchange/FileEncoding.h"
#include "interchange/TranslationError.h"
#include "interchange/UnitId.h"

#include <algorithm>
#include <deque>
#include <optional>

namespace tavro::interchange {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// The separator of the header row: its first ',' or ';' outside quotes; ',' when it has none.
char headerSeparator(std::string_view text)
{
    // Quotes toggle the state, so a separator inside a quoted name does not count; for "A;B",ID
    // the result is ','.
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

// Splits RFC 4180 records, counting lines as a text editor shows them. A field is a view
// into the text or, when it has doubled quotes, into storage of the reader's own that lasts
// until the next record.
template <char Separator>
class RecordReader
{
public:
    // Only a view is held: the text must outlive the reader and every field it returns.
    explicit RecordReader(std::string_view text) : m_text(text) {}

    // Reads the next record's fields; false at the end of the text.
    bool next(std::vector<std::string_view> &fields, std::size_t &line)
    {
        // A final line break leaves m_pos at the end, so it adds no empty record.
        if (m_pos >= m_text.size())
            return false;
        line = m_line;
        fields.clear();
        m_unquoted = 0;
        for (;;) {
            // Only a leading quote makes a field quoted; a later quote is kept as text. After a
            // final separator readPlain yields one empty field, so a, gives two fields.
            fields.push_back(m_pos < m_text.size() && m_text[m_pos] == '"' ? readQuoted(line)
                                                                           : readPlain());
            if (m_pos >= m_text.size())
                break;
            const char c = m_text[m_pos];
            if (c == Separator) {
                ++m_pos;
                continue;
            }
            // readPlain stops only at the separator or a line break, so this is reached after a
            // closing quote, as in "a"b.
            if (c != '\r' && c != '\n')
                throw TranslationError(TranslationFault::QuoteFollowedByText, {}, m_line);
            // CRLF counts as one line end, and a lone CR or LF as one each.
            m_pos += (c == '\r' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '\n') ? 2 : 1;
            ++m_line;
            break;
        }
        return true;
    }

private:
    std::string_view readPlain()
    {
        const std::string_view rest = m_text.substr(m_pos);
        const std::size_t length = findFirst<ByteClass<false, false, Separator, '\r', '\n'>>(rest);
        m_pos += length;
        return rest.substr(0, length);
    }

    std::string_view readQuoted(std::size_t recordLine)
    {
        ++m_pos;
        std::string *unquoted = nullptr;
        std::size_t runStart = m_pos;
        for (;;) {
            // The next quote, counting the line breaks on the way: each LF, and each CR that
            // no LF follows.
            const std::size_t at = m_pos + findFirst<ByteClass<false, false, '"', '\r', '\n'>>(m_text.substr(m_pos));
            // With no quote or line break left, findFirst returns the rest's size; the error names
            // the line the record began on.
            if (at == m_text.size())
                throw TranslationError(TranslationFault::QuoteNotClosed, {}, recordLine);
            m_pos = at + 1;
            // A line break stays in the field: runStart is kept, so the run later spans it.
            if (m_text[at] != '"') {
                if (m_text[at] == '\n' || m_pos == m_text.size() || m_text[m_pos] != '\n')
                    ++m_line;
                continue;
            }
            const std::string_view run = m_text.substr(runStart, at - runStart);
            const bool doubled = m_pos < m_text.size() && m_text[m_pos] == '"';
            // With no doubled quote the field is a plain view into the text and nothing is copied.
            if (!doubled && !unquoted)
                return run;
            if (!unquoted) {
                // Deque elements stay in place as more are added.
                if (m_storage.size() == m_unquoted)
                    m_storage.emplace_back();
                // m_unquoted is reset for each record, so slots are reused record after record.
                unquoted = &m_storage[m_unquoted++];
                unquoted->clear();
            }
            unquoted->append(run);
            if (!doubled)
                return *unquoted;
            *unquoted += '"';
            // Keeps one quote for the pair and skips the second: for "a""b" the runs a and b give
            // a"b.
            runStart = ++m_pos;
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
    std::size_t m_line = 1;
    std::deque<std::string> m_storage;
    std::size_t m_unquoted = 0; // elements of m_storage used by the current record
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
        // Letter case is folded for ASCII only, and lengths must match, so ID does not match IDs.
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

Columns findColumns(const std::vector<std::string_view> &header)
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
                throw TranslationError(TranslationFault::DuplicateColumn, {std::string(wanted)}, 1);
            *column = i;
        }
    }
    if (!id)
        throw TranslationError(TranslationFault::NoIdColumn, {}, 1);
    if (!target)
        throw TranslationError(TranslationFault::NoTargetColumn, {}, 1);
    return {*id, *target, source, header.size()};
}

template <char Separator>
TranslationUnits readRecords(std::string_view bytes, bool withSources)
{
    RecordReader<Separator> reader(bytes);
    std::vector<std::string_view> fields;
    std::size_t line = 0;
    // The caller has refused an empty text, so a header record always exists.
    reader.next(fields, line);
    const Columns columns = findColumns(fields);

    // Every text is converted into one buffer; none takes more bytes than its field.
    UnitsBuilder built(bytes.size());
    const auto isEmpty = [](std::string_view field) { return field.empty(); };
    while (reader.next(fields, line)) {
        // A blank line gives one empty field and is skipped too, as is a row like ,, .
        if (std::all_of(fields.begin(), fields.end(), isEmpty))
            continue;
        // Extra fields are allowed only when empty: with three header columns 5,a,b, passes, while
        // 5,a throws FieldCount with 2 and 3.
        const bool extraFieldsEmpty = std::all_of(
            fields.begin() + static_cast<std::ptrdiff_t>(std::min(fields.size(), columns.count)),
            fields.end(), isEmpty);
        if (fields.size() < columns.count || !extraFieldsEmpty)
            throw TranslationError(TranslationFault::FieldCount,
                                   {std::to_string(fields.size()), std::to_string(columns.count)}, line);
        const std::int32_t id = unitId(fields[columns.id], line);
        std::optional<std::string_view> source;
        if (withSources && columns.source)
            source = fields[*columns.source];
        built.addConverted(id, line, fields[columns.target], "target", source);
    }
    return built.finish();
}

} // namespace

TranslationUnits readCsvUnits(std::string_view bytes, bool withSources)
{
    checkUtf8Start(bytes);
    // checkUtf8Start sees the raw bytes first, before the byte order mark is removed.
    if (bytes.starts_with(ByteOrderMark))
        bytes.remove_prefix(ByteOrderMark.size());
    if (bytes.empty())
        throw TranslationError(TranslationFault::EmptyFile, {});
    // The header fixes the separator for every row, so in a comma file a ';' is plain text.
    return headerSeparator(bytes) == ';' ? readRecords<';'>(bytes, withSources)
                                         : readRecords<','>(bytes, withSources);
}

std::vector<Unit> readCsv(std::string_view bytes)
{
    return readCsvUnits(bytes, true).copies();
}

} // namespace tavro::interchange

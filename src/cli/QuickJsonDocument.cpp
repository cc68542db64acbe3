#include "cli/QuickJsonDocument.h"

#include "cli/LatinRun.h"
#include "cli/SimdjsonLibrary.h"

#include "formats/CarFile.h"
#include "formats/Cp1252.h"
#include "formats/FileHandle.h"
#include "formats/FileKind.h"
#include "formats/TextDatabase.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <span>
#include <vector>

namespace tavro::cli {

namespace {

namespace od = simdjson::ondemand;
using formats::FileKind;

// simdjson reads up to this many bytes past the end of the JSON.
constexpr std::size_t Padding = simdjson::SIMDJSON_PADDING;

// The texts' bytes, taken from their JSON strings and put one after the other at the front of
// the buffer that holds the JSON. A text's bytes are never more than its JSON form, and the
// texts come in order, so they land on JSON that has already been read.
class TextsInPlace
{
public:
    explicit TextsInPlace(char *buffer) : m_out(reinterpret_cast<unsigned char *>(buffer)) {}

    std::size_t size() const { return m_used; }

    // Appends the bytes of a JSON string token (its quotes, and any white space after it,
    // included); false when it is not a string or holds anything this reader leaves to the
    // full one.
    bool take(std::string_view token)
    {
        while (!token.empty() && (token.back() == ' ' || token.back() == '\n' || token.back() == '\r'
                                  || token.back() == '\t'))
            token.remove_suffix(1);
        if (token.size() < 2 || token.front() != '"' || token.back() != '"')
            return false;
        const auto *at = reinterpret_cast<const unsigned char *>(token.data()) + 1;
        const auto *end = reinterpret_cast<const unsigned char *>(token.data() + token.size() - 1);
        // Nearly every byte is plain ASCII or a two-byte form of U+00A0 to U+00FF, which go in
        // runs; faults in the UTF-8 and the forms of U+0080 to U+009F go to the full reader.
        LatinRun run{at, m_out + m_used};
        while (true) {
            convertLatinRun(run, end);
            m_used = static_cast<std::size_t>(run.out - m_out);
            if (run.fault)
                return false;
            if (run.at == end)
                return true;
            if (!(*run.at == '\\' ? escape(run.at, end) : character(run.at, end)))
                return false;
            run.out = m_out + m_used;
        }
    }

private:
    // One character other than plain ASCII and U+0080 to U+00FF at `at`; moves past it.
    bool character(const unsigned char *&at, const unsigned char *end)
    {
        if (*at < 0x20)
            return false;
        const std::string_view text(reinterpret_cast<const char *>(at), static_cast<std::size_t>(end - at));
        std::size_t pos = 0;
        const std::optional<char32_t> character = formats::decodeUtf8(text, pos);
        const std::optional<std::uint8_t> byte = character ? formats::unicodeToCp1252(*character) : std::nullopt;
        if (!byte)
            return false;
        m_out[m_used++] = *byte;
        at += pos;
        return true;
    }

    // One escape at `at` (a backslash inside the string that ends at `end`); moves past it.
    bool escape(const unsigned char *&at, const unsigned char *end)
    {
        if (end - at < 2)
            return false;
        char32_t character;
        switch (at[1]) {
        case '"': character = '"'; break;
        case '\\': character = '\\'; break;
        case '/': character = '/'; break;
        case 'b': character = '\b'; break;
        case 'f': character = '\f'; break;
        case 'n': character = '\n'; break;
        case 'r': character = '\r'; break;
        case 't': character = '\t'; break;
        case 'u': {
            if (end - at < 6)
                return false;
            character = 0;
            for (int i = 2; i < 6; ++i) {
                const unsigned digit = at[i];
                unsigned value;
                if (digit >= '0' && digit <= '9')
                    value = digit - '0';
                else if (digit >= 'a' && digit <= 'f')
                    value = digit - 'a' + 10;
                else if (digit >= 'A' && digit <= 'F')
                    value = digit - 'A' + 10;
                else
                    return false;
                character = (character << 4) | value;
            }
            // Surrogates (pairs stand for characters the code page lacks) go to the full reader.
            if (character >= 0xD800 && character <= 0xDFFF)
                return false;
            at += 4;
            break;
        }
        default: return false;
        }
        at += 2;
        const std::optional<std::uint8_t> byte = formats::unicodeToCp1252(character);
        if (!byte)
            return false;
        m_out[m_used++] = *byte;
        return true;
    }

    unsigned char *m_out;
    std::size_t m_used = 0;
};

struct Slot
{
    std::int32_t id = 0;
    std::size_t start = 0;
    std::size_t length = 0;
};

// What the walk over the JSON found.
struct Found
{
    FileKind kind = FileKind::Text;
    std::vector<Slot> slots;
};

bool kindOf(od::value value, FileKind &kind)
{
    od::raw_json_string raw;
    if (value.get_raw_json_string().get(raw) != simdjson::SUCCESS)
        return false;
    for (const FileKind candidate : {FileKind::Text, FileKind::CarIndex, FileKind::CarCyclopedia}) {
        if (raw.unsafe_is_equal(formats::kindLiteral(candidate))) {
            kind = candidate;
            return true;
        }
    }
    return false;
}

bool int32Of(od::value value, std::int32_t &result)
{
    std::int64_t number;
    if (value.get_int64().get(number) != simdjson::SUCCESS
        || number < std::numeric_limits<std::int32_t>::min()
        || number > std::numeric_limits<std::int32_t>::max())
        return false;
    result = static_cast<std::int32_t>(number);
    return true;
}

// One entry object: "id" (when the document has them) and "text", each once.
bool entryOf(od::value value, TextsInPlace &texts, Slot &slot, bool &hasId)
{
    od::object entry;
    if (value.get_object().get(entry) != simdjson::SUCCESS)
        return false;
    bool hasText = false;
    hasId = false;
    for (auto member : entry) {
        od::field field;
        if (std::move(member).get(field) != simdjson::SUCCESS)
            return false;
        const od::raw_json_string key = field.key();
        if (key.unsafe_is_equal("id")) {
            if (hasId || !int32Of(field.value(), slot.id))
                return false;
            hasId = true;
        } else if (key.unsafe_is_equal("text")) {
            // The string is passed over before its bytes are written, since they may land on
            // its own start, which the parser looks at when it moves on.
            const std::string_view token = field.value().raw_json_token();
            od::raw_json_string passed;
            if (hasText || field.value().get_raw_json_string().get(passed) != simdjson::SUCCESS)
                return false;
            slot.start = texts.size();
            if (!texts.take(token))
                return false;
            slot.length = texts.size() - slot.start;
            hasText = true;
        } else {
            return false;
        }
    }
    return hasText;
}

// Walks the JSON in buffer[0, size), which has Padding bytes after it, and puts the texts'
// bytes at its front; false when anything is not as dump writes it.
bool walk(char *buffer, std::size_t size, Found &found, std::size_t &textBytes)
{
    od::parser parser;
    od::document document;
    if (parser.iterate(buffer, size, size + Padding).get(document) != simdjson::SUCCESS)
        return false;
    od::object root;
    if (document.get_object().get(root) != simdjson::SUCCESS)
        return false;
    TextsInPlace texts(buffer);
    bool hasKind = false, hasStride = false, hasEntries = false;
    bool anyWithId = false, anyWithoutId = false;
    for (auto member : root) {
        od::field field;
        if (std::move(member).get(field) != simdjson::SUCCESS)
            return false;
        const od::raw_json_string key = field.key();
        if (key.unsafe_is_equal("kind")) {
            if (hasKind || !kindOf(field.value(), found.kind))
                return false;
            hasKind = true;
        } else if (key.unsafe_is_equal("stride")) {
            std::int32_t stride;
            if (hasStride || !int32Of(field.value(), stride))
                return false;
            hasStride = true;
        } else if (key.unsafe_is_equal("entries")) {
            od::array entries;
            if (hasEntries || field.value().get_array().get(entries) != simdjson::SUCCESS)
                return false;
            hasEntries = true;
            for (auto element : entries) {
                od::value value;
                if (std::move(element).get(value) != simdjson::SUCCESS)
                    return false;
                Slot slot;
                bool hasId = false;
                if (found.slots.size() >= std::size_t(formats::MaxTextEntries)
                    || !entryOf(value, texts, slot, hasId))
                    return false;
                (hasId ? anyWithId : anyWithoutId) = true;
                found.slots.push_back(slot);
            }
        } else {
            return false;
        }
    }
    // Nothing may follow the document.
    if (document.current_location().error() != simdjson::OUT_OF_BOUNDS)
        return false;
    if (!hasKind || !hasEntries)
        return false;
    const std::size_t count = found.slots.size();
    if (found.kind == FileKind::Text) {
        if (hasStride || anyWithoutId || count == 0)
            return false;
        // The file's size is a signed 32-bit value.
        const std::uint64_t fileSize = 8 * (std::uint64_t(count) + 1) + texts.size() + count;
        if (fileSize > std::uint64_t(std::numeric_limits<std::int32_t>::max()))
            return false;
    } else if (anyWithId || count > std::size_t(formats::MaxCarRecords)) {
        return false;
    }
    textBytes = texts.size();
    return true;
}

// A document over a buffer that fill puts the JSON into (size bytes and the padding),
// with the texts' bytes in that same buffer; nothing when fill fails or the walk is unsure.
std::optional<formats::Document> documentOver(std::size_t size, const std::function<bool(std::span<char>)> &fill)
{
    if (size > simdjson::SIMDJSON_MAXSIZE_BYTES || !simdjsonLoaded())
        return std::nullopt;
    bool taken = false;
    Found found;
    formats::Document document(FileKind::Text, size + Padding, [&](std::span<char> buffer) -> std::size_t {
        if (!fill(buffer))
            return 0;
        std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(size), buffer.end(), '\0');
        std::size_t textBytes = 0;
        taken = walk(buffer.data(), size, found, textBytes);
        return taken ? textBytes : 0;
    });
    if (!taken)
        return std::nullopt;
    document.kind = found.kind;
    document.reserve(found.slots.size());
    for (const Slot &slot : found.slots)
        document.appendStored(found.kind == FileKind::Text ? slot.id : 0, slot.start, slot.length);
    return document;
}

// Whether the start of a JSON text may begin an object: white space, then a brace, and no
// control character but white space anywhere in it, as no JSON text has.
bool looksLikeAnObject(std::string_view start)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
    const std::size_t first = static_cast<std::size_t>(
        std::find_if_not(start.begin(), start.end(), isSpace) - start.begin());
    if (first == start.size() || start[first] != '{')
        return false;
    return std::none_of(start.begin(), start.end(), [&isSpace](char c) {
        return static_cast<unsigned char>(c) < 0x20 && !isSpace(c);
    });
}

} // namespace

std::optional<formats::Document> quickDocumentFromJson(std::string_view json)
{
    return documentOver(json.size(), [json](std::span<char> buffer) {
        std::copy(json.begin(), json.end(), buffer.begin());
        return true;
    });
}

std::optional<formats::Document> quickDocumentFromJsonFile(const std::filesystem::path &path,
                                                           std::uint64_t size)
{
    if (size > std::numeric_limits<std::size_t>::max() - Padding)
        return std::nullopt;
    try {
        formats::FileHandle file(path, formats::FileHandle::Mode::ReadOnly);
        // A file that is plainly no dump at its start (a large file of zeros, say) is left to
        // the full reader before it is read whole.
        std::array<std::uint8_t, 4096> head;
        const std::size_t headBytes = file.readAt(0, head);
        if (!looksLikeAnObject(std::string_view(reinterpret_cast<const char *>(head.data()), headBytes)))
            return std::nullopt;
        return documentOver(static_cast<std::size_t>(size), [&file, size](std::span<char> buffer) {
            // One byte more than the size is asked for, so that a file that grew is noticed.
            const std::span<std::uint8_t> bytes(reinterpret_cast<std::uint8_t *>(buffer.data()),
                                                static_cast<std::size_t>(size) + 1);
            return file.readAt(0, bytes) == size;
        });
    } catch (const std::exception &) {
        // Unreadable, or too large to hold: the full reader reads it as a stream and says why.
        return std::nullopt;
    }
}

} // namespace tavro::cli

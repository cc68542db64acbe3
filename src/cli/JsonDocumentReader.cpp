/*
 * Turns JSON text into a document of texts and ids. documentFromJson drives the strict parser,
 * which calls the builder's event methods as it reads, and rewrites the parser's syntax, size and
 * read errors as ImportError. The builder tracks where it is (before the root, in the root object,
 * in the entries array or in one entry), which key the next value belongs to, and how deep it is
 * inside values it skips. Shape faults are only recorded during parsing. finish() then checks the
 * root in a fixed order and either reports the earliest entry fault by index and rank or returns
 * the document.
 */
#include "cli/JsonDocumentReader.h"

#include "cli/ImportError.h"
#include "cli/JsonErrors.h"
#include "cli/JsonEvents.h"
#include "cli/PrintableText.h"
#include "cli/StrictJson.h"
#include "formats/CarFile.h"
#include "formats/Cp1252.h"
#include "formats/FileKind.h"
#include "formats/TextDatabase.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>

namespace tavro::cli {

namespace {

std::string entryName(std::uint64_t index)
{
    return "entries[" + std::to_string(index) + "]";
}

std::string quotedName(std::string_view utf8)
{
    return "\"" + printable(utf8) + "\"";
}

// A JSON number as written, for messages: integers in full, anything else in shortest form.
std::string shownNumber(double value)
{
    // For example, 42.0 gives "42" and 1e20 gives "1e+20"; the 1e18 bound keeps the cast to long
    // long in range.
    if (std::trunc(value) == value && std::fabs(value) < 1e18)
        return std::to_string(static_cast<long long>(value));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return buffer;
}

// Why a number is no signed 32-bit integer, naming `what`; nothing when it is one.
std::optional<std::string> int32Problem(double value, const std::string &what)
{
    // NaN and infinities fail isfinite and are named as not integers. For a stride of 3e9 the
    // message is "stride 3000000000 is outside the signed 32-bit range".
    if (!std::isfinite(value) || std::trunc(value) != value)
        return what + " " + shownNumber(value) + " is not an integer";
    if (value < static_cast<double>(std::numeric_limits<std::int32_t>::min())
        || value > static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return what + " " + shownNumber(value) + " is outside the signed 32-bit range";
    return std::nullopt;
}

std::string hexCode(char32_t c)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
    return buffer;
}

// A fault in the document's shape: where (an entry's index, or none for the root) and how
// early in the checks of that place it comes; the lowest one is reported.
struct Fault
{
    std::uint64_t entry = 0;
    int rank = 0;
    std::string message;

    bool before(const Fault &other) const
    {
        // Index comes first, then rank: a key fault in entry 1 comes before a shape fault in entry
        // 2.
        return std::tie(entry, rank) < std::tie(other.entry, other.rank);
    }
};

void keepFirst(std::optional<Fault> &kept, Fault fault)
{
    // Only a strictly earlier fault replaces the kept one, so of two equal faults the first one
    // recorded stays.
    if (!kept || fault.before(*kept))
        kept = std::move(fault);
}

// Ranks of the checks on one entry, in the order they are made.
enum Rank { RankShape = 0, RankKey = 1, RankIdMissing = 2, RankId = 3, RankText = 4 };

// Builds the document while the parser reads, taking the texts' bytes straight from the
// parser's strings. Nothing of the shape is refused before the whole input has been
// parsed, so that malformed JSON is always reported as such; the shape's faults are kept
// and the first of them, in the order of the checks, is thrown by finish().
class DocumentBuilder final : public JsonEvents
{
public:
    void startObject() override
    {
        // Inside a skipped value only the depth is counted, so nested objects and arrays are
        // passed over whole.
        if (m_skip > 0) {
            ++m_skip;
            return;
        }
        switch (m_place) {
        case Place::Top: m_place = Place::Root; m_rootIsObject = true; return;
        case Place::Entries: startEntry(); return;
        case Place::Root:
        // An object as a root value or inside an entry goes to wrongValue, which reports it as its
        // key requires. The object is then skipped with everything it holds.
        case Place::Entry: wrongValue(); ++m_skip; return;
        }
    }

    void startArray() override
    {
        if (m_skip > 0) {
            ++m_skip;
            return;
        }
        // Only the array under the root's "entries" key is read into; any other array is reported
        // and skipped.
        if (m_place == Place::Root && m_rootKey == RootKey::Entries) {
            m_place = Place::Entries;
            m_entriesIsArray = true;
            return;
        }
        wrongValue();
        ++m_skip;
    }

    void endObject() override
    {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (m_place == Place::Entry)
            finishEntry();
        else
            m_place = Place::Top;
    }

    void endArray() override
    {
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        // The entries array is the only array that is not skipped, so its end leads back to the
        // root.
        m_place = Place::Root;
    }

    void key(std::string &name) override
    {
        if (m_skip > 0)
            return;
        // Keys are numbered in reading order across the root and the entries, so finish can tell
        // whether "stride" or the first unknown root key came first.
        ++m_keyOrder;
        if (m_place == Place::Root)
            rootKey(name);
        else
            entryKey(name);
    }

    void string(std::string &value) override
    {
        if (m_skip > 0)
            return;
        if (m_place == Place::Root && m_rootKey == RootKey::Kind) {
            m_kind = value;
            return;
        }
        if (m_place == Place::Entry && m_entryKey == EntryKey::Text) {
            takeText(value);
            return;
        }
        wrongValue();
    }

    void number(double value) override
    {
        if (m_skip > 0)
            return;
        if (m_place == Place::Root && m_rootKey == RootKey::Stride) {
            if (auto problem = int32Problem(value, "stride"))
                m_strideProblem = *problem;
            return;
        }
        if (m_place == Place::Entry && m_entryKey == EntryKey::Id) {
            const std::string where = entryName(m_entryIndex) + ": id";
            if (auto problem = int32Problem(value, where))
                entryFault(RankId, *problem);
            else
                m_entryId = static_cast<std::int32_t>(value);
            return;
        }
        wrongValue();
    }

    void literal() override
    {
        // true, false and null are never a wanted value.
        if (m_skip == 0)
            wrongValue();
    }

    formats::Document finish()
    {
        // The checks run in this order, and the first one that fails is thrown: root shape, kind,
        // duplicate root key, unknown root key, stride, entries array, count, entry faults, file
        // size.
        if (!m_rootIsObject)
            refuse("the JSON document is not an object");
        if (!m_kind)
            refuse("the JSON document has no \"kind\" string");
        const auto kind = formats::kindFromLiteral(*m_kind);
        if (!kind)
            refuse("unknown kind " + quotedName(*m_kind)
                   + " (expected text, carindex or carcyclopedia)");
        const bool isText = *kind == formats::FileKind::Text;
        if (m_twice)
            refuse("the JSON document has " + quotedName(*m_twice) + " twice");

        // A text database has no stride; a car document may give one, but as a number.
        if (isText && m_strideOrder && (!m_unknownRootKey || *m_strideOrder < m_unknownRootOrder))
            m_unknownRootKey = "stride";
        if (m_unknownRootKey)
            refuse("the JSON document has an unknown key " + quotedName(*m_unknownRootKey));
        if (!isText && m_strideProblem)
            refuse(*m_strideProblem);
        if (!m_entriesIsArray)
            refuse("the JSON document has no \"entries\" array");

        if (isText && (m_entryCount == 0 || m_entryCount > formats::MaxTextEntries))
            refuse("a text database needs 1 to " + std::to_string(formats::MaxTextEntries)
                   + " entries, the document has " + std::to_string(m_entryCount));
        if (!isText && m_entryCount > formats::MaxCarRecords)
            refuse("a car file holds 1 to " + std::to_string(formats::MaxCarRecords)
                   + " car records, the document has " + std::to_string(m_entryCount)
                   + " entries");

        // The id facts about entries become faults only now that the kind is known: a text entry
        // needs an id, and a car entry may not have one.
        std::optional<Fault> first = m_entryFault;
        if (isText && m_firstWithoutId)
            keepFirst(first, {*m_firstWithoutId, RankIdMissing,
                              entryName(*m_firstWithoutId) + " has no \"id\""});
        if (!isText && m_firstWithId)
            keepFirst(first, {*m_firstWithId, RankKey,
                              entryName(*m_firstWithId) + " has an unknown key \"id\""});
        if (first)
            refuse(first->message);

        if (isText) {
            // The file's size is a signed 32-bit value; a larger file would not open again.
            std::uint64_t size = 8 * (m_entryCount + 1);
            for (std::size_t i = 0; i < m_document.size(); ++i)
                size += m_document.text(i).size() + 1;
            if (size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
                refuse("the text database would be " + std::to_string(size)
                       + " bytes, more than the 2147483647 a definition file may have");
        }
        m_document.kind = *kind;
        return std::move(m_document);
    }

private:
    enum class Place { Top, Root, Entries, Entry };
    enum class RootKey { Kind, Stride, Entries, Other };
    enum class EntryKey { Id, Text, Other };

    [[noreturn]] static void refuse(const std::string &message) { throw ImportError(message); }

    void rootKey(const std::string &name)
    {
        bool *seen = nullptr;
        if (name == "kind") {
            m_rootKey = RootKey::Kind;
            seen = &m_seenKind;
        } else if (name == "stride") {
            m_rootKey = RootKey::Stride;
            seen = &m_seenStride;
            m_strideOrder = m_keyOrder;
        } else if (name == "entries") {
            m_rootKey = RootKey::Entries;
            seen = &m_seenEntries;
        } else {
            m_rootKey = RootKey::Other;
            if (!m_unknownRootKey) {
                m_unknownRootKey = name;
                m_unknownRootOrder = m_keyOrder;
            }
            return;
        }
        // Only the first name seen twice is kept; for unknown keys, likewise, only the first name
        // and its order are kept.
        if (*seen && !m_twice)
            m_twice = name;
        *seen = true;
    }

    void entryKey(const std::string &name)
    {
        bool *seen = nullptr;
        if (name == "id") {
            m_entryKey = EntryKey::Id;
            seen = &m_entryHasId;
        } else if (name == "text") {
            m_entryKey = EntryKey::Text;
            seen = &m_entryHasText;
        } else {
            m_entryKey = EntryKey::Other;
            // A value under an unknown entry key is then ignored, because m_entryKey is Other.
            entryFault(RankKey,
                       entryName(m_entryIndex) + " has an unknown key " + quotedName(name));
            return;
        }
        if (*seen)
            entryFault(RankKey, entryName(m_entryIndex) + " has " + quotedName(name) + " twice");
        *seen = true;
    }

    // A value of the wrong type where the current key or place wants another.
    void wrongValue()
    {
        switch (m_place) {
        case Place::Top: return; // m_rootIsObject stays false
        case Place::Root:
            // A kind of the wrong type drops any kind read before it, so finish reports the kind
            // as missing.
            if (m_rootKey == RootKey::Kind)
                m_kind.reset();
            else if (m_rootKey == RootKey::Stride)
                m_strideProblem = "stride is not an integer";
            return; // a non-array "entries" leaves m_entriesIsArray false
        case Place::Entries:
            // A non-object element still counts as an entry, which keeps the indices of later
            // entries right.
            entryFault(RankShape, entryName(m_entryCount) + " is not an object");
            ++m_entryCount;
            return;
        case Place::Entry:
            if (m_entryKey == EntryKey::Id)
                entryFault(RankId, entryName(m_entryIndex) + ": id is not an integer");
            else if (m_entryKey == EntryKey::Text)
                entryFault(RankText, entryName(m_entryIndex) + ": text is not a string");
            return;
        }
    }

    void startEntry()
    {
        m_place = Place::Entry;
        // An entry's index is the number of elements before it, whether they were objects or not.
        m_entryIndex = m_entryCount;
        m_entryId = 0;
        m_entryText.clear();
        m_entryHasId = false;
        m_entryHasText = false;
    }

    void finishEntry()
    {
        m_place = Place::Entries;
        if (!m_entryHasText)
            entryFault(RankText, entryName(m_entryIndex) + " has no \"text\"");
        // Only the first entry with an id and the first entry without one are kept; finish picks
        // whichever one is a fault for the kind.
        std::optional<std::uint64_t> &idFact = m_entryHasId ? m_firstWithId : m_firstWithoutId;
        if (!idFact)
            idFact = m_entryIndex;
        // Past the most any file holds only the count matters.
        if (m_entryIndex < formats::MaxTextEntries)
            m_document.append(m_entryId, m_entryText);
        ++m_entryCount;
    }

    void takeText(std::string &utf8)
    {
        // Entries arrive in order and a text fault has the highest rank, so once a fault is kept
        // no later text fault could be reported before it.
        if (m_entryIndex >= formats::MaxTextEntries || m_entryFault)
            return; // refused anyway: spare the conversion
        std::size_t bad = 0;
        char32_t character = 0;
        // The parser's string is converted in place; bad + 1 gives the character's position
        // counting from one.
        if (!formats::utf8ToCp1252InPlace(utf8, &bad, &character)) {
            entryFault(RankText, entryName(m_entryIndex) + ": character " + std::to_string(bad + 1)
                                     + " of the text, " + hexCode(character)
                                     + ", cannot be written in Windows-1252");
            return;
        }
        // The shared buffer is reused for each entry's text instead of keeping a string per entry.
        m_entryText.assign(utf8.data(), utf8.size());
    }

    void entryFault(int rank, std::string message)
    {
        keepFirst(m_entryFault, {m_entryIndex, rank, std::move(message)});
    }

    Place m_place = Place::Top;
    int m_skip = 0; // depth inside a value that is not looked into
    RootKey m_rootKey = RootKey::Other;
    EntryKey m_entryKey = EntryKey::Other;
    std::uint64_t m_keyOrder = 0;

    bool m_rootIsObject = false;
    std::optional<std::string> m_kind;
    bool m_seenKind = false, m_seenStride = false, m_seenEntries = false;
    std::optional<std::string> m_twice;
    std::optional<std::string> m_unknownRootKey;
    std::uint64_t m_unknownRootOrder = 0;
    std::optional<std::uint64_t> m_strideOrder;
    std::optional<std::string> m_strideProblem;
    bool m_entriesIsArray = false;

    // m_entryCount counts every element of the entries array so far; m_entryIndex is the index of
    // the entry being read.
    std::uint64_t m_entryCount = 0;
    std::uint64_t m_entryIndex = 0;
    // The entry being read; its text's buffer serves every entry in turn.
    std::int32_t m_entryId = 0;
    std::string m_entryText;
    bool m_entryHasId = false, m_entryHasText = false;
    std::optional<Fault> m_entryFault;
    // These hold the indices of the first entry that had an "id" and the first entry that lacked
    // one.
    std::optional<std::uint64_t> m_firstWithId, m_firstWithoutId;

    formats::Document m_document;
};

} // namespace

formats::Document documentFromJson(std::istream &in, std::uint64_t limit)
{
    DocumentBuilder builder;
    try {
        parseStrictJson(in, limit, builder);
    } catch (const JsonSyntaxError &e) {
        throw ImportError("not valid JSON at line " + std::to_string(e.line()) + ", column "
                          + std::to_string(e.column()) + ": " + printable(e.what()));
    } catch (const JsonTooLargeError &e) {
        throw ImportError("longer than " + std::to_string(e.limit())
                          + " bytes, more than the dump of any definition file");
    } catch (const JsonReadError &e) {
        throw ImportError(e.what());
    }
    return builder.finish();
}

formats::Document documentFromJson(std::string_view json, std::uint64_t limit)
{
    // The text is copied into the stream, so the view need only live for this call.
    std::istringstream in{std::string(json)};
    return documentFromJson(in, limit);
}

} // namespace tavro::cli

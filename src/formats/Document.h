#pragma once

#include "FileKind.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::formats {

/// One entry as a value: a text database entry (ID and text) or a car record (name in text, id unused).
struct Entry
{
    std::int32_t id = 0;
    std::string text; ///< The exact bytes of the file, no conversion.

    friend bool operator==(const Entry &, const Entry &) = default;
};

/// An open definition file as a plain value, compared by content. It keeps the file's bytes
/// as read, and each entry is a slot (ID, start, length) into them; an edited or added text
/// goes into a second buffer that its slot then points at. Moving, adding and deleting
/// entries shift slots, never texts. A view from text() lasts until the next change.
class Document
{
public:
    FileKind kind = FileKind::Text;
    /// Record size of a car file as decided when it was read; 0 for text databases.
    std::int32_t stride = 0;

    Document() = default;
    /// A document of the kind (and car record size) holding copies of the entries.
    Document(FileKind kind, const std::vector<Entry> &entries, std::int32_t stride = 0);
    /// A document of the kind over a copy of a file's bytes, with no entries yet (see appendStored).
    Document(FileKind kind, std::string_view fileBytes);
    /// The same over bytes that fill writes straight into the document's buffer of size
    /// bytes; fill returns how many it wrote, and the document keeps that many.
    Document(FileKind kind, std::size_t size, const std::function<std::size_t(std::span<char>)> &fill);

    std::size_t size() const { return m_slots.size(); }
    bool empty() const { return m_slots.empty(); }
    std::int32_t id(std::size_t i) const { return m_slots[i].id; }
    std::string_view text(std::size_t i) const;
    /// A copy of entry i.
    Entry entry(std::size_t i) const { return {id(i), std::string(text(i))}; }
    /// Copies of all entries in order.
    std::vector<Entry> entries() const;

    void setId(std::size_t i, std::int32_t id) { m_slots[i].id = id; }
    void setText(std::size_t i, std::string_view text);
    /// Inserts an entry before index i (i == size() appends).
    void insert(std::size_t i, std::int32_t id, std::string_view text);
    void append(std::int32_t id, std::string_view text) { insert(size(), id, text); }
    void erase(std::size_t i);
    /// Moves the entry at from so that it ends at index to; the others keep their order.
    void move(std::size_t from, std::size_t to);
    void reserve(std::size_t entries) { m_slots.reserve(entries); }
    /// Makes room for this many more bytes of edited and added texts, so that storing them
    /// moves none.
    void reserveTexts(std::size_t bytes) { m_edits.reserve(m_edits.size() + bytes); }

    /// Appends an entry whose text is the length bytes at start of the file's bytes given at
    /// construction; throws std::out_of_range when they do not lie inside them.
    void appendStored(std::int32_t id, std::size_t start, std::size_t length);
    /// The file's bytes given at construction (empty for a document built in memory).
    std::string_view fileBytes() const;

    friend bool operator==(const Document &a, const Document &b);

private:
    struct Slot
    {
        std::int32_t id = 0;
        std::uint32_t length = 0;
        std::uint64_t start = 0; ///< In the file's bytes, or in m_edits with EditedBit set.
    };
    static constexpr std::uint64_t EditedBit = std::uint64_t(1) << 63;

    /// Stores a text in the edit buffer and returns the slot position of the copy.
    std::uint64_t storeEdit(std::string_view text);
    /// Counts a slot's edited text as no longer used.
    void release(const Slot &slot);

    // Shared between copies: the file's bytes never change once read.
    std::shared_ptr<const char[]> m_file;
    std::size_t m_fileSize = 0;
    std::string m_edits;
    std::size_t m_editsInUse = 0; ///< Bytes of m_edits that some slot still points at.
    std::vector<Slot> m_slots;
};

} // namespace tavro::formats

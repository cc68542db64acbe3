/*
 * Implements Document's two-buffer storage. Texts read from a file stay in the shared file buffer,
 * which never changes. Any text set or inserted is appended to m_edits, and its slot gets
 * EditedBit so text() knows which buffer to use. Replacing or erasing an edited text only lowers
 * m_editsInUse. storeEdit compacts m_edits once the dead bytes grow too many, and then re-points
 * every edited slot. Only the slots are ever reordered.
 */
#include "formats/Document.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <limits>
#include <stdexcept>

namespace tavro::formats {

namespace {

// The edit buffer is compacted once its dead bytes outweigh the live ones and this much.
constexpr std::size_t CompactSlack = 64 * 1024;

// A slot keeps its length in 32 bits, so a longer text throws before anything is stored.
std::uint32_t checkedLength(std::size_t length)
{
    if (length > std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("text too long");
    return static_cast<std::uint32_t>(length);
}

} // namespace

Document::Document(FileKind kind, const std::vector<Entry> &entries, std::int32_t stride)
    : kind(kind), stride(stride)
{
    std::size_t bytes = 0;
    for (const Entry &entry : entries)
        bytes += entry.text.size();
    // Makes room for every text at once, so appending them neither moves the buffer nor compacts
    // it.
    m_edits.reserve(bytes);
    m_slots.reserve(entries.size());
    for (const Entry &entry : entries)
        append(entry.id, entry.text);
}

Document::Document(FileKind kind, std::string_view fileBytes)
    : Document(kind, fileBytes.size(), [fileBytes](std::span<char> out) {
          std::copy(fileBytes.begin(), fileBytes.end(), out.begin());
          return fileBytes.size();
      })
{
}

Document::Document(FileKind kind, std::size_t size, const std::function<std::size_t(std::span<char>)> &fill)
    : kind(kind)
{
    // Not zeroed first: fill writes every byte the document keeps.
    std::shared_ptr<char[]> buffer = std::make_shared_for_overwrite<char[]>(size);
    // A fill that reports more than size cannot make the document claim bytes past its buffer.
    m_fileSize = std::min(size, fill(std::span<char>(buffer.get(), size)));
    m_file = std::move(buffer);
}

std::string_view Document::text(std::size_t i) const
{
    const Slot &slot = m_slots[i];
    // An empty text may sit in either buffer at offset 0, and neither buffer need exist, so no
    // pointer is formed for it.
    if (slot.length == 0)
        return {};
    const char *base = (slot.start & EditedBit) ? m_edits.data() : m_file.get();
    return {base + (slot.start & ~EditedBit), slot.length};
}

std::vector<Entry> Document::entries() const
{
    std::vector<Entry> result;
    result.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        result.push_back(entry(i));
    return result;
}

std::string_view Document::fileBytes() const
{
    return m_file ? std::string_view(m_file.get(), m_fileSize) : std::string_view();
}

void Document::release(const Slot &slot)
{
    // Only edited texts are counted; file bytes are never freed.
    if (slot.start & EditedBit)
        m_editsInUse -= slot.length;
}

std::uint64_t Document::storeEdit(std::string_view text)
{
    if (text.empty())
        return EditedBit;
    // A text that is itself a view into the edit buffer is copied before the buffer moves.
    const std::less_equal<const char *> notAfter;
    // std::less gives a total order even for pointers into different objects, which the plain <
    // operator does not promise.
    const std::less<const char *> before;
    if (notAfter(m_edits.data(), text.data()) && before(text.data(), m_edits.data() + m_edits.size())) {
        const std::string copy(text);
        return storeEdit(copy);
    }
    // Example: 200 KiB in the buffer with 60 KiB in use leaves 140 KiB dead, which is more than 60
    // + 64, so the buffer is compacted. This runs before the new text is appended.
    if (m_edits.size() - m_editsInUse > m_editsInUse + CompactSlack) {
        // Room for as much again, so a run of edits does not grow the buffer straight away.
        std::string compacted;
        compacted.reserve(2 * (m_editsInUse + text.size()) + CompactSlack);
        for (Slot &slot : m_slots) {
            if (!(slot.start & EditedBit) || slot.length == 0)
                continue;
            const std::size_t from = static_cast<std::size_t>(slot.start & ~EditedBit);
            // Slots are rewritten in slot order, so the live texts end up packed end to end; slots
            // of length 0 keep their start.
            slot.start = EditedBit | compacted.size();
            compacted.append(m_edits, from, slot.length);
        }
        m_edits.swap(compacted);
    }
    const std::uint64_t start = EditedBit | m_edits.size();
    m_edits.append(text);
    m_editsInUse += text.size();
    return start;
}

void Document::setText(std::size_t i, std::string_view text)
{
    const std::uint32_t length = checkedLength(text.size());
    // The length is checked and the text stored before the slot is touched, so a throw leaves the
    // old entry as it was.
    const std::uint64_t start = storeEdit(text);
    Slot &slot = m_slots.at(i);
    release(slot);
    slot.start = start;
    slot.length = length;
}

void Document::insert(std::size_t i, std::int32_t id, std::string_view text)
{
    // i == size() is allowed and appends; the text is stored only after the index and the length
    // pass their checks.
    if (i > m_slots.size())
        throw std::out_of_range("entry index out of range");
    const std::uint32_t length = checkedLength(text.size());
    const std::uint64_t start = storeEdit(text);
    m_slots.insert(m_slots.begin() + static_cast<std::ptrdiff_t>(i), Slot{id, length, start});
}

void Document::erase(std::size_t i)
{
    release(m_slots.at(i));
    m_slots.erase(m_slots.begin() + static_cast<std::ptrdiff_t>(i));
}

void Document::move(std::size_t from, std::size_t to)
{
    if (from >= m_slots.size() || to >= m_slots.size())
        throw std::out_of_range("entry index out of range");
    const auto at = [this](std::size_t i) { return m_slots.begin() + static_cast<std::ptrdiff_t>(i); };
    // Example: in a b c d e, moving 4 to 1 gives a e b c d, and moving 1 to 3 gives a c d b e.
    if (to < from)
        std::rotate(at(to), at(from), at(from + 1));
    else if (to > from)
        std::rotate(at(from), at(from + 1), at(to + 1));
}

void Document::appendStored(std::int32_t id, std::size_t start, std::size_t length)
{
    const std::size_t available = m_fileSize;
    // Written as a subtraction so start + length cannot overflow: with 100 file bytes, start 90
    // and length 20 throw, since 20 > 10.
    if (start > available || length > available - start)
        throw std::out_of_range("text outside the file's bytes");
    m_slots.push_back(Slot{id, checkedLength(length), start});
}

bool operator==(const Document &a, const Document &b)
{
    // Compares kind, stride, IDs and text bytes, not where the texts are stored or the file's
    // bytes, so an edited document equals a freshly read one with the same texts.
    if (a.kind != b.kind || a.stride != b.stride || a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a.id(i) != b.id(i) || a.text(i) != b.text(i))
            return false;
    }
    return true;
}

} // namespace tavro::formats

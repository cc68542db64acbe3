#pragma once

#include "formats/Document.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tavro::document {

/// Changes made to a document's entries, in their order, each with what it replaced, so
/// that they can be made again or taken back. Rows are those at the moment of the change.
class EntryChanges
{
public:
    enum class Kind { Text, Insert, Remove, Id };
    struct Change
    {
        Kind kind = Kind::Text;
        int row = 0;               ///< The entry's row (before an ID change moved it).
        int to = 0;                ///< Where an ID change moved it.
        std::int32_t id = 0;       ///< The entry's ID (after an ID change).
        std::int32_t oldId = 0;    ///< Its ID before an ID change.
        std::string text;          ///< The entry's text (after a text change).
        std::string oldText;       ///< Its text before a text change.
    };

    void changeText(int row, std::string_view before, std::string_view after)
    {
        m_changes.push_back({Kind::Text, row, row, 0, 0, std::string(after), std::string(before)});
    }
    void insert(int row, const formats::Entry &entry)
    {
        m_changes.push_back({Kind::Insert, row, row, entry.id, 0, entry.text, {}});
    }
    void remove(int row, const formats::Entry &entry)
    {
        m_changes.push_back({Kind::Remove, row, row, entry.id, 0, entry.text, {}});
    }
    void changeId(int from, int to, std::int32_t before, std::int32_t after)
    {
        m_changes.push_back({Kind::Id, from, to, after, before, {}, {}});
    }

    const std::vector<Change> &changes() const { return m_changes; }
    bool empty() const { return m_changes.empty(); }

private:
    std::vector<Change> m_changes;
};

} // namespace tavro::document

#pragma once

#include "formats/Document.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace tavro::translation {

/// The texts of a reference file by ID: what the entry of the same ID reads in the language
/// a translation starts from. An ID that the file holds twice keeps its first text. The texts
/// stay in the reference document, whose file bytes a copy shares; the index holds only IDs
/// and entry positions.
class ReferenceTexts
{
public:
    ReferenceTexts() = default;
    explicit ReferenceTexts(formats::Document reference);

    /// The reference text of id; nothing when the reference has no such ID.
    std::optional<std::string_view> find(std::int32_t id) const;
    /// Number of distinct IDs.
    std::size_t size() const { return m_byId.size(); }
    /// The ID and the text of the k-th distinct ID in ascending order.
    std::int32_t id(std::size_t k) const { return m_byId[k].first; }
    std::string_view text(std::size_t k) const { return m_document.text(m_byId[k].second); }
    /// The reference file as read.
    const formats::Document &document() const { return m_document; }

private:
    formats::Document m_document;
    /// (ID, entry position in m_document), ascending by ID, one per ID.
    std::vector<std::pair<std::int32_t, std::uint32_t>> m_byId;
};

} // namespace tavro::translation

#pragma once

#include "formats/Document.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace tavro::translation {

/// The texts of a reference file by ID: what the entry of the same ID reads in the language
/// a translation starts from. An ID that the file holds twice keeps its first text.
class ReferenceTexts
{
public:
    ReferenceTexts() = default;
    explicit ReferenceTexts(const formats::Document &reference);

    /// The reference text of id; null when the reference has no such ID.
    const std::string *find(std::int32_t id) const;
    /// Number of distinct IDs.
    std::size_t size() const { return m_byId.size(); }
    /// The entries in ascending ID order, one per ID.
    const std::vector<std::pair<std::int32_t, std::string>> &byId() const { return m_byId; }

private:
    std::vector<std::pair<std::int32_t, std::string>> m_byId;
};

} // namespace tavro::translation

#include "interchange/TextTable.h"

#include <algorithm>

namespace tavro::interchange {

std::vector<IdText> textsById(const formats::Document &document)
{
    std::vector<IdText> texts;
    texts.reserve(document.size());
    for (std::size_t i = 0; i < document.size(); ++i)
        texts.push_back({document.id(i), document.text(i)});
    // A stable sort keeps the first of equal IDs in front, where unique keeps it. The IDs of
    // a text database mostly ascend already, and then need no sort.
    const auto byId = [](const IdText &a, const IdText &b) { return a.id < b.id; };
    if (!std::is_sorted(texts.begin(), texts.end(), byId))
        std::stable_sort(texts.begin(), texts.end(), byId);
    texts.erase(std::unique(texts.begin(), texts.end(),
                            [](const IdText &a, const IdText &b) { return a.id == b.id; }),
                texts.end());
    return texts;
}

} // namespace tavro::interchange

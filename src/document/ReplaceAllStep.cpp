/*
 * Undoes and redoes a Replace all: undo writes the saved old texts back into the model, and redo
 * runs the same find and replacement over every entry again.
 */
#include "document/ReplaceAllStep.h"

#include "document/EntryTableModel.h"

#include <utility>

namespace tavro::document {

ReplaceAllStep::ReplaceAllStep(DocumentSession &session, SavedTexts before, std::string_view find,
                               std::string_view replacement)
    : DocumentStep(session)
    , m_before(std::move(before))
    , m_find(find)
    , m_replacement(replacement)
{
}

int ReplaceAllStep::makeAgain()
{
    model().replaceAllTexts(m_find, m_replacement);
    // Both directions return the row of the first text saved, or -1 when none was saved.
    return m_before.firstRow();
}

int ReplaceAllStep::takeBack()
{
    model().restoreTexts(m_before);
    return m_before.firstRow();
}

} // namespace tavro::document

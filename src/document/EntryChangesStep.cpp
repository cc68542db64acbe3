/*
 * Replays a recorded EntryChanges list against the entry table: forward in order for redo, and
 * backward with the old values for undo. Each change's rows are the ones at the moment it was
 * made, so the order of replay matters in both directions.
 */
#include "document/EntryChangesStep.h"

#include "document/EntryTableModel.h"

#include <utility>

namespace tavro::document {

EntryChangesStep::EntryChangesStep(DocumentSession &session, EntryChanges changes)
    : DocumentStep(session)
    , m_changes(std::move(changes))
{
}

int EntryChangesStep::makeAgain()
{
    // The row of the first change is the one shown; for a removal it is the row deleteEntry makes
    // current, which is -1 once no entry is left.
    int shown = -1;
    for (const EntryChanges::Change &change : m_changes.changes()) {
        int row = change.row;
        switch (change.kind) {
        case EntryChanges::Kind::Text:
            model().setText(change.row, change.text);
            break;
        case EntryChanges::Kind::Insert:
            model().insertEntry(change.row, {change.id, change.text});
            break;
        case EntryChanges::Kind::Remove:
            row = model().deleteEntry(change.row);
            break;
        case EntryChanges::Kind::Id:
            model().moveEntry(change.row, change.to, change.id);
            // An ID change shows the entry where it landed, not where it was.
            row = change.to;
            break;
        }
        if (shown < 0)
            shown = row;
    }
    return shown;
}

int EntryChangesStep::takeBack()
{
    // Backwards, so that every row is again the one it was when its change was made.
    int shown = -1;
    const auto &changes = m_changes.changes();
    for (auto it = changes.rbegin(); it != changes.rend(); ++it) {
        const EntryChanges::Change &change = *it;
        // Because the loop runs in reverse, this ends as the first change's row. Undoing an insert
        // shows the row deleteEntry makes current instead.
        shown = change.row;
        switch (change.kind) {
        case EntryChanges::Kind::Text:
            model().setText(change.row, change.oldText);
            break;
        case EntryChanges::Kind::Insert:
            shown = model().deleteEntry(change.row);
            break;
        case EntryChanges::Kind::Remove:
            model().insertEntry(change.row, {change.id, change.text});
            break;
        case EntryChanges::Kind::Id:
            // Moves the entry from its recorded target back to its original row and gives it back
            // its old ID.
            model().moveEntry(change.to, change.row, change.oldId);
            break;
        }
    }
    return shown;
}

} // namespace tavro::document

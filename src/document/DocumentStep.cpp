/*
 * Links the undo stack to the entry table: after a subclass makes a change again or takes it back,
 * the row numbers, the command set and the shown row are refreshed.
 */
#include "document/DocumentStep.h"

#include "document/DocumentSession.h"
#include "document/DocumentState.h"
#include "document/EntryTableModel.h"

namespace tavro::document {

EntryTableModel &DocumentStep::model() const
{
    return *m_session.model();
}

void DocumentStep::redo()
{
    if (m_made) {
        m_made = false;
        return;
    }
    show(makeAgain());
}

void DocumentStep::undo()
{
    show(takeBack());
}

void DocumentStep::show(int row)
{
    model().sorttext();
    m_session.state().updateCommands();
    emit m_session.rowShown(row);
}

} // namespace tavro::document

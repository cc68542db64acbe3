#pragma once

#include <QUndoCommand>

namespace tavro::document {

class DocumentSession;
class EntryTableModel;

/// One step of the session's undo stack. The session has made the change already when it
/// pushes the step, so the first redo does nothing; every later redo and every undo
/// renumbers, updates the document commands and has the session show the row it touched.
class DocumentStep : public QUndoCommand
{
public:
    void redo() final;
    void undo() final;

protected:
    explicit DocumentStep(DocumentSession &session) : m_session(session) {}

    EntryTableModel &model() const;
    /// Makes the change again; returns the row to show.
    virtual int makeAgain() = 0;
    /// Takes the change back; returns the row to show.
    virtual int takeBack() = 0;

private:
    void show(int row);

    DocumentSession &m_session;
    bool m_made = true;
};

} // namespace tavro::document

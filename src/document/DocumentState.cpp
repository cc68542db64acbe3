#include "document/DocumentState.h"

#include "document/EntryTableModel.h"

namespace tavro::document {

DocumentState::DocumentState(QObject *parent)
    : QObject(parent)
    , m_model(new EntryTableModel(this))
{
    setObjectName(QStringLiteral("DocumentState"));
}

void DocumentState::setModified(bool modified)
{
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void DocumentState::disableCommands()
{
    setCommands({});
}

void DocumentState::updateCommands()
{
    const EntryTableModel::Layout layout = m_model->layout();
    if (layout == EntryTableModel::Layout::Empty) {
        disableCommands();
        return;
    }
    const bool text = layout == EntryTableModel::Layout::Text;
    const int entries = m_model->entryCount();
    setCommands({text, true, text && entries <= MaxEntriesForAdd, text && entries >= MinEntriesForDelete});
}

void DocumentState::setCommands(const Commands &commands)
{
    m_commands = commands;
    emit commandsChanged();
}

} // namespace tavro::document

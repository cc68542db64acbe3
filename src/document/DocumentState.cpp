/*
 * Keeps the shared modified flag and the set of document commands, and recomputes those commands
 * from the entry table's layout, entry count and reference. updateCommands sets the flags that
 * depend on the document. setCommands then derives the reference and translation flags. Every
 * path, including a reference file opening or closing, therefore ends in one commandsChanged.
 */
#include "document/DocumentState.h"

#include "document/EntryTableModel.h"

namespace tavro::document {

DocumentState::DocumentState(QObject *parent)
    : QObject(parent)
    , m_model(new EntryTableModel(this))
{
    setObjectName(QStringLiteral("DocumentState"));
    // When a reference opens or closes, the stored commands are applied again, so only the flags
    // that depend on the reference change.
    connect(m_model, &EntryTableModel::referenceChanged, this, &DocumentState::updateReferenceCommands);
}

void DocumentState::setModified(bool modified)
{
    // Emits only when the value really changes.
    if (modified == m_modified)
        return;
    m_modified = modified;
    emit modifiedChanged(modified);
}

void DocumentState::disableCommands()
{
    // Cleared first, because setCommands derives exchange and followReference from it; otherwise
    // those two would survive the disable.
    m_textShown = false;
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
    m_textShown = text;
    Commands commands;
    commands.saveAs = text;
    commands.find = true;
    commands.add = text && entries <= MaxEntriesForAdd;
    commands.remove = text && entries >= MinEntriesForDelete;
    setCommands(commands);
}

void DocumentState::updateReferenceCommands()
{
    setCommands(m_commands);
}

void DocumentState::setCommands(Commands commands)
{
    // The translation commands follow the other commands and the reference file.
    const bool reference = m_model->hasReference();
    commands.closeReference = reference;
    commands.exchange = m_textShown;
    commands.followReference = m_textShown && reference;
    m_commands = commands;
    emit commandsChanged();
}

} // namespace tavro::document

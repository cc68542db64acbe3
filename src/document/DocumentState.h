#pragma once

#include "formats/FileKind.h"
#include "formats/TextDatabase.h"

#include <QObject>

#include <optional>

namespace tavro::document {

class EntryTableModel;

/// The open document as the windows share it: its entry table, its kind, whether it has
/// unsaved changes and which document commands are available. The windows show this state;
/// the commands that change the document report to it.
class DocumentState : public QObject
{
    Q_OBJECT

public:
    /// The most entries with which Add string is on, and the fewest for Delete string.
    static constexpr int MaxEntriesForAdd = formats::MaxTextEntries - 2;
    static constexpr int MinEntriesForDelete = 2;

    /// Which document commands are available.
    struct Commands
    {
        bool saveAs = false;
        bool find = false;
        bool add = false;
        bool remove = false;
        bool closeReference = false;   ///< A reference file is open.
        bool followReference = false;  ///< Next and Previous untranslated, Add missing entries.
        bool exchange = false;         ///< Export translation and Import translation.
    };

    explicit DocumentState(QObject *parent = nullptr);

    /// The entry table: the open document itself.
    EntryTableModel *model() const { return m_model; }

    /// The kind of the file last chosen by New or Open; empty until the first.
    std::optional<formats::FileKind> FileKind;

    /// True while the document has unsaved changes.
    bool isModified() const { return m_modified; }
    void setModified(bool modified);

    const Commands &commands() const { return m_commands; }
    /// Switches every document command off: no document is shown.
    void disableCommands();
    /// Sets the commands from the shown document: Save as, Add string and Delete string
    /// only for a text database, Add string up to MaxEntriesForAdd entries and Delete
    /// string from MinEntriesForDelete; Find for every document. Export and Import
    /// translation for a text database; Next untranslated and Add missing entries for a
    /// text database beside a reference file; Close reference file while one is open.
    void updateCommands();

    /// Tells the windows that New or Open has replaced the document (also by an empty table).
    void announceReplaced() { emit documentReplaced(); }
    /// Has the open cell edit taken into the document before a command reads or changes it.
    void finishEditing() { emit finishEditingRequested(); }

signals:
    void modifiedChanged(bool modified);
    void commandsChanged();
    void documentReplaced();
    /// Answered at once by the cell editing, which commits and checks the open edit.
    void finishEditingRequested();

private:
    void setCommands(Commands commands);
    void updateReferenceCommands();

    EntryTableModel *m_model;
    bool m_modified = false;
    Commands m_commands;
    bool m_textShown = false; ///< A text database is shown with its commands on.
};

} // namespace tavro::document

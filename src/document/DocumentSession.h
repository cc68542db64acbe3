#pragma once

#include "formats/Detect.h"
#include "formats/SafeSave.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <filesystem>
#include <vector>
#include <span>
#include <string_view>

class QUndoStack;

namespace tavro::formats {
class Document;
struct Entry;
} // namespace tavro::formats

namespace tavro::document {

class DocumentState;
class DocumentStep;
class EntryTableModel;

/// The open document's life: New, Open, Save and Save as of its file, the file's values, the
/// modified state and the undo stack. The windows run these commands and show what they
/// report; failures come back as results, the windows tell the user.
///
/// Every change of the document goes through it as one step of its undo stack. The
/// document has unsaved changes while the undo stack is away from its saved step, or while
/// it was marked modified with nothing to undo (a new document).
class DocumentSession : public QObject
{
    Q_OBJECT

public:
    /// How an open ended: read, the file could not be opened at all, or no reader took it.
    enum class OpenOutcome { Opened, Unreadable, Invalid };
    /// How a save ended: written, failed with the file as it was, or refused because another
    /// program changed the file on disk meanwhile (nothing written).
    enum class SaveOutcome { Saved, Failed, ChangedOnDisk };
    /// The file on disk against what the document was last read from or saved to.
    enum class DiskState {
        Same,    ///< As read or saved (or as the user chose to keep the document over).
        Changed, ///< Another program changed or replaced it.
        Deleted, ///< Another program removed or renamed it.
        Unknown  ///< No file, or it cannot be told (the save will say why).
    };

    explicit DocumentSession(QObject *parent = nullptr);

    /// The document's kind, modified state and command availability.
    DocumentState &state() const { return *m_state; }
    /// The entry table: the open document itself.
    EntryTableModel *model() const { return m_model; }
    /// Every change of the document, one step each.
    QUndoStack *undoStack() const { return m_undoStack; }

    /// Full path of the open document's file as the user chose it; empty without one and for
    /// a new document.
    const QString &CurrentFile() const { return m_currentFile; }
    /// The same path as the system takes it.
    const std::filesystem::path &filePath() const { return m_filePath; }
    /// Size in bytes of the file last opened.
    std::int64_t FileSize() const { return m_fileSize; }
    /// The file name, without its folder, of the file whose open failed last.
    const QString &DisplayName() const { return m_displayName; }
    /// Record sizes of the car files last opened, one per kind.
    std::int32_t CarIndexStride() const { return m_carIndexStride; }
    std::int32_t CyclopediaStride() const { return m_cyclopediaStride; }

    bool isModified() const;
    /// On: the document differs from its file even with nothing to undo. Off: the document
    /// is as its file is; the undo stack's present step becomes the saved one.
    void setModified(bool modified);

    /// No document: an empty table, every document command off, nothing to undo.
    void close();
    /// A new text database holding only the end row; it counts as modified.
    void newDocument();
    /// Empties the table and reads file, shown as path, into it. Unreadable: the file could
    /// not be opened (its error in *error), the table stays empty and CurrentFile holds path.
    /// Invalid: no reader took it, CurrentFile is empty and DisplayName names the file.
    OpenOutcome open(const QString &path, const std::filesystem::path &file, QString *error);
    /// Reads the document's file again in place of the document: on success the undo stack is
    /// empty and the document unmodified. On failure (outcomes as for open) the document stays
    /// as it was; Invalid sets DisplayName.
    OpenOutcome reload(QString *error);
    /// Writes the document to its file, which it must have, only over the file as the document
    /// last saw it (see keepOverDisk).
    SaveOutcome save();
    /// Writes the document as a text database to file, shown as path; on success the
    /// document belongs to it and is no longer modified, on failure nothing changes.
    bool saveAs(const QString &path, const std::filesystem::path &file);

    /// The files the last save or save as that worked could not tidy away (a backup copy).
    const std::vector<formats::LeftBehind> &leftBehind() const { return m_leftBehind; }

    /// Looks at the document's file on disk, links followed.
    DiskState lookAtDisk();
    /// Keeps the document over the change lookAtDisk found last: the next save writes over the
    /// file as it was then, or writes it anew where it was gone, and the document counts as
    /// modified, as it differs from the file.
    void keepOverDisk();

    // The changes of the document, each made at once and pushed as one undo step; each
    // renumbers the table and updates the document commands.

    /// Gives row the text bytes.
    void changeText(int row, std::string_view bytes);
    /// Gives row the ID id and moves it so that IDs stay ascending; returns its new row.
    int changeId(int row, std::int32_t id);
    /// Inserts entry before row.
    void insertEntry(int row, const formats::Entry &entry);
    /// Removes the entry at row; returns the row to make current, -1 when none is left.
    int deleteEntry(int row);
    /// Replace all; returns how many texts changed (see EntryTableModel::replaceAllTexts).
    int replaceAll(std::string_view find, std::string_view replacement, int *leftTooLong);
    /// Takes a merged document (see EntryTableModel::applyMerged); false when it is not one.
    bool applyMerged(const formats::Document &merged);
    /// Inserts each entry where ascending IDs put it, in the given order.
    void addEntries(std::span<const formats::Entry> entries);

signals:
    /// An undo or redo changed the entry in row, or removed the entry that was there.
    void rowShown(int row);

private:
    void showModified();
    /// Renumbers and updates the commands after a change, and pushes its step.
    void pushStep(DocumentStep *step);
    void setFile(const QString &path, const std::filesystem::path &file);
    /// Shows a document Open or Reload read whole: its kind, size and record sizes, its entries,
    /// and the file as read, which a save may replace.
    void takeDocument(const formats::Detection &detection, formats::Document document,
                      const formats::FileIdentity &read);

    DocumentState *m_state;
    EntryTableModel *m_model;
    QUndoStack *m_undoStack;
    /// Modified although the undo stack is at its saved step.
    bool m_modifiedWithoutStep = false;
    QString m_currentFile;
    std::filesystem::path m_filePath;
    /// The file as the document last read or saved it, which a save may replace.
    formats::SeenOnDisk m_seen;
    /// What lookAtDisk found last.
    formats::SeenOnDisk m_looked;
    std::vector<formats::LeftBehind> m_leftBehind;
    std::int64_t m_fileSize = 0;
    QString m_displayName;
    std::int32_t m_carIndexStride = 0;
    std::int32_t m_cyclopediaStride = 0;
};

} // namespace tavro::document

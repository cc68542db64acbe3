/*
 * Holds the one open definition document of the editor and makes every edit undoable. Each edit
 * method changes the shared entry model at once, records the change, and hands the step to a
 * QUndoStack through pushStep. The modified flag combines the stack's clean state with a separate
 * flag for changes that have no step. open, reload and save record in m_seen what they found on
 * disk; save passes it on so a file changed by others is refused, and lookAtDisk and keepOverDisk
 * let the user inspect and accept such a change. open and reload replace the document only after
 * the file has been read whole; saveAs always writes a text database.
 */
#include "document/DocumentSession.h"

#include "document/DocumentState.h"
#include "document/EntryChanges.h"
#include "document/EntryChangesStep.h"
#include "document/EntryTableModel.h"
#include "document/ReplaceAllStep.h"
#include "document/SavedTexts.h"
#include "formats/DefinitionFile.h"
#include "formats/Detect.h"
#include "formats/Errors.h"
#include "formats/FileHandle.h"
#include "formats/PathStatus.h"
#include "formats/ReadOptions.h"
#include "formats/SafeSave.h"
#include "formats/TextDatabase.h"
#include "rules/editing/Placement.h"

#include <QFileInfo>
#include <QUndoStack>

#include <exception>
#include <filesystem>
#include <utility>

namespace tavro::document {

// m_model is taken from m_state in the initializer list, so this relies on m_state being declared
// before m_model in the class. Both helpers take this session as Qt parent and are deleted with
// it.
DocumentSession::DocumentSession(QObject *parent)
    : QObject(parent)
    , m_state(new DocumentState(this))
    , m_model(m_state->model())
    , m_undoStack(new QUndoStack(this))
{
    setObjectName(QStringLiteral("DocumentSession"));
    m_undoStack->setObjectName(QStringLiteral("UndoStack"));
    // Undoing back to the saved point, or redoing away from it, updates the shown modified state
    // without a call from the edit methods.
    connect(m_undoStack, &QUndoStack::cleanChanged, this, &DocumentSession::showModified);
}

bool DocumentSession::isModified() const
{
    return m_state->isModified();
}

// m_modifiedWithoutStep covers changes that are not on the undo stack, such as a new document or
// keeping an edit over a changed file. Passing false also marks the stack clean, so the current
// undo position becomes the saved point.
void DocumentSession::setModified(bool modified)
{
    m_modifiedWithoutStep = modified;
    if (!modified)
        m_undoStack->setClean();
    showModified();
}

// The document counts as modified when either source says so; after newDocument, undoing every
// step still leaves it modified, because the flag stays set.
void DocumentSession::showModified()
{
    m_state->setModified(m_modifiedWithoutStep || !m_undoStack->isClean());
}

// The model and undo stack are cleared before the flag is reset and commands are disabled; the
// file path is kept, and open replaces it right after.
void DocumentSession::close()
{
    m_model->clear();
    m_undoStack->clear();
    setModified(false);
    m_state->disableCommands();
}

// The document gets the seeded entry shown and no file. It is marked modified because none of it
// is on disk yet.
void DocumentSession::newDocument()
{
    m_state->FileKind = formats::FileKind::Text;
    setFile({}, {});
    m_model->clear();
    m_undoStack->clear();
    m_model->setDocument(formats::Document(formats::FileKind::Text, {{99999999, "EndOfFile!"}}));
    setModified(true);
    m_state->updateCommands();
}

// The old document is given up first. A failed detection keeps the new path and fills error when
// given. A failed read leaves an empty model and no file, keeps only the display name, and does
// not fill error.
DocumentSession::OpenOutcome DocumentSession::open(const QString &path, const std::filesystem::path &file,
                                                    QString *error)
{
    close();
    setFile(path, file);
    m_state->announceReplaced();

    formats::Detection detection;
    try {
        detection = formats::detectkind(file);
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return OpenOutcome::Unreadable;
    }
    // Kind and size are stored before the read, so they stay set even when the read fails.
    m_state->FileKind = detection.kind;
    m_fileSize = detection.FileSize;

    formats::Document document;
    formats::FileIdentity read;
    try {
        // read receives the identity of the file as it was read, which becomes m_seen for the
        // later check on save.
        document = formats::readDocument(file, detection.kind, {true, &read});
    } catch (...) {
        m_model->clear();
        m_displayName = QFileInfo(path).fileName();
        setFile({}, {});
        return OpenOutcome::Invalid;
    }
    takeDocument(detection, std::move(document), read);
    m_state->updateCommands();
    return OpenOutcome::Opened;
}

// Each car kind keeps its own stride, so reading one kind leaves the stride last seen for the
// other kind as it was.
void DocumentSession::takeDocument(const formats::Detection &detection, formats::Document document,
                                   const formats::FileIdentity &read)
{
    m_state->FileKind = detection.kind;
    m_fileSize = detection.FileSize;
    if (document.kind == formats::FileKind::CarIndex)
        m_carIndexStride = document.stride;
    else if (document.kind == formats::FileKind::CarCyclopedia)
        m_cyclopediaStride = document.stride;
    m_model->setDocument(std::move(document));
    m_seen = formats::SeenOnDisk::file(read);
}

// Detection and reading go into locals. On either failure the current document, its undo history
// and its file stay as they were; only after both succeed are the history dropped and the document
// replaced.
DocumentSession::OpenOutcome DocumentSession::reload(QString *error)
{
    // Read whole before anything of the document is given up.
    formats::Detection detection;
    formats::Document document;
    try {
        detection = formats::detectkind(m_filePath);
    } catch (const std::exception &failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return OpenOutcome::Unreadable;
    }
    formats::FileIdentity read;
    try {
        document = formats::readDocument(m_filePath, detection.kind, {true, &read});
    } catch (...) {
        m_displayName = QFileInfo(m_currentFile).fileName();
        return OpenOutcome::Invalid;
    }
    m_undoStack->clear();
    takeDocument(detection, std::move(document), read);
    setModified(false);
    m_state->updateCommands();
    return OpenOutcome::Opened;
}

// The kind found when the file was opened overrides the model's kind when it is known. m_seen lets
// saveDocument refuse a file changed since it was read, which becomes ChangedOnDisk. On any
// failure nothing of the session changes and the document stays modified.
DocumentSession::SaveOutcome DocumentSession::save()
{
    formats::Document document = m_model->document();
    if (m_state->FileKind)
        document.kind = *m_state->FileKind;
    formats::SaveReport report;
    try {
        report = formats::saveDocument(m_filePath, document, m_seen);
    } catch (const formats::FileChangedError &) {
        return SaveOutcome::ChangedOnDisk;
    } catch (...) {
        return SaveOutcome::Failed;
    }
    // Without a reported identity there is nothing to compare against, so the next save is not
    // checked.
    m_seen = report.written ? formats::SeenOnDisk::file(*report.written) : formats::SeenOnDisk::unchecked();
    m_leftBehind = std::move(report.leftBehind);
    setModified(false);
    return SaveOutcome::Saved;
}

// The new path is set first and the old path, file and m_seen are restored when the write fails.
// No m_seen is passed, so the target is written without the changed-on-disk check. A car document
// is written as a text copy, and the model keeps its kind.
bool DocumentSession::saveAs(const QString &path, const std::filesystem::path &file)
{
    const QString previousPath = m_currentFile;
    const std::filesystem::path previousFile = m_filePath;
    const formats::SeenOnDisk previousSeen = m_seen;
    setFile(path, file);
    // The file dialog has asked before a file there is replaced.
    formats::SaveReport report;
    try {
        const formats::Document &document = m_model->document();
        if (document.kind == formats::FileKind::Text) {
            report = formats::saveDocument(file, document);
        } else {
            formats::Document text = document;
            text.kind = formats::FileKind::Text;
            report = formats::saveDocument(file, text);
        }
    } catch (...) {
        setFile(previousPath, previousFile);
        m_seen = previousSeen;
        return false;
    }
    m_seen = report.written ? formats::SeenOnDisk::file(*report.written) : formats::SeenOnDisk::unchecked();
    m_leftBehind = std::move(report.leftBehind);
    setModified(false);
    return true;
}

// The caller has already changed the model. Sorting and updating the commands happen before the
// push, and QUndoStack::push calls the step's redo at once, so that first redo meets a model
// already in its new state.
void DocumentSession::pushStep(DocumentStep *step)
{
    m_model->sorttext();
    m_state->updateCommands();
    m_undoStack->push(step);
}

// A row out of range is ignored without a step; the old text is read before setText overwrites it.
void DocumentSession::changeText(int row, std::string_view bytes)
{
    if (row < 0 || row >= m_model->entryCount())
        return;
    EntryChanges changes;
    changes.changeText(row, m_model->text(row), bytes);
    m_model->setText(row, bytes);
    pushStep(new EntryChangesStep(*this, std::move(changes)));
}

// The model may move the entry to keep the ID order, so the step records both rows and the
// returned row is where the entry now is. A row out of range is returned unchanged with no step.
int DocumentSession::changeId(int row, std::int32_t id)
{
    if (row < 0 || row >= m_model->entryCount())
        return row;
    const std::int32_t before = m_model->document().id(static_cast<std::size_t>(row));
    const int to = m_model->changeId(row, id);
    EntryChanges changes;
    changes.changeId(row, to, before, id);
    pushStep(new EntryChangesStep(*this, std::move(changes)));
    return to;
}

// row may equal entryCount, which appends after the last entry.
void DocumentSession::insertEntry(int row, const formats::Entry &entry)
{
    if (row < 0 || row > m_model->entryCount())
        return;
    EntryChanges changes;
    changes.insert(row, entry);
    m_model->insertEntry(row, entry);
    pushStep(new EntryChangesStep(*this, std::move(changes)));
}

// Returns -1 for a row out of range, otherwise the row the model reports as next after the
// deletion.
int DocumentSession::deleteEntry(int row)
{
    if (row < 0 || row >= m_model->entryCount())
        return -1;
    EntryChanges changes;
    changes.remove(row, m_model->entry(row));
    const int next = m_model->deleteEntry(row);
    pushStep(new EntryChangesStep(*this, std::move(changes)));
    return next;
}

// A step is pushed only when at least one text changed. before holds the old texts for undo, and
// leftTooLong is passed through to the model.
int DocumentSession::replaceAll(std::string_view find, std::string_view replacement, int *leftTooLong)
{
    SavedTexts before;
    const int changed = m_model->replaceAllTexts(find, replacement, leftTooLong, &before);
    if (changed > 0)
        pushStep(new ReplaceAllStep(*this, std::move(before), find, replacement));
    return changed;
}

// Returns false, with no step, when the model refuses the merge; a merge that changed nothing also
// leaves no step.
bool DocumentSession::applyMerged(const formats::Document &merged)
{
    EntryChanges changes;
    if (!m_model->applyMerged(merged, &changes))
        return false;
    if (!changes.empty())
        pushStep(new EntryChangesStep(*this, std::move(changes)));
    return true;
}

// Each row is found in the document as it stands after the previous inserts, so every entry lands
// by its ID. All inserts share one step, so one undo removes them all.
void DocumentSession::addEntries(std::span<const formats::Entry> entries)
{
    EntryChanges changes;
    for (const formats::Entry &entry : entries) {
        const auto row = static_cast<int>(editing::placementRow(m_model->document(), entry.id));
        changes.insert(row, entry);
        m_model->insertEntry(row, entry);
    }
    if (!changes.empty())
        pushStep(new EntryChangesStep(*this, std::move(changes)));
}

// Compares the target with what was last recorded and stores in m_looked what it found. For
// example, a file seen at open and now absent gives Deleted, while an absent target that was also
// absent when recorded gives Same.
DocumentSession::DiskState DocumentSession::lookAtDisk()
{
    using What = formats::SeenOnDisk::What;
    if (m_filePath.empty() || m_seen.what == What::Unchecked)
        return DiskState::Unknown;
    const formats::PathStatus now = formats::lookAtTarget(m_filePath);
    if (now.isAbsent()) {
        m_looked = formats::SeenOnDisk::nothing();
        return m_seen.what == What::Nothing ? DiskState::Same : DiskState::Deleted;
    }
    if (now.isRegularFile()) {
        m_looked = formats::SeenOnDisk::file(now.identity);
        return m_seen.what == What::File && m_seen.identity == now.identity ? DiskState::Same : DiskState::Changed;
    }
    // A failed look, or a folder or pipe in its place: the save says what it meets.
    return DiskState::Unknown;
}

// Adopts what lookAtDisk last found, so the next save is checked against the file as it is now and
// overwrites it. Marking the document modified makes that save needed; this relies on a lookAtDisk
// call having set m_looked.
void DocumentSession::keepOverDisk()
{
    m_seen = m_looked;
    setModified(true);
}

// Every change of file forgets what was seen on disk, so lookAtDisk answers Unknown until open,
// save or reload records it again.
void DocumentSession::setFile(const QString &path, const std::filesystem::path &file)
{
    m_currentFile = path;
    m_filePath = file;
    // Nothing is known of a new file yet; open, save and reload record what they saw.
    m_seen = formats::SeenOnDisk::unchecked();
}

} // namespace tavro::document

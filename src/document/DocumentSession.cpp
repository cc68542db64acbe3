#include "document/DocumentSession.h"

#include "document/DocumentState.h"
#include "document/EntryTableModel.h"
#include "formats/DefinitionFile.h"
#include "formats/Detect.h"
#include "formats/SafeSave.h"
#include "formats/TextDatabase.h"

#include <QFileInfo>
#include <QUndoStack>

#include <exception>
#include <filesystem>

namespace tavro::document {

DocumentSession::DocumentSession(QObject *parent)
    : QObject(parent)
    , m_state(new DocumentState(this))
    , m_model(m_state->model())
    , m_undoStack(new QUndoStack(this))
{
    setObjectName(QStringLiteral("DocumentSession"));
    m_undoStack->setObjectName(QStringLiteral("UndoStack"));
    connect(m_undoStack, &QUndoStack::cleanChanged, this, &DocumentSession::showModified);
}

bool DocumentSession::isModified() const
{
    return m_state->isModified();
}

void DocumentSession::setModified(bool modified)
{
    m_modifiedWithoutStep = modified;
    if (!modified)
        m_undoStack->setClean();
    showModified();
}

void DocumentSession::showModified()
{
    m_state->setModified(m_modifiedWithoutStep || !m_undoStack->isClean());
}

void DocumentSession::close()
{
    m_model->clear();
    m_undoStack->clear();
    setModified(false);
    m_state->disableCommands();
}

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
    m_state->FileKind = detection.kind;
    m_fileSize = detection.FileSize;

    formats::Document document;
    try {
        document = formats::readDocument(file, detection.kind);
    } catch (...) {
        m_model->clear();
        m_displayName = QFileInfo(path).fileName();
        setFile({}, {});
        return OpenOutcome::Invalid;
    }
    if (document.kind == formats::FileKind::CarIndex)
        m_carIndexStride = document.stride;
    else if (document.kind == formats::FileKind::CarCyclopedia)
        m_cyclopediaStride = document.stride;
    m_model->setDocument(std::move(document));
    m_state->updateCommands();
    return OpenOutcome::Opened;
}

bool DocumentSession::save()
{
    formats::Document document = m_model->document();
    if (m_state->FileKind)
        document.kind = *m_state->FileKind;
    try {
        formats::saveDocument(m_filePath, document);
    } catch (...) {
        return false;
    }
    setModified(false);
    return true;
}

bool DocumentSession::saveAs(const QString &path, const std::filesystem::path &file)
{
    const QString previousPath = m_currentFile;
    const std::filesystem::path previousFile = m_filePath;
    setFile(path, file);
    try {
        formats::savetext(file, m_model->document());
    } catch (...) {
        setFile(previousPath, previousFile);
        return false;
    }
    setModified(false);
    return true;
}

void DocumentSession::setFile(const QString &path, const std::filesystem::path &file)
{
    m_currentFile = path;
    m_filePath = file;
}

} // namespace tavro::document

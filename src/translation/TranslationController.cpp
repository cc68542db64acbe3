#include "translation/TranslationController.h"

#include "document/DocumentSession.h"
#include "document/DocumentState.h"
#include "document/EntryTableModel.h"
#include "rules/editing/Placement.h"
#include "formats/Detect.h"
#include "formats/TextDatabase.h"
#include "rules/translation/Untranslated.h"
#include "widgets/FilePath.h"
#include "widgets/UserPrompts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QTableView>

#include <algorithm>
#include <cstdint>
#include <span>
#include <string_view>

namespace tavro::translation {

using document::EntryTableModel;

namespace {

// A document over all bytes of an open file, without entries yet. A file of known size is
// read straight into the document's buffer, so its bytes are held once.
formats::Document readWhole(QFile &file)
{
    if (file.isSequential()) {
        const QByteArray bytes = file.readAll();
        return formats::Document(formats::FileKind::Text, std::string_view(bytes.constData(), bytes.size()));
    }
    return formats::Document(formats::FileKind::Text, static_cast<std::size_t>(file.size()),
                             [&file](std::span<char> out) {
                                 std::size_t filled = 0;
                                 while (filled < out.size()) {
                                     const qint64 read = file.read(out.data() + filled,
                                                                   static_cast<qint64>(out.size() - filled));
                                     if (read <= 0)
                                         break;
                                     filled += static_cast<std::size_t>(read);
                                 }
                                 return filled;
                             });
}

} // namespace

TranslationController::TranslationController(document::DocumentSession &session, QWidget &window,
                                             QTableView &grid, widgets::UserPrompts &prompts)
    : QObject(&window)
    , m_session(session)
    , m_document(session.state())
    , m_window(window)
    , m_grid(grid)
    , m_prompts(prompts)
    , m_texts(&texts::uiTexts(texts::Language::English))
    , m_referenceDialog(window, "ReferenceDialog", QFileDialog::AcceptOpen, "def")
{
    setObjectName(QStringLiteral("TranslationController"));
}

void TranslationController::applyTexts(const texts::UiTexts &texts)
{
    m_texts = &texts;
    m_referenceDialog.setTexts(texts.ReferenceDialogTitle, texts.qtFileFilter.split(QStringLiteral(";;")));
}

EntryTableModel &TranslationController::model() const
{
    return *m_document.model();
}

void TranslationController::openReference()
{
    const QString chosen = m_prompts.chooseFile(m_referenceDialog.dialog());
    if (chosen.isEmpty())
        return;
    const QString name = QFileInfo(chosen).fileName();
    // The reference is only read, so a file that may not be written serves as well.
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be read at all: its own error, as Open reports it.
        showError(QCoreApplication::applicationName(), file.errorString());
        return;
    }
    formats::Document reference = readWhole(file);
    file.close();
    const std::string_view bytes = reference.fileBytes();
    const std::span<const std::uint8_t> content(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size());
    // Only a text database has IDs to put beside the document's.
    bool valid = formats::decideKind(content) == formats::FileKind::Text;
    if (valid) {
        try {
            formats::addTextSlots(reference, widgets::toFilePath(chosen));
        } catch (...) {
            valid = false;
        }
    }
    if (!valid) {
        showError(m_texts->TextError, m_texts->TextInvalidFile(name));
        return;
    }
    model().setReference(std::move(reference), name);
}

void TranslationController::closeReference()
{
    model().clearReference();
}

void TranslationController::nextUntranslated()
{
    m_document.finishEditing();
    if (!model().showsReference())
        return;
    const int current = m_grid.currentIndex().row();
    const auto found =
        translation::nextUntranslated(model().document(), *model().reference(),
                                      current >= 0 ? std::optional<std::size_t>(current) : std::nullopt);
    if (found)
        setCurrentRow(static_cast<int>(*found));
    else
        inform(m_texts->TextNoUntranslated);
}

void TranslationController::addMissingEntries()
{
    m_document.finishEditing();
    if (!model().showsReference())
        return;
    const std::vector<formats::Entry> missing = missingEntries(model().document(), *model().reference());
    // A text database holds at most MaxTextEntries entries; the lowest IDs go first.
    const std::size_t room = static_cast<std::size_t>(std::max(formats::MaxTextEntries - model().entryCount(), 0));
    const std::size_t added = std::min(room, missing.size());
    for (std::size_t i = 0; i < added; ++i) {
        const std::size_t row = editing::placementRow(model().document(), missing[i].id);
        model().insertEntry(static_cast<int>(row), missing[i]);
    }
    if (added > 0) {
        model().sorttext();
        m_session.setModified(true);
        m_document.updateCommands();
    }
    inform(m_texts->addedResult(static_cast<int>(added), static_cast<int>(missing.size() - added)));
}

void TranslationController::setCurrentRow(int row)
{
    int column = m_grid.currentIndex().column();
    if (column < 0 || m_grid.isColumnHidden(column))
        column = EntryTableModel::TextColumn;
    const QModelIndex cell = model().index(row, column);
    m_grid.setCurrentIndex(cell);
    m_grid.scrollTo(cell);
}

void TranslationController::inform(const QString &text)
{
    m_prompts.message(&m_window, QMessageBox::Information, m_texts->TextTranslationCaption, text,
                      QMessageBox::Ok);
}

void TranslationController::showError(const QString &caption, const QString &text)
{
    m_prompts.message(&m_window, QMessageBox::Critical, caption, text, QMessageBox::Ok);
}

} // namespace tavro::translation

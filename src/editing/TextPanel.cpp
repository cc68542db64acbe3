/*
 * Keeps a plain text field in step with the text cell of the entry table's current row, and a
 * read-only field with that entry's reference text. Model and selection signals update the fields
 * only while the panel is visible. A refresh that is not forced leaves an edit alone while it has
 * not been handed over. commit converts the edit to Windows-1252 and rebuilds its line breaks from
 * the entry's stored bytes before passing it to the EditingController. The field document's
 * modified flag marks an edit not yet handed over, so each fill from code clears it, and commit
 * clears it before the hand-over.
 */
#include "editing/TextPanel.h"

#include "document/DocumentState.h"
#include "document/EntryTableModel.h"
#include "editing/Cp1252TextEdit.h"
#include "editing/EditingController.h"
#include "editing/LeftOutReport.h"
#include "formats/CarFile.h"
#include "formats/Cp1252.h"
#include "rules/editing/LineBreaks.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

namespace tavro::editing {

namespace {

using document::EntryTableModel;

/// A text's bytes as the panel shows them: each line break one line feed.
QString shownLines(std::string_view bytes)
{
    // The stored bytes are Windows-1252, so they pass through UTF-8 before they become a QString.
    return QString::fromStdString(formats::cp1252ToUtf8(joinedLines(bytes)));
}

void setLines(QPlainTextEdit &field, const QString &text)
{
    field.setPlainText(text);
    // A fill from code is no edit: clearing the flag keeps commit from handing it back, and it
    // lets a later refreshText(false) replace it.
    field.document()->setModified(false);
}

} // namespace

TextPanel::TextPanel(EditingController &editing, QTableView &grid, QWidget *parent)
    : QWidget(parent)
    , m_editing(editing)
    , m_grid(grid)
    , m_texts(&editing.uiTexts())
{
    setObjectName(QStringLiteral("TextPanel1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    TextEdit = new Cp1252TextEdit(this);
    TextEdit->setObjectName(QStringLiteral("TextPanelText"));
    layout->addWidget(TextEdit, 1);

    ReferenceLabel = new QLabel(this);
    ReferenceLabel->setObjectName(QStringLiteral("TextPanelReferenceLabel"));
    layout->addWidget(ReferenceLabel);
    ReferenceEdit = new QPlainTextEdit(this);
    ReferenceEdit->setObjectName(QStringLiteral("TextPanelReference"));
    ReferenceEdit->setReadOnly(true);
    ReferenceEdit->setTabChangesFocus(true);
    ReferenceLabel->setBuddy(ReferenceEdit);
    layout->addWidget(ReferenceEdit, 1);

    // The filter sees focus loss, Escape and shortcut overrides before the field does.
    TextEdit->installEventFilter(this);
    // The status bar names what the field left out, as it does for a cell.
    connect(TextEdit, &Cp1252TextEdit::charactersLeftOut, editing.leftOutReport(), &LeftOutReport::report);

    EntryTableModel &table = model();
    connect(m_grid.selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (!isVisible())
            return;
        // The edit of the row being left is handed over before m_shown moves to the new row.
        commit();
        showCurrentRow();
    });
    connect(&table, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex &topLeft, const QModelIndex &bottomRight) {
                const int row = shownRow();
                // Only a change whose range covers the shown row refreshes. refreshText(false)
                // then leaves a field that holds an edit as it is.
                if (isVisible() && row >= topLeft.row() && row <= bottomRight.row())
                    refreshText(false);
            });
    const auto showAgain = [this] {
        if (isVisible())
            showCurrentRow();
    };
    connect(&table, &QAbstractItemModel::modelReset, this, showAgain);
    connect(&table, &QAbstractItemModel::rowsRemoved, this, [this] {
        // The shown entry was deleted: the row now current takes its place.
        if (isVisible() && !m_shown.isValid())
            showCurrentRow();
    });
    connect(&table, &EntryTableModel::referenceChanged, this, [this] {
        if (isVisible())
            showReference();
    });
    // An open edit reaches the text check whenever the controller emits finishingEditing.
    connect(&editing, &EditingController::finishingEditing, this, &TextPanel::commit);
    connect(&editing, &EditingController::editRefused, this, [this](const QModelIndex &cell) {
        // A refused edit of the shown row puts the entry's stored text back into the field, and
        // the typing is dropped.
        if (isVisible() && cell.row() == shownRow())
            refreshText(true);
    });
    connect(&editing.document(), &document::DocumentState::documentReplaced, this, showAgain);

    applyTexts(*m_texts);
    showCurrentRow();
}

EntryTableModel &TextPanel::model() const
{
    return m_editing.model();
}

void TextPanel::applyTexts(const texts::UiTexts &texts)
{
    m_texts = &texts;
    setAccessibleName(texts.MM48);
    TextEdit->setAccessibleName(texts.TextPanelText);
    setReferenceCaption();
}

void TextPanel::setReferenceCaption()
{
    const QString name = model().headerData(EntryTableModel::ReferenceColumn, Qt::Horizontal).toString();
    const QString caption = m_texts->TextPanelReference + m_texts->labelSeparator
                            + (name.isEmpty() ? QString() : QStringLiteral(" ") + name);
    ReferenceLabel->setText(caption);
    ReferenceLabel->setAccessibleName(caption);
    ReferenceEdit->setAccessibleName(caption);
}

void TextPanel::showCurrentRow()
{
    const QModelIndex current = m_grid.currentIndex();
    // With no current cell, or an Empty layout, the field is cleared and disabled, and m_shown
    // becomes invalid, so commit and refreshText then do nothing.
    if (!current.isValid() || model().layout() == EntryTableModel::Layout::Empty) {
        m_shown = QPersistentModelIndex();
        setLines(*TextEdit, QString());
        TextEdit->setEnabled(false);
    } else {
        m_shown = model().index(current.row(), EntryTableModel::TextColumn);
        // A car name is one line of at most its field's size, as in its cell.
        TextEdit->setOneLine(model().layout() == EntryTableModel::Layout::Car ? formats::CarNameSize : -1);
        TextEdit->setEnabled(true);
        refreshText(true);
    }
    showReference();
}

void TextPanel::refreshText(bool always)
{
    // refreshText(true) replaces the field even over an edit; refreshText(false) replaces it only
    // when the field holds none.
    if (!m_shown.isValid() || (!always && TextEdit->document()->isModified()))
        return;
    const QString text = shownLines(model().text(m_shown.row()));
    // The field's own commit comes back as a change of the same text: the cursor stays.
    if (always || text != TextEdit->lines())
        setLines(*TextEdit, text);
    showReference();
}

void TextPanel::showReference()
{
    const bool shown = model().showsReference();
    ReferenceLabel->setVisible(shown);
    ReferenceEdit->setVisible(shown);
    setReferenceCaption();
    QString text;
    if (shown && m_shown.isValid()) {
        const std::optional<std::string_view> reference =
            model().reference()->find(model().document().id(static_cast<std::size_t>(m_shown.row())));
        if (reference)
            text = shownLines(*reference);
    }
    // Skipping an equal text keeps the reference field's cursor and scroll position.
    if (text != ReferenceEdit->toPlainText())
        setLines(*ReferenceEdit, text);
}

void TextPanel::commit()
{
    if (!m_shown.isValid() || !TextEdit->document()->isModified())
        return;
    // The flag is cleared first, so a commit reached again while this one runs finds nothing to
    // hand over.
    TextEdit->document()->setModified(false);
    const std::optional<std::string> edited = formats::utf8ToCp1252(TextEdit->lines().toStdString());
    if (!edited)
        return; // the field takes no such character
    const std::string_view original = model().text(m_shown.row());
    std::string_view lineBreak = firstLineBreak(original);
    if (lineBreak.empty() && hasLineBreak(*edited))
        lineBreak = documentLineBreak(model().document());
    const std::string bytes = withLineBreaks(original, *edited, lineBreak);
    // The text check takes a QString, so the rebuilt Windows-1252 bytes pass through UTF-8 once
    // more.
    m_editing.commitText(m_shown, QString::fromStdString(formats::cp1252ToUtf8(bytes)));
    // The typing handed over is the document's undo step from now on, not the field's.
    TextEdit->document()->clearUndoRedoStacks();
}

bool TextPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == TextEdit) {
        if (event->type() == QEvent::FocusOut
            && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason) {
            // A menu or the field's own context menu keeps the edit open; the commands of
            // the menus take it when they need the document.
            commit();
        } else if (event->type() == QEvent::KeyPress
                   && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            refreshText(true);
            // Returning true consumes Escape, so the field itself never receives it.
            return true;
        } else if (event->type() == QEvent::ShortcutOverride) {
            // With no typing of its own to take back, the field leaves Undo and Redo to the
            // document's steps.
            const auto *key = static_cast<QKeyEvent *>(event);
            const QTextDocument &typed = *TextEdit->document();
            if ((key->matches(QKeySequence::Undo) && !typed.isUndoAvailable())
                || (key->matches(QKeySequence::Redo) && !typed.isRedoAvailable())) {
                // Ignoring the override leaves the key to the shortcut system, so Undo or Redo
                // reaches the document's steps. Returning true keeps the field from claiming the
                // key.
                event->ignore();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TextPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A field that still holds an edit keeps it when the panel is shown. Otherwise the current row
    // is shown again, since updates were skipped while the panel was hidden.
    if (!TextEdit->document()->isModified())
        showCurrentRow();
}

void TextPanel::hideEvent(QHideEvent *event)
{
    // The open edit is handed over before the base handler runs.
    commit();
    QWidget::hideEvent(event);
}

} // namespace tavro::editing

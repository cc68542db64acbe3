#include "editing/IdCellEditor.h"

#include "editing/Beep.h"
#include "rules/editing/IdEditorInput.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>

namespace tavro::editing {

namespace {

/// Keeps whatever reaches the editor by other ways (undo, input methods) to digits with at
/// most one minus sign in front. Never Intermediate: the cell's own check judges "" and "-"
/// when editing ends, and an editor whose text is not acceptable could not commit.
class IdCharactersValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        const qsizetype start = input.startsWith(QLatin1Char('-')) ? 1 : 0;
        for (qsizetype i = start; i < input.size(); ++i) {
            if (!isIdEditorCharacter(input.at(i).unicode()))
                return Invalid;
        }
        return Acceptable;
    }
};

/// Keys that edit or leave the field rather than type a character.
bool isEditingKey(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

bool isEditCommand(const QKeyEvent *event)
{
    for (const auto command : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::SelectAll,
                               QKeySequence::Undo, QKeySequence::Redo}) {
        if (event->matches(command))
            return true;
    }
    return false;
}

} // namespace

IdCellEditor::IdCellEditor(QWidget *parent) : QLineEdit(parent)
{
    setObjectName(QStringLiteral("IdCellEditor"));
    setFrame(false);
    setValidator(new IdCharactersValidator(this));
    // Drops would bypass the paste rule.
    setAcceptDrops(false);
}

QString IdCellEditor::textWith(const QString &inserted) const
{
    QString result = text();
    if (hasSelectedText())
        result.replace(selectionStart(), selectedText().size(), inserted);
    else
        result.insert(cursorPosition(), inserted);
    return result;
}

void IdCellEditor::pasteChecked(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    if (pasted.isEmpty() || !idPasteAllowed(textWith(pasted).toStdU32String()))
        return;
    insert(pasted);
}

void IdCellEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteChecked();
        event->accept();
        return;
    }
    const QString typed = event->text();
    if (typed.isEmpty() || isEditingKey(event->key()) || isEditCommand(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool digits = std::all_of(typed.cbegin(), typed.cend(), [](QChar c) {
        return isIdEditorCharacter(c.unicode());
    });
    event->accept();
    if (!digits) {
        refuseBeep();
        return;
    }
    // A character beyond the limit is dropped without a sound.
    if (textWith(typed).size() > static_cast<qsizetype>(idEditorMaxLength))
        return;
    QLineEdit::keyPressEvent(event);
}

void IdCellEditor::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The menu's Paste goes through the same rule as the keyboard's.
    for (QAction *action : menu->actions()) {
        // Qt connects it by name or by member pointer, depending on the version.
        const bool byName = disconnect(action, SIGNAL(triggered()), this, SLOT(paste()));
        const bool byPointer = disconnect(action, &QAction::triggered, this, &QLineEdit::paste);
        if (byName || byPointer)
            connect(action, &QAction::triggered, this, [this] { pasteChecked(); });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

void IdCellEditor::mouseReleaseEvent(QMouseEvent *event)
{
    // The middle button pastes the selection on systems that have one.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        pasteChecked(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

} // namespace tavro::editing

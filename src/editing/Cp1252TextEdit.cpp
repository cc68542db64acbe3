/*
 * Sends every way text enters the field through storable: typed keys, input-method commits, and
 * pasted or dropped data. storable keeps only what the code page holds, and in one-line mode it
 * also drops line breaks and cuts the text to the room left. insertStorable puts the kept part in
 * place of the selection, beeps when anything was lost, and reports the characters the code page
 * refuses. Line breaks of any form become '\n' before the comparison, so changing a break's form
 * is not itself counted as a loss.
 */
#include "editing/Cp1252TextEdit.h"

#include "editing/Beep.h"
#include "editing/StorableText.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

namespace tavro::editing {

namespace {

bool isLineBreak(QChar character)
{
    return character == u'\n' || character == u'\r' || character == QChar::ParagraphSeparator
        || character == QChar::LineSeparator;
}

// The text with each line break (CRLF, CR, LF, or a paragraph or line separator) as one '\n'.
QString asLines(const QString &text)
{
    QString lines;
    lines.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isLineBreak(text[i])) {
            lines += text[i];
            continue;
        }
        // A CR directly followed by LF is one break, so the LF is skipped; for example "a\r\nb\rc"
        // gives "a\nb\nc".
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        lines += u'\n';
    }
    return lines;
}

} // namespace

Cp1252TextEdit::Cp1252TextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    // Tab moves the focus. Its "\t" counts as a control character in keyPressEvent, so it would
    // otherwise reach the base field unfiltered.
    setTabChangesFocus(true);
}

void Cp1252TextEdit::setOneLine(int maxLength)
{
    m_maxLength = maxLength;
    // A one-line field never wraps. A negative length brings back wrapping at the widget's width.
    setLineWrapMode(maxLength >= 0 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

QString Cp1252TextEdit::lines() const
{
    // toRawText keeps each block break as U+2029 and each soft break as U+2028; both become '\n'
    // here.
    QString text = document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

QString Cp1252TextEdit::storable(const QString &text) const
{
    QString kept = storableText(asLines(text)).kept;
    if (isOneLine()) {
        // A one-line field takes no breaks at all; they are dropped, not turned into spaces.
        kept.remove(u'\n');
        const QTextCursor cursor = textCursor();
        // The room is the limit minus the current length plus the selection being replaced;
        // characterCount also counts the final block break, hence the -1. For example, with a
        // limit of 10, a text of 8 and 3 selected, the room is 5.
        const qsizetype room = m_maxLength - (document()->characterCount() - 1)
                               + (cursor.selectionEnd() - cursor.selectionStart());
        // The room is negative when the text already passes the limit; then nothing is kept.
        kept.truncate(std::max<qsizetype>(room, 0));
    }
    return kept;
}

void Cp1252TextEdit::insertStorable(const QString &text)
{
    const QString kept = storable(text);
    // Line breaks come in as '\n' whatever their form; anything else missing was left out.
    const QString lines = asLines(text);
    if (kept != lines)
        refuseBeep();
    // The left-out characters are taken from the whole input, so characters cut only by the length
    // limit are not reported.
    const QString leftOut = storableText(lines).leftOut;
    if (!leftOut.isEmpty())
        emit charactersLeftOut(leftOut);
    QTextCursor cursor = textCursor();
    // Inserting an empty string over a selection still deletes the selection. With no selection
    // there is nothing to do.
    if (!kept.isEmpty() || cursor.hasSelection()) {
        cursor.insertText(kept);
        // textCursor() returns a copy, so setting it back moves the field's cursor to the end of
        // the insertion.
        setTextCursor(cursor);
    }
    ensureCursorVisible();
}

void Cp1252TextEdit::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !isReadOnly()) {
        if (isOneLine()) {
            refuseBeep();
            event->accept();
            return;
        }
        // Shift+Enter makes the same line break as Enter.
        textCursor().insertBlock();
        ensureCursorVisible();
        event->accept();
        return;
    }
    // Printable text goes through the code page and the length limit; keys that edit or
    // move (Backspace, Delete, the arrows) and shortcuts are the field's own. Ctrl+Alt is
    // AltGr on Windows, which types characters.
    const QString typed = event->text();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool shortcut = ((modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier))
                          || (modifiers & Qt::MetaModifier);
    const bool printable = !shortcut && !typed.isEmpty()
        && std::none_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    // Only text that would lose characters is diverted here; fully storable text takes the base
    // path.
    if (!isReadOnly() && printable && storable(typed) != typed) {
        insertStorable(typed);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void Cp1252TextEdit::inputMethodEvent(QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty() || storable(committed) == committed) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    // The commit is stripped from the event, but the pre-edit and the replacement range still
    // reach the base so the composition stays in step; the committed text then goes in filtered.
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&kept);
    insertStorable(committed);
}

void Cp1252TextEdit::insertFromMimeData(const QMimeData *source)
{
    // Data without text is ignored, and rich content is inserted only as its plain text.
    if (!isReadOnly() && source && source->hasText())
        insertStorable(source->text());
}

} // namespace tavro::editing

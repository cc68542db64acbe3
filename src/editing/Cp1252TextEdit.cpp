#include "editing/Cp1252TextEdit.h"

#include "editing/Beep.h"
#include "formats/Cp1252.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextCursor>

#include <algorithm>

namespace tavro::editing {

namespace {

bool isLineBreak(char32_t character)
{
    return character == U'\n' || character == U'\r' || character == QChar::ParagraphSeparator
        || character == QChar::LineSeparator;
}

} // namespace

Cp1252TextEdit::Cp1252TextEdit(QWidget *parent) : QPlainTextEdit(parent)
{
    setTabChangesFocus(true);
}

void Cp1252TextEdit::setOneLine(int maxLength)
{
    m_maxLength = maxLength;
    setLineWrapMode(maxLength >= 0 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

QString Cp1252TextEdit::lines() const
{
    QString text = document()->toRawText();
    for (QChar &c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = u'\n';
    }
    return text;
}

QString Cp1252TextEdit::storable(const QString &text) const
{
    QString kept;
    kept.reserve(text.size());
    const QList<uint> characters = text.toUcs4();
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t character = characters[i];
        if (isLineBreak(character)) {
            // A CRLF from elsewhere is one line break.
            if (character == U'\r' && i + 1 < characters.size() && characters[i + 1] == U'\n')
                ++i;
            if (!isOneLine())
                kept += u'\n';
        } else if (formats::unicodeToCp1252(character)) {
            kept += QString::fromUcs4(&character, 1);
        }
    }
    if (isOneLine()) {
        const QTextCursor cursor = textCursor();
        const qsizetype room = m_maxLength - (document()->characterCount() - 1)
                               + (cursor.selectionEnd() - cursor.selectionStart());
        kept.truncate(std::max<qsizetype>(room, 0));
    }
    return kept;
}

void Cp1252TextEdit::insertStorable(const QString &text)
{
    const QString kept = storable(text);
    QString left;
    for (const char32_t character : text.toUcs4()) {
        if (!isLineBreak(character) && !formats::unicodeToCp1252(character))
            left += QString::fromUcs4(&character, 1);
    }
    // Line breaks come in as '\n' whatever their form; anything else missing was left out.
    QString asLines = text;
    asLines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (QChar &c : asLines) {
        if (isLineBreak(c.unicode()))
            c = u'\n';
    }
    if (kept != asLines)
        refuseBeep();
    if (!left.isEmpty())
        emit charactersLeftOut(left);
    QTextCursor cursor = textCursor();
    if (!kept.isEmpty() || cursor.hasSelection()) {
        cursor.insertText(kept);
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
    QInputMethodEvent kept(event->preeditString(), event->attributes());
    kept.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QPlainTextEdit::inputMethodEvent(&kept);
    insertStorable(committed);
}

void Cp1252TextEdit::insertFromMimeData(const QMimeData *source)
{
    if (!isReadOnly() && source && source->hasText())
        insertStorable(source->text());
}

} // namespace tavro::editing

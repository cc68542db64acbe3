#pragma once

#include <QPlainTextEdit>

namespace tavro::editing {

/// A field of several lines that takes only characters the Windows-1252 code page can hold:
/// typed, pasted, dropped or composed text keeps every character that can be stored, and the
/// beep says when some were left out. As a one-line field it also refuses line breaks and
/// more than a given number of characters, as a car name's cell does.
class Cp1252TextEdit : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit Cp1252TextEdit(QWidget *parent = nullptr);

    /// One line of at most maxLength characters (a longer text already there is not cut);
    /// a negative maxLength lifts both limits.
    void setOneLine(int maxLength);
    bool isOneLine() const { return m_maxLength >= 0; }

    /// The text as typed, each line break (Enter or Shift+Enter) as one '\n'.
    QString lines() const;

    /// The part of text this field may take in place of its selection: the characters the
    /// code page holds, without line breaks and cut to the length limit when it is one line.
    QString storable(const QString &text) const;

signals:
    /// Characters of a typed or pasted text were left out, each named once: the file cannot
    /// store them.
    void charactersLeftOut(const QString &characters);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    /// Inserts text in place of the selection as far as it may be stored; beeps when any of
    /// it was left out.
    void insertStorable(const QString &text);

    int m_maxLength = -1;
};

} // namespace tavro::editing

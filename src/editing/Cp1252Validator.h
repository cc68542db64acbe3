#pragma once

#include <QValidator>

class QLineEdit;

namespace tavro::editing {

/// Keeps out of typed, pasted or dropped text every character that the Windows-1252 code page
/// cannot hold, with the beep, and keeps the rest, so nothing entered can change when the file
/// is written; charactersLeftOut names what was left out. With a length limit, it refuses any
/// change that would make the text longer than the limit.
class Cp1252Validator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;

    /// Gives the field this validator and lifts the line edit's default length limit.
    static Cp1252Validator *install(QLineEdit *field);
    /// Limits a field with this validator to maxLength characters, or to its text's length
    /// when that is longer, so a text already there is never cut.
    static void limitLength(QLineEdit &field, int maxLength);

signals:
    /// Characters were left out of a change that was taken; each is named once.
    void charactersLeftOut(const QString &characters) const;

private:
    qsizetype m_maxLength = -1; ///< No limit while negative.
};

} // namespace tavro::editing

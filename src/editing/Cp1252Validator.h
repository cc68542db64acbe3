#pragma once

#include <QValidator>

class QLineEdit;

namespace tavro::editing {

/// Refuses, with the beep, any typed, pasted or dropped text holding a character that the
/// Windows-1252 code page cannot hold, so nothing entered can change when the file is written;
/// with a length limit, also any change that would make the text longer than the limit.
class Cp1252Validator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;

    /// Gives the field this validator and lifts the line edit's default length limit.
    static void install(QLineEdit *field);
    /// Limits a field with this validator to maxLength characters, or to its text's length
    /// when that is longer, so a text already there is never cut.
    static void limitLength(QLineEdit &field, int maxLength);

private:
    qsizetype m_maxLength = -1; ///< No limit while negative.
};

} // namespace tavro::editing

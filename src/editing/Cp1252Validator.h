#pragma once

#include <QValidator>

class QLineEdit;

namespace tavro::editing {

/// Refuses, with the beep, any typed, pasted or dropped text holding a character that the
/// Windows-1252 code page cannot hold, so nothing entered can change when the file is written.
class Cp1252Validator : public QValidator
{
    Q_OBJECT

public:
    using QValidator::QValidator;

    State validate(QString &input, int &pos) const override;

    /// Gives the field this validator and lifts the line edit's default length limit.
    static void install(QLineEdit *field);
};

} // namespace tavro::editing

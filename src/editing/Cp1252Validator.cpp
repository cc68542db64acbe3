#include "editing/Cp1252Validator.h"

#include "editing/Beep.h"
#include "formats/Cp1252.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace tavro::editing {

QValidator::State Cp1252Validator::validate(QString &input, int &) const
{
    for (const char32_t character : input.toUcs4()) {
        if (!formats::unicodeToCp1252(character)) {
            // The line edit drops the whole change that brought the character in.
            refuseBeep();
            return Invalid;
        }
    }
    if (m_maxLength >= 0 && input.size() > m_maxLength) {
        refuseBeep();
        return Invalid;
    }
    return Acceptable;
}

void Cp1252Validator::install(QLineEdit *field)
{
    field->setValidator(new Cp1252Validator(field));
    field->setMaxLength(std::numeric_limits<int>::max());
}

void Cp1252Validator::limitLength(QLineEdit &field, int maxLength)
{
    // The validator is the line edit's own child; its state is this limit alone.
    if (auto *validator = const_cast<Cp1252Validator *>(qobject_cast<const Cp1252Validator *>(field.validator())))
        validator->m_maxLength = std::max<qsizetype>(maxLength, field.text().size());
}

} // namespace tavro::editing

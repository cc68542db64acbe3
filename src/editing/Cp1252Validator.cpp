#include "editing/Cp1252Validator.h"

#include "editing/Beep.h"
#include "formats/Cp1252.h"

#include <QLineEdit>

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
    return Acceptable;
}

void Cp1252Validator::install(QLineEdit *field)
{
    field->setValidator(new Cp1252Validator(field));
    field->setMaxLength(std::numeric_limits<int>::max());
}

} // namespace tavro::editing

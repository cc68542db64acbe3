#include "editing/Cp1252Validator.h"

#include "editing/Beep.h"
#include "editing/StorableText.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

namespace tavro::editing {

QValidator::State Cp1252Validator::validate(QString &input, int &pos) const
{
    StorableText storable = storableText(input);
    if (m_maxLength >= 0 && storable.kept.size() > m_maxLength) {
        refuseBeep();
        return Invalid;
    }
    if (!storable.leftOut.isEmpty()) {
        // The line edit takes the text given back in place of the change.
        pos -= static_cast<int>(storable.removedBefore(pos));
        input = std::move(storable.kept);
        refuseBeep();
        emit charactersLeftOut(storable.leftOut);
    }
    return Acceptable;
}

Cp1252Validator *Cp1252Validator::install(QLineEdit *field)
{
    auto *validator = new Cp1252Validator(field);
    field->setValidator(validator);
    field->setMaxLength(std::numeric_limits<int>::max());
    return validator;
}

void Cp1252Validator::limitLength(QLineEdit &field, int maxLength)
{
    // The validator is the line edit's own child; its state is this limit alone.
    if (auto *validator = const_cast<Cp1252Validator *>(qobject_cast<const Cp1252Validator *>(field.validator())))
        validator->m_maxLength = std::max<qsizetype>(maxLength, field.text().size());
}

} // namespace tavro::editing

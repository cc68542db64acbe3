#include "widgets/FileDialogSlot.h"

namespace tavro::widgets {

FileDialogSlot::FileDialogSlot(QWidget &parent, const char *name, QFileDialog::AcceptMode mode,
                               const char *defaultSuffix)
    : m_parent(parent)
    , m_name(name)
    , m_mode(mode)
    , m_defaultSuffix(defaultSuffix)
{
}

QFileDialog &FileDialogSlot::dialog()
{
    if (!m_dialog) {
        // The parent owns the dialog and deletes it with itself.
        m_dialog = new QFileDialog(&m_parent);
        m_dialog->setObjectName(QString::fromLatin1(m_name));
        m_dialog->setAcceptMode(m_mode);
        m_dialog->setFileMode(QFileDialog::AnyFile);
        m_dialog->setDefaultSuffix(QString::fromLatin1(m_defaultSuffix));
        m_dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
        m_dialog->setOption(QFileDialog::DontUseNativeDialog);
        m_dialog->setOption(QFileDialog::HideNameFilterDetails);
        applyTexts();
    }
    return *m_dialog;
}

void FileDialogSlot::setTexts(const QString &title, const QStringList &filters)
{
    m_title = title;
    m_filters = filters;
    if (m_dialog)
        applyTexts();
}

void FileDialogSlot::applyTexts()
{
    m_dialog->setWindowTitle(m_title);
    m_dialog->setNameFilters(m_filters);
}

} // namespace tavro::widgets

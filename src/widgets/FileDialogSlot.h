#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

namespace tavro::widgets {

/// One of the editor's file dialogs, made on first use: building a file dialog is costly
/// and none is needed before the user asks for one. It is Qt's own dialog (it speaks the
/// interface language), takes any file name, adds a default suffix, asks before
/// overwriting and shows each filter by its description alone.
class FileDialogSlot
{
public:
    /// The dialog will be a child of parent, named name, in the given mode.
    FileDialogSlot(QWidget &parent, const char *name, QFileDialog::AcceptMode mode,
                   const char *defaultSuffix);

    /// The dialog, made now with the last title and filters when there is none yet.
    QFileDialog &dialog();
    /// The dialog when it has been made, else null.
    QFileDialog *made() const { return m_dialog; }
    /// Sets the title and filters: at once on a made dialog, else when it is made.
    void setTexts(const QString &title, const QStringList &filters);

private:
    void applyTexts();

    QWidget &m_parent;
    const char *m_name;
    QFileDialog::AcceptMode m_mode;
    const char *m_defaultSuffix;
    QString m_title;
    QStringList m_filters;
    QFileDialog *m_dialog = nullptr;
};

} // namespace tavro::widgets

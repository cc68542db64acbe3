#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

class QWidget;

namespace tavro::widgets {

/// The chosen filter of a dialog as it was given to setNameFilters, empty when there is none.
/// (Qt's selectedNameFilter gives the text shown, which lacks the patterns when the dialog
/// hides them.)
QString chosenNameFilter(const QFileDialog &dialog);

/// One of the editor's file dialogs, made on first use: building a file dialog is costly
/// and none is needed before the user asks for one. It is Qt's own dialog (it speaks the
/// interface language, sizes and dates in its locale), takes any file name, adds a default
/// suffix, asks before overwriting, shows each filter by its description alone and opens wide
/// enough for its columns. A language switch makes it anew when it is next used, where it
/// left off (folder, name, filter, size), as Qt keeps some of its texts from its making.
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
    /// Sets the title and filters: at once on a made dialog, else when it is made. When the
    /// default locale changed since the last call (a language switch), a made dialog is made
    /// anew, at once when it is hidden, else once it closes.
    void setTexts(const QString &title, const QStringList &filters);

private:
    void languageChanged();
    void make();
    void applyTexts();
    void remake();

    QWidget &m_parent;
    const char *m_name;
    QFileDialog::AcceptMode m_mode;
    const char *m_defaultSuffix;
    QString m_title;
    QStringList m_filters;
    QString m_locale;
    QFileDialog *m_dialog = nullptr;
    bool m_remakeWhenClosed = false;
};

} // namespace tavro::widgets

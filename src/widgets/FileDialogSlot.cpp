#include "widgets/FileDialogSlot.h"

#include "widgets/FileListTexts.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>

#include <algorithm>

namespace tavro::widgets {

namespace {

// No name completion list outlives the dialog: Enter on a typed path accepts the dialog before
// the list sees a key or a click, and a folder the dialog was still reading then brings the
// list up once it is read, over the main window. The completers are taken off the name field,
// which takes them back when it next gets the focus.
void closeCompletion(const QFileDialog &dialog)
{
    for (QCompleter *completer : dialog.findChildren<QCompleter *>()) {
        if (QAbstractItemView *popup = completer->popup(); popup && popup->isVisible())
            popup->hide();
        completer->setWidget(nullptr);
    }
}

// Every column of the detail view at least as wide as its heading, and the dialog wide enough
// to show them all beside the places, within the screen.
void sizeForColumns(QFileDialog &dialog)
{
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    const auto *splitter = dialog.findChild<QSplitter *>(QStringLiteral("splitter"));
    QSize size = dialog.sizeHint();
    if (list && splitter && splitter->count() == 2) {
        QHeaderView *header = list->header();
        int columns = 0;
        for (int i = 0; i < header->count(); ++i) {
            if (header->isSectionHidden(i))
                continue;
            const int width = std::max(header->sectionSize(i), header->sectionSizeHint(i));
            header->resizeSection(i, width);
            columns += width;
        }
        const int places = splitter->sizes().value(0, splitter->widget(0)->sizeHint().width());
        // The frame and scroll bar of the list, the splitter's handle and the dialog's margins.
        const int around = 2 * list->frameWidth() + list->verticalScrollBar()->sizeHint().width()
                           + splitter->handleWidth() + (dialog.width() - splitter->width());
        size.setWidth(std::max(size.width(), places + columns + around));
    }
    if (const QScreen *screen = dialog.screen())
        size = size.boundedTo(screen->availableSize());
    dialog.resize(size);
}

} // namespace

QString chosenNameFilter(const QFileDialog &dialog)
{
    const QString shown = dialog.selectedNameFilter();
    const QStringList filters = dialog.nameFilters();
    for (const QString &filter : filters) {
        // Qt shows a filter without its last brackets, the patterns.
        if (filter == shown || filter.left(filter.lastIndexOf(QLatin1Char('('))).trimmed() == shown)
            return filter;
    }
    return {};
}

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
    if (!m_dialog)
        make();
    return *m_dialog;
}

void FileDialogSlot::make()
{
    // The parent owns the dialog and deletes it with itself.
    m_dialog = new QFileDialog(&m_parent);
    m_dialog->setObjectName(QString::fromLatin1(m_name));
    m_dialog->setAcceptMode(m_mode);
    m_dialog->setFileMode(QFileDialog::AnyFile);
    m_dialog->setDefaultSuffix(QString::fromLatin1(m_defaultSuffix));
    m_dialog->setOption(QFileDialog::DontConfirmOverwrite, false);
#ifndef Q_OS_WIN
    // Qt's own dialog, the same on every desktop; Windows users get Windows' own, which
    // takes the same title and filters.
    m_dialog->setOption(QFileDialog::DontUseNativeDialog);
#endif
    m_dialog->setOption(QFileDialog::HideNameFilterDetails);
    m_dialog->setProxyModel(new FileListTexts(m_dialog));
    applyTexts();
    sizeForColumns(*m_dialog);
    QObject::connect(m_dialog, &QDialog::finished, m_dialog, [this] {
        closeCompletion(*m_dialog);
        if (m_remakeWhenClosed)
            remake();
    });
}

void FileDialogSlot::setTexts(const QString &title, const QStringList &filters)
{
    m_title = title;
    m_filters = filters;
    // The default locale is the interface language's (QtTranslations).
    const QString locale = QLocale().name();
    const bool switched = locale != m_locale;
    m_locale = locale;
    if (!m_dialog)
        return;
    if (switched)
        languageChanged();
    applyTexts();
}

void FileDialogSlot::languageChanged()
{
    if (!m_dialog)
        return;
    if (m_dialog->isVisible())
        m_remakeWhenClosed = true;
    else
        remake();
}

void FileDialogSlot::applyTexts()
{
    m_dialog->setWindowTitle(m_title);
    m_dialog->setNameFilters(m_filters);
}

void FileDialogSlot::remake()
{
    m_remakeWhenClosed = false;
    QFileDialog *old = m_dialog;
    const QString folder = old->directory().absolutePath();
    const QStringList selected = old->selectedFiles();
    const qsizetype filter = old->nameFilters().indexOf(chosenNameFilter(*old));
    const QSize size = old->size();
    old->hide();
    old->deleteLater();
    make();
    m_dialog->setDirectory(folder);
    if (!selected.isEmpty())
        m_dialog->selectFile(selected.first());
    if (filter >= 0 && filter < m_filters.size())
        m_dialog->selectNameFilter(m_filters.at(filter));
    m_dialog->resize(size);
}

} // namespace tavro::widgets

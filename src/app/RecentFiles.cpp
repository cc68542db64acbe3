#include "app/RecentFiles.h"

#include <QSettings>

namespace tavro::app {

namespace {

constexpr const char *Key = "recentFiles";

// The editor's settings: an INI file on every platform, so that a test can put it elsewhere
// with QSettings::setPath.
QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Tavro"),
                     QStringLiteral("tavro-text-editor"));
}

// The stored list, each path once, at most RecentFiles::MaxFiles.
QStringList stored()
{
    QStringList files;
    for (const QString &path : settings().value(QLatin1String(Key)).toStringList()) {
        if (!path.isEmpty() && !files.contains(path) && files.size() < RecentFiles::MaxFiles)
            files << path;
    }
    return files;
}

} // namespace

RecentFiles::RecentFiles(QObject *parent)
    : QObject(parent)
    , m_files(stored())
{
    setObjectName(QStringLiteral("RecentFiles"));
}

void RecentFiles::add(const QString &path)
{
    if (path.isEmpty())
        return;
    // From what is stored now: another window of the editor may have changed it meanwhile.
    m_files = stored();
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > MaxFiles)
        m_files.removeLast();
    store();
}

void RecentFiles::remove(const QString &path)
{
    m_files = stored();
    m_files.removeAll(path);
    store();
}

void RecentFiles::store()
{
    QSettings stored = settings();
    stored.setValue(QLatin1String(Key), m_files);
    emit changed();
}

} // namespace tavro::app

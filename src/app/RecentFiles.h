#pragma once

#include <QObject>
#include <QStringList>

namespace tavro::app {

/// The files last opened or saved, newest first, at most MaxFiles, kept in the user's
/// settings (an INI file in the user's configuration folder) from one run to the next.
class RecentFiles : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxFiles = 8;

    /// Reads the list from the settings.
    explicit RecentFiles(QObject *parent = nullptr);

    const QStringList &files() const { return m_files; }
    /// Puts the path first, once, and keeps the list and the settings at MaxFiles.
    void add(const QString &path);
    /// Takes the path out of the list and the settings.
    void remove(const QString &path);

signals:
    void changed();

private:
    void store();

    QStringList m_files;
};

} // namespace tavro::app

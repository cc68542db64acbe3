#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace tavro::cli::test {

/// What a run of tavro-def gave.
struct Result
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// The path of the built tavro-def.
QString toolPath();

/// Runs the built tavro-def with the arguments and standard input; childSetup runs in the child
/// before it starts (POSIX only).
Result runTool(const QStringList &arguments, const QByteArray &input = {},
               const std::function<void()> &childSetup = {});

/// Whole-file helpers; a failure ends the test program.
QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);

/// Lines of a message stream; the last line ends with a newline like every other.
QList<QByteArray> linesOf(const QByteArray &text);

/// A temporary folder for the files of one test program's cases.
class ScratchFolder
{
public:
    bool isValid() const { return m_dir.isValid(); }
    QString folder() const { return m_dir.path(); }
    /// A path inside the folder.
    QString path(const QString &name) const { return m_dir.filePath(name); }
    /// Writes the bytes into the named file and returns its path.
    QString place(const QString &name, const QByteArray &bytes) const;
    /// The names of the files in the folder that match the filters (all without), sorted.
    QStringList files(const QStringList &filters = {}) const;
    /// Removes every entry, whatever bytes its name holds, so that the next case starts in an
    /// empty folder.
    bool clear() const;

private:
    QTemporaryDir m_dir;
};

} // namespace tavro::cli::test

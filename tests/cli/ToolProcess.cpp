/*
 * Runs the built tavro-def as a child process and handles the files the tests hand to it. runTool
 * feeds standard input, waits, and collects the exit code and both output streams. The whole-file
 * helpers stop the test program with qFatal instead of returning an error, so callers never check
 * them. ScratchFolder writes through writeAll, and its clear empties the folder between cases.
 */
#include "ToolProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <filesystem>

namespace tavro::cli::test {

QString toolPath()
{
    return QStringLiteral(TAVRO_DEF_PATH);
}

Result runTool(const QStringList &arguments, const QByteArray &input,
               const std::function<void()> &childSetup)
{
    QProcess process;
    process.setProgram(toolPath());
    process.setArguments(arguments);
#ifdef Q_OS_UNIX
    if (childSetup)
        process.setChildProcessModifier(childSetup);
#else
    Q_UNUSED(childSetup);
#endif
    process.start();
    if (!process.waitForStarted(30000))
        qFatal("tavro-def did not start: %s", qPrintable(process.errorString()));
    process.write(input);
    // Closing standard input lets a tool that reads it see end of input; otherwise it would wait
    // until the 60-second limit ran out.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        qFatal("tavro-def did not finish normally");
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return file.readAll();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

QList<QByteArray> linesOf(const QByteArray &text)
{
    QList<QByteArray> lines = text.split('\n');
    // A stream that ends in a newline leaves an empty last piece, which is dropped: "a\nb\n" gives
    // two lines, and an empty stream gives none.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

QString ScratchFolder::place(const QString &name, const QByteArray &bytes) const
{
    writeAll(path(name), bytes);
    return path(name);
}

QStringList ScratchFolder::files(const QStringList &filters) const
{
    return QDir(folder()).entryList(filters, QDir::Files, QDir::Name);
}

bool ScratchFolder::clear() const
{
    // Names need not be UTF-8, which QDir cannot reach: take them as the bytes they are.
    std::error_code ec;
    bool removed = true;
    const std::filesystem::path here = QFile::encodeName(folder()).toStdString();
    for (const auto &entry : std::filesystem::directory_iterator(here, ec)) {
        std::error_code removal;
        // remove_all runs before the other operands are tested, so every entry is still tried
        // after an earlier one failed.
        removed = std::filesystem::remove_all(entry.path(), removal) > 0 && !removal && removed;
    }
    // An error while listing the folder also counts as failure, even when every listed entry went.
    return removed && !ec;
}

} // namespace tavro::cli::test

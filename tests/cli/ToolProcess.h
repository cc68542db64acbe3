#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace tavro::cli::test {

/// What a run of tavro-def gave.
struct Result
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

/// Runs the built tavro-def with the arguments and standard input; childSetup runs in the child
/// before it starts (POSIX only).
Result runTool(const QStringList &arguments, const QByteArray &input = {},
               const std::function<void()> &childSetup = {});

/// Whole-file helpers; a failure ends the test program.
QByteArray readAll(const QString &path);
void writeAll(const QString &path, const QByteArray &bytes);

/// Lines of a message stream; the last line ends with a newline like every other.
QList<QByteArray> linesOf(const QByteArray &text);

} // namespace tavro::cli::test

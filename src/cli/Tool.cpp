#include "cli/Tool.h"

#include "cli/Commands.h"
#include "cli/Usage.h"

#include <optional>
#include <string>

namespace tavro::cli {

namespace {

constexpr int UsageError = 2;

struct Arguments
{
    bool help = false;
    QStringList positional;
    std::optional<QString> to;
};

bool isHelp(const QString &argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

int usageError(const std::string &command, const std::string &message, Streams io)
{
    io.err << "tavro-def: " << message << '\n' << commandUsage(command);
    return UsageError;
}

// Splits a subcommand's arguments into positionals and the --to option ("--to FILE" or
// "--to=FILE", import only). "--" ends the options; "-" alone is a positional (standard input).
std::optional<Arguments> parse(const std::string &command, const QStringList &arguments,
                               std::string &problem)
{
    Arguments parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (optionsEnded || argument == QLatin1String("-") || !argument.startsWith(u'-')) {
            parsed.positional << argument;
        } else if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (isHelp(argument)) {
            parsed.help = true;
        } else if (command == "import" && argument == QLatin1String("--to")) {
            if (i + 1 >= arguments.size()) {
                problem = "--to needs a FILE";
                return std::nullopt;
            }
            if (parsed.to) {
                problem = "--to given twice";
                return std::nullopt;
            }
            parsed.to = arguments[++i];
        } else if (command == "import" && argument.startsWith(QLatin1String("--to="))) {
            if (parsed.to) {
                problem = "--to given twice";
                return std::nullopt;
            }
            parsed.to = argument.mid(5);
        } else {
            problem = "unknown option " + argument.toStdString();
            return std::nullopt;
        }
    }
    return parsed;
}

} // namespace

int runTool(const QStringList &arguments, Streams io)
{
    if (arguments.isEmpty())
        return usageError("", "no command given", io);
    const QString &first = arguments.front();
    if (isHelp(first) || first == QLatin1String("help")) {
        const std::string topic = arguments.size() > 1 ? arguments[1].toStdString() : "";
        io.out << commandUsage(topic);
        return 0;
    }

    const std::string command = first.toStdString();
    if (command != "info" && command != "check" && command != "dump" && command != "import")
        return usageError("", "unknown command \"" + command + "\"", io);

    std::string problem;
    const auto parsed = parse(command, arguments.mid(1), problem);
    if (!parsed)
        return usageError(command, problem, io);
    if (parsed->help) {
        io.out << commandUsage(command);
        return 0;
    }
    const QStringList &files = parsed->positional;

    if (command == "check") {
        if (files.isEmpty())
            return usageError(command, "check needs at least one FILE", io);
        return checkCommand(files, io);
    }
    if (command == "import") {
        if (files.size() != 1)
            return usageError(command, "import needs exactly one JSON", io);
        if (!parsed->to || parsed->to->isEmpty())
            return usageError(command, "import needs --to FILE", io);
        return importCommand(files.front(), *parsed->to, io);
    }
    if (files.size() != 1)
        return usageError(command, command + " needs exactly one FILE", io);
    return command == "info" ? infoCommand(files.front(), io) : dumpCommand(files.front(), io);
}

} // namespace tavro::cli

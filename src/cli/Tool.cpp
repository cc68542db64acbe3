/*
 * Turns the tool's arguments into one command run and its exit code. runTool first handles the
 * help forms, then checks the command name against the seven it knows, then lets parse split the
 * rest into positionals and options using the per-command table from optionsOf. Export and merge
 * are checked and assembled in runExport and runMerge; the other commands have their file counts
 * checked inline. Every refusal of the command line goes through usageError, which writes the
 * message and the command's usage to the error stream and returns 2.
 */
#include "cli/Tool.h"

#include "cli/Commands.h"
#include "cli/Platform.h"
#include "cli/PrintableText.h"
#include "cli/TranslationCommands.h"
#include "cli/Usage.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavro::cli {

namespace {

// Returned for every refusal of the command line, whatever the command, so callers can tell it
// from the 1 that a command returns for a refused or failed file.
constexpr int UsageError = 2;

// The result of parse for one subcommand; help is set by --help or -h anywhere before "--", and it
// is checked before any positional count.
struct Arguments
{
    bool help = false;
    // In the order given, including "-" and every argument after "--", even ones that look like
    // options.
    std::vector<std::string> positional;
    /// Options given, by name ("--to", "-o"); a switch has an empty value.
    std::map<std::string, std::string> options;

    // Gives nullopt when the option is absent; a given switch yields an empty string, so callers
    // that need a file name also test for empty.
    std::optional<std::string> value(const std::string &name) const
    {
        const auto it = options.find(name);
        return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Used both for switches such as --dry-run and by parse to refuse an option given twice.
    bool has(const std::string &name) const { return options.contains(name); }
};

// takesValue decides whether parse consumes the "=..." part or the next argument as the option's
// value.
struct OptionRule
{
    const char *name;
    bool takesValue;
};

// The options each command takes besides --help.
std::vector<OptionRule> optionsOf(const std::string &command)
{
    // A command not listed here gets an empty list, so info, check and dump refuse every option
    // except --help.
    if (command == "import")
        return {{"--to", true}};
    if (command == "export")
        return {{"--source", true}, {"--format", true}, {"--separator", true}, {"--language", true}, {"-o", true}};
    if (command == "merge")
        return {{"--to", true}, {"--format", true}, {"--use-fuzzy", false}, {"--dry-run", false}};
    if (command == "compare")
        return {{"--json", false}};
    return {};
}

bool isHelp(const std::string &argument)
{
    return argument == "--help" || argument == "-h";
}

// An empty command name is passed when no command was recognised, giving the tool's general usage.
int usageError(const std::string &command, const std::string &message, Streams io)
{
    io.err << "tavro-def: " << message << '\n' << commandUsage(command);
    return UsageError;
}

// Splits a subcommand's arguments into positionals and its options ("--to FILE" or
// "--to=FILE"). "--" ends the options; "-" alone is a positional (standard input).
std::optional<Arguments> parse(const std::string &command,
                               const std::vector<std::string> &arguments, std::string &problem)
{
    const std::vector<OptionRule> rules = optionsOf(command);
    Arguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        // Once "--" has been seen, everything is positional; "-" alone is never an option, so it
        // reaches the commands as a file name.
        if (optionsEnded || argument == "-" || !argument.starts_with('-')) {
            parsed.positional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (isHelp(argument)) {
            parsed.help = true;
            continue;
        }
        // The name is the part before the first '=', so "--to=a=b" gives the name --to and the
        // value "a=b".
        const std::size_t equals = argument.find('=');
        const std::string name = argument.substr(0, equals);
        const auto rule = std::find_if(rules.begin(), rules.end(),
                                       [&name](const OptionRule &r) { return name == r.name; });
        // A switch written with '=', such as "--dry-run=yes", is refused as unknown, just like a
        // name not in the rules.
        if (rule == rules.end() || (equals != std::string::npos && !rule->takesValue)) {
            problem = "unknown option " + printable(argument);
            return std::nullopt;
        }
        // Checked by name, so "--to a --to=b" is refused even though the two are written
        // differently.
        if (parsed.has(name)) {
            problem = printable(name) + " given twice";
            return std::nullopt;
        }
        std::string value;
        if (rule->takesValue) {
            if (equals != std::string::npos) {
                value = argument.substr(equals + 1);
            } else if (i + 1 < arguments.size()) {
                // The next argument is taken whatever it looks like, so "--to --dry-run" sets --to
                // to "--dry-run".
                value = arguments[++i];
            } else {
                // Reached when an option that takes a value is the last argument, as in "import
                // data.json --to".
                problem = name + " needs a value";
                return std::nullopt;
            }
        }
        parsed.options[name] = value;
    }
    return parsed;
}

// The format of a translation: --format, or the extension of the file.
std::optional<interchange::TranslationFormat> translationFormat(const Arguments &parsed,
                                                                const std::optional<std::string> &file,
                                                                std::string &problem)
{
    // --format wins over the file's extension; any value other than csv or po is refused even when
    // the name would have told the format.
    if (const auto format = parsed.value("--format")) {
        if (*format == "csv")
            return interchange::TranslationFormat::Csv;
        if (*format == "po")
            return interchange::TranslationFormat::Po;
        problem = "--format takes csv or po";
        return std::nullopt;
    }
    // "-" means standard input or output, which has no extension, so it falls through to the
    // demand for --format.
    if (file && *file != "-") {
        if (const auto format = interchange::formatOfPath(toPath(*file)))
            return format;
        problem = "cannot tell the format from the name " + printable(*file)
                  + "; name it .csv, .po or .pot, or give --format";
        return std::nullopt;
    }
    problem = "writing to standard output needs --format csv or --format po";
    return std::nullopt;
}

// A language code as PO headers hold it: letters, digits and _ - @ . only.
bool isLanguageCode(const std::string &code)
{
    // Checks each byte; an empty code has none to refuse and passes.
    for (const char c : code) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit && c != '_' && c != '-' && c != '@' && c != '.')
            return false;
    }
    return true;
}

int runExport(const Arguments &parsed, Streams io)
{
    const std::string command = "export";
    if (parsed.positional.size() != 1)
        return usageError(command, "export needs exactly one FILE", io);
    ExportRequest request;
    request.file = parsed.positional.front();
    request.source = parsed.value("--source");
    request.output = parsed.value("-o");
    std::string problem;
    // The format comes from -o, so "-o de.po" needs no --format, while output to standard output
    // does.
    const auto format = translationFormat(parsed, request.output, problem);
    if (!format)
        return usageError(command, problem, io);
    request.format = *format;
    if (const auto separator = parsed.value("--separator")) {
        if (*separator != "," && *separator != ";")
            return usageError(command, "--separator takes , or ;", io);
        // The separator is refused for PO only after the format is settled, so a bad value is
        // reported before a wrong format.
        if (request.format != interchange::TranslationFormat::Csv)
            return usageError(command, "--separator is for CSV only", io);
        // front() is the whole value, since the check above allows only a single character.
        request.separator = separator->front();
    }
    if (const auto language = parsed.value("--language")) {
        if (!isLanguageCode(*language))
            return usageError(command, "--language takes a code such as de or pt_BR", io);
        if (request.format != interchange::TranslationFormat::Po)
            return usageError(command, "--language is for PO only", io);
        request.language = *language;
    }
    // "--source=" or "-o=" yield empty strings; they are refused here, after the other checks.
    if ((request.source && request.source->empty()) || (request.output && request.output->empty()))
        return usageError(command, "an empty file name", io);
    return exportCommand(request, io);
}

int runMerge(const Arguments &parsed, Streams io)
{
    const std::string command = "merge";
    if (parsed.positional.size() != 1)
        return usageError(command, "merge needs exactly one TRANSLATION", io);
    const auto target = parsed.value("--to");
    // A bare "--to=" is treated the same as no --to at all.
    if (!target || target->empty())
        return usageError(command, "merge needs --to FILE", io);
    MergeRequest request;
    request.translation = parsed.positional.front();
    request.target = *target;
    // Refused before the format is looked up, so the message about standard output never appears
    // for merge.
    if (request.translation == "-")
        return usageError(command, "merge reads TRANSLATION from a file, not standard input", io);
    std::string problem;
    // The format is taken from the translation file's name unless --format is given.
    const auto format = translationFormat(parsed, request.translation, problem);
    if (!format)
        return usageError(command, problem, io);
    request.format = *format;
    request.useFuzzy = parsed.has("--use-fuzzy");
    request.dryRun = parsed.has("--dry-run");
    return mergeCommand(request, io);
}

} // namespace

int runTool(const std::vector<std::string> &arguments, Streams io)
{
    if (arguments.empty())
        return usageError("", "no command given", io);
    const std::string &first = arguments.front();
    // The topic is the second argument or empty; anything after it is ignored, and help always
    // succeeds.
    if (isHelp(first) || first == "help") {
        const std::string topic = arguments.size() > 1 ? arguments[1] : "";
        io.out << commandUsage(topic);
        return 0;
    }

    const std::string &command = first;
    // The name is checked before its options are parsed, so an unknown command is reported as such
    // rather than as an unknown option.
    if (command != "info" && command != "check" && command != "dump" && command != "import"
        && command != "export" && command != "merge" && command != "compare")
        return usageError("", "unknown command \"" + printable(command) + "\"", io);

    std::string problem;
    const auto parsed = parse(command, {arguments.begin() + 1, arguments.end()}, problem);
    if (!parsed)
        return usageError(command, problem, io);
    // Help wins over missing or extra files, but a bad option elsewhere on the line still gives a
    // usage error first.
    if (parsed->help) {
        io.out << commandUsage(command);
        return 0;
    }
    const std::vector<std::string> &files = parsed->positional;

    if (command == "export")
        return runExport(*parsed, io);
    if (command == "merge")
        return runMerge(*parsed, io);
    if (command == "compare") {
        if (files.size() != 2)
            return usageError(command, "compare needs SOURCE and FILE", io);
        return compareCommand(files[0], files[1], parsed->has("--json"), io);
    }
    if (command == "check") {
        if (files.empty())
            return usageError(command, "check needs at least one FILE", io);
        return checkCommand(files, io);
    }
    if (command == "import") {
        if (files.size() != 1)
            return usageError(command, "import needs exactly one JSON", io);
        const auto to = parsed->value("--to");
        if (!to || to->empty())
            return usageError(command, "import needs --to FILE", io);
        return importCommand(files.front(), *to, io);
    }
    // Only info and dump are left here, each taking exactly one file.
    if (files.size() != 1)
        return usageError(command, command + " needs exactly one FILE", io);
    return command == "info" ? infoCommand(files.front(), io) : dumpCommand(files.front(), io);
}

} // namespace tavro::cli

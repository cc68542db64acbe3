#include "cli/Usage.h"

namespace tavro::cli {

std::string toolUsage()
{
    return "Usage: tavro-def <command> [arguments]\n"
           "Reads and writes the game's definition files: text databases, the car index\n"
           "and the car cyclopedia. The kind of a file is decided by its content.\n"
           "\n"
           "Commands:\n"
           "  info FILE              show the kind, entry count, stride and size of FILE\n"
           "  check FILE...          test that the editor would open every FILE\n"
           "  dump FILE              print the document held by FILE as JSON\n"
           "  import JSON --to FILE  write a JSON document (a path, or - for standard input)\n"
           "                         into FILE\n"
           "\n"
           "Run 'tavro-def <command> --help' for the details of a command. Put -- before\n"
           "a FILE whose name starts with -.\n";
}

std::string commandUsage(std::string_view command)
{
    if (command == "info")
        return "Usage: tavro-def info FILE\n"
               "Prints the kind of FILE (text, carindex or carcyclopedia), its entry count,\n"
               "the record size (stride) of a car file and the file size in bytes.\n"
               "Exits with 1 when FILE cannot be read.\n";
    if (command == "check")
        return "Usage: tavro-def check FILE...\n"
               "Exits with 0 when the editor would open every FILE. Otherwise prints one line\n"
               "per file that it would refuse, naming the file and the reason, and exits with 1.\n";
    if (command == "dump")
        return "Usage: tavro-def dump FILE\n"
               "Prints the document held by FILE as JSON:\n"
               "  {\"kind\":\"text\",\"entries\":[{\"id\":<int>,\"text\":<string>},...]}\n"
               "  {\"kind\":\"carindex\"|\"carcyclopedia\",\"stride\":<int>,\n"
               "   \"entries\":[{\"text\":<string>},...]}\n"
               "Each byte of a text is one Windows-1252 character; the five bytes that code page\n"
               "leaves undefined become U+0081, U+008D, U+008F, U+0090 and U+009D, and 0x00\n"
               "becomes U+0000, so every text comes back unchanged through import.\n"
               "Exits with 1, printing nothing on standard output, when FILE cannot be read.\n";
    if (command == "import")
        return "Usage: tavro-def import JSON --to FILE\n"
               "Writes the document in JSON (a path, or - for standard input; the shape that\n"
               "dump prints) into FILE. The new file is written beside FILE and then takes its\n"
               "place in one step, so FILE is always either the old file or the new one.\n"
               "  text:      FILE is created or replaced, unless it is a car file. The document\n"
               "             needs 1 to 9999 entries, each with an integer id in the signed\n"
               "             32-bit range and a text of Windows-1252 characters.\n"
               "  car kinds: FILE must exist, be of the same kind and hold as many car records\n"
               "             as the document has entries; only the names are written, each cut\n"
               "             to 32 bytes. The stride is taken from FILE.\n"
               "A refused document or a failed write exits with 1 and one line that says what\n"
               "is on disk: the file unchanged, nothing created, or where the new file is.\n";
    return toolUsage();
}

} // namespace tavro::cli

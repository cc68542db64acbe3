/*
 * Builds the help texts the command-line tool prints: one summary of all commands and one detailed
 * text per subcommand. toolUsage is the fallback for commandUsage, so a name that matches no
 * branch still gets useful help. Every text is returned whole as a std::string and ends in a line
 * break. Only the import text is built at run time, because it splices in the byte limit of the
 * JSON reader; all others are fixed literals.
 */
#include "cli/Usage.h"

#include "cli/JsonDocumentReader.h"

namespace tavro::cli {

// Takes no input and depends on no state, so each call returns the same text.
std::string toolUsage()
{
    // Adjacent literals are joined into one at compile time; a command added to the tool needs its
    // line here and its own branch in commandUsage, or its help falls back to this summary.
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
           "  export FILE            write the texts of FILE as CSV or PO for translating\n"
           "  merge TRANSLATION --to FILE\n"
           "                         write the translated texts of a CSV or PO file into FILE\n"
           "  compare SOURCE FILE    list what the translation FILE lacks or keeps untranslated\n"
           "\n"
           "Run 'tavro-def <command> --help' for the details of a command. Put -- before\n"
           "a FILE whose name starts with -.\n";
}

// Matches the name by exact, case-sensitive comparison, testing the branches in order. The first
// match returns at once. An empty, misspelled or unknown name reaches the final return and gets
// the tool's usage instead of an error.
std::string commandUsage(std::string_view command)
{
    // The info text names the three kinds a file can be reported as; these words should stay in
    // step with what info prints.
    if (command == "info")
        return "Usage: tavro-def info FILE\n"
               "Prints the kind of FILE (text, carindex or carcyclopedia), its entry count,\n"
               "the record size (stride) of a car file and the file size in bytes.\n"
               "Exits with 1 when FILE cannot be read.\n";
    // check reports only the refused files, so a passing run prints nothing; the text says so that
    // scripts can rely on the exit code.
    if (command == "check")
        return "Usage: tavro-def check FILE...\n"
               "Exits with 0 when the editor would open every FILE. Otherwise prints one line\n"
               "per file that it would refuse, naming the file and the reason, and exits with 1.\n";
    // The dump text documents the JSON shape that import reads back. Both shapes, the mapping of
    // bytes to characters and the promise of an unchanged round trip should change together with
    // dump and import.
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
    // This branch alone is built with operator+, since std::to_string yields a std::string and the
    // literal before it converts in the concatenation. The printed byte count follows
    // MaxJsonBytes. The "12 GiB" and "2 GiB" wording around it is literal and stays as written
    // when the constant changes.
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
               "The JSON must be strict (RFC 8259); a fault is named with its line and column.\n"
               "Input of more than 12 GiB ("
               + std::to_string(MaxJsonBytes)
               + " bytes) is refused: a file the editor\n"
               "opens is smaller than 2 GiB and dump writes each of its bytes as at most six\n"
               "characters, so no dump comes near it. A larger JSON file is refused unread,\n"
               "endless standard input where it passes the limit.\n"
               "A refused document or a failed write exits with 1 and one line that says what\n"
               "is on disk: the file unchanged, nothing created, or where the new file is.\n";
    // The export text lists every option ExportRequest carries, the CSV and PO layout, the PO
    // placeholder msgid for an empty source and the bytes that cannot be written as PO. Any change
    // to export's output should be mirrored here.
    if (command == "export")
        return "Usage: tavro-def export FILE [--source SOURCE] [--format csv|po] [--separator ,|;]\n"
               "                          [--language CODE] [-o OUT]\n"
               "Writes one unit per ID of the text database FILE, in ascending ID order, for a\n"
               "spreadsheet (CSV) or a translation tool (PO).\n"
               "  without --source: the source of each unit is FILE's text and the target is\n"
               "                    empty (a template for a new language);\n"
               "  --source SOURCE:  the units are the IDs of SOURCE and FILE together, the source\n"
               "                    is SOURCE's text and the target FILE's text (empty where a\n"
               "                    file has none), so the empty targets are the work to do.\n"
               "  -o OUT            the file to write (replaced if it exists); without it, or with\n"
               "                    -o -, the translation goes to standard output.\n"
               "  --format csv|po   the format; without it, the extension of OUT decides (.csv,\n"
               "                    .po, or .pot for a PO template). Needed for standard output.\n"
               "  --separator ,|;   the CSV separator (default ,); spreadsheets with German or\n"
               "                    French settings expect ;.\n"
               "  --language CODE   the Language field of the PO header, such as de or fr.\n"
               "CSV: UTF-8 with a byte order mark, a header row ID,Source,Target, fields quoted\n"
               "when they hold the separator, a quote or a line break, CRLF line ends.\n"
               "PO: UTF-8; msgctxt is the ID, msgid the source, msgstr the target. A unit whose\n"
               "source is empty gets the msgid \"(no source text)\" and the comment\n"
               "\"#. The source has no text for this ID.\"; a unit whose target begins or ends\n"
               "with a line break where the source does not (or the other way round) is marked\n"
               "fuzzy, as gettext would refuse it. A text with a 0x00 or 0x04 byte cannot be\n"
               "written as PO. Each text byte is one Windows-1252 character, as in dump, so\n"
               "merging an export gives back the same bytes. FILE and SOURCE must be text\n"
               "databases. Exits with 1, writing nothing, when a file cannot be read.\n";
    // The merge text spells out how units are placed (replace the first entry with that ID,
    // otherwise insert before the first greater ID) and every reason for a refusal, with the
    // signed 32-bit ID range written out in full.
    if (command == "merge")
        return "Usage: tavro-def merge TRANSLATION --to FILE [--format csv|po] [--use-fuzzy]\n"
               "                          [--dry-run]\n"
               "Writes the targets of a CSV or PO translation into the text database FILE (a new\n"
               "one when FILE does not exist) and prints \"N changed, N added, N unchanged\".\n"
               "  A unit with an empty target changes nothing. A unit whose ID is in FILE\n"
               "  replaces the text of its (first) entry when it differs; any other ID is added\n"
               "  before the first entry with a greater ID. Every other entry stays byte for byte.\n"
               "  --format csv|po   the format; without it, the extension of TRANSLATION decides.\n"
               "  --use-fuzzy       take fuzzy PO entries too (they are left out otherwise);\n"
               "                    obsolete entries are always left out.\n"
               "  --dry-run         print the counts and write nothing.\n"
               "CSV: a byte order mark or none, LF or CRLF, the separator , or ; of the header\n"
               "row; the ID and Target columns (Source optional) are found by their header names\n"
               "in any order and letter case, other columns are ignored.\n"
               "Refused, with FILE untouched and the line named: a malformed file, a missing ID\n"
               "or Target column, an ID that is not a whole number from -2147483648 to\n"
               "2147483647, the same ID twice, a target with a character outside Windows-1252,\n"
               "more than 9999 entries afterwards. FILE is saved under a backup copy, and not at\n"
               "all when nothing changes. Exits with 1 when refused.\n";
    // The compare text defines its exit code: 0 only when nothing is reported, so a read failure
    // and a finding both give 1.
    if (command == "compare")
        return "Usage: tavro-def compare SOURCE FILE [--json]\n"
               "Compares the translated text database FILE with SOURCE, its source language, and\n"
               "prints one line per finding, then a summary line:\n"
               "  IDs of SOURCE missing from FILE, and IDs of FILE that SOURCE lacks;\n"
               "  texts that are the same in both and hold a letter (likely untranslated);\n"
               "  texts whose printf-style placeholders differ (%s, %d, %5.2f, %1$s ...;\n"
               "  %% is text), and texts with another number of line breaks.\n"
               "  --json   the same as one JSON object.\n"
               "Exits with 0 when there is nothing to report, 1 otherwise or when a file cannot\n"
               "be read.\n";
    // Any name not matched above, including a typo such as "Info", lands here.
    return toolUsage();
}

} // namespace tavro::cli

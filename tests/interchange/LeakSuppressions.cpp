// The leak checker of the sanitizer builds reads this list. gettext's PO parser keeps a few
// small strings of every file it reads (its comment lists) after po_file_free; those are
// not this program's leaks.
extern "C" const char *__lsan_default_suppressions()
{
    return "leak:libgettextpo\n";
}

/*
 * Builds the pieces of the tool's message lines on standard error. Each line about a file starts
 * through complain, and every file name or reason passes through printable, so raw bytes cannot
 * break the line. leftAlone looks at the target on disk itself, while leftAfter only reads what
 * the failed save recorded.
 */
#include "cli/Messages.h"

#include "cli/PrintableText.h"
#include "formats/PathStatus.h"

namespace tavro::cli {

std::ostream &complain(std::ostream &err, std::string_view file)
{
    return err << "tavro-def: " << printable(file) << ": ";
}

std::string leftAlone(const std::filesystem::path &target)
{
    const formats::PathStatus status = formats::lookAt(target);
    // When the target's state cannot be read, the outcome is unknown, so the least specific
    // wording is used.
    if (status.isError())
        return "nothing was changed";
    return status.isAbsent() ? "nothing was created" : "the file is unchanged";
}

std::string leftAfter(const formats::SaveError &error)
{
    switch (error.left()) {
    case formats::SaveError::Left::OldFile:
        return "the file is unchanged";
    case formats::SaveError::Left::NoFile:
        return "nothing was created";
    case formats::SaveError::Left::Unchanged:
        return "nothing was changed";
    case formats::SaveError::Left::NewFileAside:
        // Leaves the switch so that the message can name the path where the complete new file was
        // kept.
        break;
    }
    const std::u8string aside = error.aside().u8string();
    return "the old file is gone; the new file is complete at "
           + printable(std::string(aside.begin(), aside.end()));
}

void warnLeftBehind(std::ostream &err, std::string_view file, const formats::SaveReport &report)
{
    for (const formats::LeftBehind &left : report.leftBehind) {
        const std::u8string name = left.path.u8string();
        complain(err, file) << "warning: saved, but the backup copy "
                            << printable(std::string(name.begin(), name.end())) << " could not be removed ("
                            << printable(left.reason) << "); remove it by hand\n";
    }
}

bool flushed(std::ostream &out, std::ostream &err)
{
    // Flushing makes any write failure still held in the buffer show up in the stream's state
    // before it is checked.
    out.flush();
    if (out)
        return true;
    err << "tavro-def: cannot write to standard output\n";
    return false;
}

} // namespace tavro::cli

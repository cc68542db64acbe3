#include "cli/Messages.h"

#include "cli/PrintableText.h"

namespace tavro::cli {

std::ostream &complain(std::ostream &err, std::string_view file)
{
    return err << "tavro-def: " << printable(file) << ": ";
}

std::string leftAlone(const std::filesystem::path &target)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(target, ec)) ? "the file is unchanged"
                                                                                : "nothing was created";
}

std::string leftAfter(const formats::SaveError &error)
{
    switch (error.left()) {
    case formats::SaveError::Left::OldFile:
        return "the file is unchanged";
    case formats::SaveError::Left::NoFile:
        return "nothing was created";
    case formats::SaveError::Left::NewFileAside:
        break;
    }
    const std::u8string aside = error.aside().u8string();
    return "the old file is gone; the new file is complete at "
           + printable(std::string(aside.begin(), aside.end()));
}

bool flushed(std::ostream &out, std::ostream &err)
{
    out.flush();
    if (out)
        return true;
    err << "tavro-def: cannot write to standard output\n";
    return false;
}

} // namespace tavro::cli

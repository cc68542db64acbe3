#include "cli/Messages.h"

namespace tavro::cli {

std::ostream &complain(std::ostream &err, const QString &file)
{
    return err << "tavro-def: " << file.toStdString() << ": ";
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

#include "cli/Paths.h"

#include <QFile>

namespace tavro::cli {

std::filesystem::path toPath(const QString &argument)
{
#ifdef _WIN32
    // Windows paths are UTF-16; the narrow form would go through the ANSI code page.
    return std::filesystem::path(argument.toStdWString());
#else
    // POSIX paths are bytes; encodeName gives back the bytes the argument came from.
    return std::filesystem::path(QFile::encodeName(argument).toStdString());
#endif
}

} // namespace tavro::cli

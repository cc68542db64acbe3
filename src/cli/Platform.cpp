#include "cli/Platform.h"

#include <QFile>

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#endif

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

void useBinaryStandardStreams()
{
#ifdef _WIN32
    // Text mode would turn "\n" into "\r\n" and stop reading at a 0x1A byte.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
}

} // namespace tavro::cli

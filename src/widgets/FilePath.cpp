#include "widgets/FilePath.h"

#include <QFile>

namespace tavro::widgets {

std::filesystem::path toFilePath(const QString &path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    // File names are byte strings here; take the encoding Qt itself uses for them.
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace tavro::widgets

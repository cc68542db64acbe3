#include "widgets/FilePath.h"

#include "formats/PathStatus.h"

#include <QFile>
#include <QStringList>

#include <system_error>

namespace tavro::widgets {

namespace {

#ifndef _WIN32
// The one entry of folder whose name Qt shows as shown; an empty path when there is none or
// more than one (two names may differ only in bytes that both show as U+FFFD).
std::filesystem::path entryShownAs(const std::filesystem::path &folder, const QString &shown)
{
    std::filesystem::path found;
    std::error_code ec;
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    std::filesystem::directory_iterator it(where, ec);
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().native();
        if (QFile::decodeName(QByteArray::fromStdString(name)) != shown)
            continue;
        if (!found.empty())
            return {};
        found = name;
    }
    return found;
}
#endif

} // namespace

std::filesystem::path toFilePath(const QString &path)
{
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    // File names are bytes here, and Qt shows a byte that is not UTF-8 as U+FFFD, which
    // encodes to other bytes. Such a path is taken as it is only when that name exists;
    // otherwise each part holding U+FFFD is looked up among its folder's entries, by the
    // name Qt shows for them, so the file the dialog listed is the file that is used.
    const std::filesystem::path direct(QFile::encodeName(path).toStdString());
    // Anything at the name, or a name that cannot be looked at, is taken as it is.
    if (!path.contains(QChar::ReplacementCharacter) || !formats::lookAt(direct).isAbsent())
        return direct;

    std::filesystem::path resolved;
    if (path.startsWith(u'/'))
        resolved = "/";
    for (const QString &part : path.split(u'/', Qt::SkipEmptyParts)) {
        std::filesystem::path name;
        if (part.contains(QChar::ReplacementCharacter))
            name = entryShownAs(resolved, part);
        if (name.empty())
            name = QFile::encodeName(part).toStdString();
        resolved /= name;
    }
    return resolved;
#endif
}

QString shownPath(const std::filesystem::path &path)
{
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

} // namespace tavro::widgets

/*
 * Builds the messages of the I/O and save errors, with the path appended to the reason.
 */
#include "formats/Errors.h"

namespace tavro::formats {

namespace {

std::string describe(const std::string &reason, const std::filesystem::path &path)
{
    // Without a path the message is the reason alone. Otherwise it is the reason, a colon and the
    // path, taken as UTF-8 bytes so non-ASCII names keep one form on every platform.
    if (path.empty())
        return reason;
    const std::u8string utf8 = path.u8string();
    return reason + ": " + std::string(utf8.begin(), utf8.end());
}

} // namespace

IoError::IoError(const std::string &reason, const std::filesystem::path &path)
    : DefinitionError(describe(reason, path)), m_reason(reason), m_path(path)
{
}

SaveError::SaveError(const std::string &reason, const std::filesystem::path &path, Left left,
                     const std::filesystem::path &aside)
    : IoError(reason, path), m_left(left), m_aside(aside)
{
}

// The note is appended right after the fixed sentence, so it must bring its own separator.
FileChangedError::FileChangedError(const std::filesystem::path &path, const std::string &note)
    : SaveError("The file changed on disk while this program worked on it" + note, path, Left::Unchanged)
{
}

} // namespace tavro::formats

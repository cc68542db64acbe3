#include "interchange/FileBytes.h"

#include "interchange/TranslationError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tavro::interchange {

std::string readFileBytes(const std::filesystem::path &path)
{
    errno = 0;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw TranslationError("cannot be read: "
                               + std::string(errno ? std::strerror(errno) : "cannot be opened"));
    std::string bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad())
        throw TranslationError("cannot be read");
    return bytes;
}

} // namespace tavro::interchange

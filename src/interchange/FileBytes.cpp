#include "interchange/FileBytes.h"

#include "interchange/TranslationError.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <algorithm>

namespace tavro::interchange {

std::string readFileBytes(const std::filesystem::path &path)
{
    errno = 0;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw TranslationError("cannot be read: "
                               + std::string(errno ? std::strerror(errno) : "cannot be opened"));
    // One block of the file's size (and one more read to meet the end); a pipe or a file that
    // grows is read on in larger blocks.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::string bytes;
    std::size_t got = 0;
    for (std::size_t block = ec ? std::size_t(1) << 16 : static_cast<std::size_t>(size) + 1;;
         block = std::max<std::size_t>(block, std::size_t(1) << 16) * 2) {
        bytes.resize(got + block);
        stream.read(bytes.data() + got, static_cast<std::streamsize>(block));
        got += static_cast<std::size_t>(stream.gcount());
        if (!stream)
            break;
    }
    if (stream.bad())
        throw TranslationError("cannot be read");
    bytes.resize(got);
    return bytes;
}

} // namespace tavro::interchange

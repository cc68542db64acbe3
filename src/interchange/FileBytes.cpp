#include "interchange/FileBytes.h"

#include "interchange/TranslationError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

namespace tavro::interchange {

FileBytes readFileBytes(const std::filesystem::path &path)
{
    errno = 0;
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw TranslationError("cannot be read: "
                               + std::string(errno ? std::strerror(errno) : "cannot be opened"));
    // One block of the file's size (and one more read to meet the end), not zeroed first; a
    // pipe or a file that grows is read on in larger blocks.
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::size_t capacity = ec ? std::size_t(1) << 16 : static_cast<std::size_t>(size) + 1;
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t got = 0;
    for (;;) {
        stream.read(bytes.get() + got, static_cast<std::streamsize>(capacity - got));
        got += static_cast<std::size_t>(stream.gcount());
        if (!stream)
            break;
        const std::size_t larger = std::max<std::size_t>(capacity, std::size_t(1) << 16) * 2;
        auto grown = std::make_unique_for_overwrite<char[]>(larger);
        std::memcpy(grown.get(), bytes.get(), got);
        bytes = std::move(grown);
        capacity = larger;
    }
    if (stream.bad())
        throw TranslationError("cannot be read");
    return FileBytes(std::move(bytes), got);
}

} // namespace tavro::interchange

#include "interchange/FileBytes.h"

#include "interchange/FileEncoding.h"
#include "interchange/TranslationError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace tavro::interchange {

namespace {

struct FileClose
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};

std::FILE *openForReading(const std::filesystem::path &path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

std::string systemReason(int error, const char *otherwise)
{
    return error ? std::string(std::strerror(error)) : std::string(otherwise);
}

[[noreturn]] void refuseSize(std::uint64_t limit)
{
    throw TranslationError("the file holds more than " + std::to_string(limit)
                           + " bytes, more than a translation of any text database can");
}

} // namespace

FileBytes readFileBytes(const std::filesystem::path &path, std::uint64_t limit)
{
    limit = std::min<std::uint64_t>(limit, std::numeric_limits<std::size_t>::max() - 1);
    errno = 0;
    const std::unique_ptr<std::FILE, FileClose> file(openForReading(path));
    if (!file)
        throw TranslationError("cannot be read: " + systemReason(errno, "cannot be opened"));
    // A regular file is read in one block of its size (and one more read to meet the end);
    // a pipe or a file that grows is read on in larger blocks, never beyond the limit.
    std::error_code ec;
    std::size_t capacity = std::size_t(1) << 16;
    if (std::filesystem::is_regular_file(path, ec)) {
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > limit)
            refuseSize(limit);
        if (!ec)
            capacity = static_cast<std::size_t>(size) + 1;
    }
    capacity = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, limit + 1));
    auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
    std::size_t got = 0;
    bool startChecked = false;
    for (;;) {
        errno = 0;
        got += std::fread(bytes.get() + got, 1, capacity - got, file.get());
        if (std::ferror(file.get()))
            throw TranslationError("cannot be read: " + systemReason(errno, "a read failed"));
        const bool ended = std::feof(file.get()) != 0;
        // The first bytes tell a file in another encoding, or one of zeros, at once.
        if (!startChecked && (got >= 4 || ended)) {
            checkUtf8Start(std::string_view(bytes.get(), got));
            startChecked = true;
        }
        if (got > limit)
            refuseSize(limit);
        if (ended)
            break;
        if (got < capacity)
            continue;
        const std::uint64_t larger = std::min<std::uint64_t>(std::uint64_t(capacity) * 2, limit + 1);
        auto grown = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(larger));
        std::memcpy(grown.get(), bytes.get(), got);
        bytes = std::move(grown);
        capacity = static_cast<std::size_t>(larger);
    }
    return FileBytes(std::move(bytes), got);
}

} // namespace tavro::interchange

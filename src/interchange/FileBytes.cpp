#include "interchange/FileBytes.h"

#include "interchange/FileEncoding.h"
#include "interchange/TranslationError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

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

// The size of the open file when it is a regular one.
std::optional<std::uint64_t> regularFileSize(std::FILE *file)
{
#ifdef _WIN32
    struct _stat64 info;
    if (_fstat64(_fileno(file), &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG)
        return std::nullopt;
#else
    struct stat info;
    if (::fstat(::fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
#endif
    return static_cast<std::uint64_t>(info.st_size);
}

// A failed open or read, with the system's reason when it gave one.
TranslationError failure(int error, TranslationFault otherwise)
{
    return error ? TranslationError(TranslationFault::Unreadable, {std::strerror(error)})
                 : TranslationError(otherwise, {});
}

[[noreturn]] void refuseSize(std::uint64_t limit)
{
    throw TranslationError(TranslationFault::TooLarge, {std::to_string(limit)});
}

} // namespace

FileBytes readFileBytes(const std::filesystem::path &path, std::uint64_t limit)
{
    limit = std::min<std::uint64_t>(limit, std::numeric_limits<std::size_t>::max() - 1);
    errno = 0;
    const std::unique_ptr<std::FILE, FileClose> file(openForReading(path));
    if (!file)
        throw failure(errno, TranslationFault::CannotOpen);
    // A regular file is read in one block of its size (and one more read to meet the end).
    // A pipe, or a file that grows, is read on in blocks of growing size that are joined at
    // its end, so that at most one block more than the content is held at any time.
    std::size_t capacity = std::size_t(1) << 16;
    if (const std::optional<std::uint64_t> size = regularFileSize(file.get())) {
        if (*size > limit)
            refuseSize(limit);
        capacity = static_cast<std::size_t>(*size) + 1;
    }
    std::vector<FileBytes> blocks;
    std::uint64_t total = 0;
    bool startChecked = false;
    for (;;) {
        capacity = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, limit + 1 - total));
        auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
        errno = 0;
        const std::size_t got = std::fread(bytes.get(), 1, capacity, file.get());
        if (std::ferror(file.get()))
            throw failure(errno, TranslationFault::ReadFailed);
        blocks.emplace_back(std::move(bytes), got);
        total += got;
        const bool ended = std::feof(file.get()) != 0;
        // The first bytes tell a file in another encoding, or one of zeros, at once.
        if (!startChecked && (got >= 4 || ended)) {
            checkUtf8Start(blocks.front().view());
            startChecked = true;
        }
        if (total > limit)
            refuseSize(limit);
        if (ended)
            break;
        capacity = std::min<std::size_t>(std::max<std::size_t>(capacity, std::size_t(1) << 16) * 2,
                                         std::size_t(1) << 26);
    }
    if (blocks.size() == 1)
        return std::move(blocks.front());
    auto whole = std::make_unique_for_overwrite<char[]>(static_cast<std::size_t>(total));
    std::size_t at = 0;
    for (FileBytes &block : blocks) {
        const std::string_view piece = block.view();
        if (!piece.empty())
            std::memcpy(whole.get() + at, piece.data(), piece.size());
        at += piece.size();
        block = FileBytes(nullptr, 0);
    }
    return FileBytes(std::move(whole), at);
}

} // namespace tavro::interchange

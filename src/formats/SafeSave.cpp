#include "formats/SafeSave.h"

#include "formats/FileHandle.h"

#include <cstdint>
#include <system_error>
#include <type_traits>

namespace tavro::formats {

namespace fs = std::filesystem;

namespace {

using NativeString = fs::path::string_type;
using NativeChar = NativeString::value_type;

constexpr std::size_t ReplacedCharacters = 3;

// True for a code unit that continues a character (UTF-8 on POSIX, UTF-16 on Windows).
bool continuesCharacter(NativeChar unit)
{
    const auto value = static_cast<std::uint32_t>(static_cast<std::make_unsigned_t<NativeChar>>(unit));
    if constexpr (sizeof(NativeChar) == 1)
        return (value & 0xC0) == 0x80;
    else
        return value >= 0xDC00 && value <= 0xDFFF;
}

// Where the last `count` characters of the text begin, or npos when it holds fewer.
std::size_t lastCharactersStart(const NativeString &text, std::size_t count)
{
    std::size_t pos = text.size();
    for (std::size_t found = 0; found < count; ++found) {
        if (pos == 0)
            return NativeString::npos;
        --pos;
        while (pos > 0 && continuesCharacter(text[pos]))
            --pos;
    }
    return pos;
}

bool endsWithMte(const NativeString &name)
{
    if (name.size() < ReplacedCharacters)
        return false;
    const NativeChar *tail = name.data() + name.size() - ReplacedCharacters;
    const char expected[] = "mte";
    for (std::size_t i = 0; i < ReplacedCharacters; ++i) {
        NativeChar unit = tail[i];
        if (unit >= 'A' && unit <= 'Z')
            unit = static_cast<NativeChar>(unit - 'A' + 'a');
        if (unit != static_cast<NativeChar>(expected[i]))
            return false;
    }
    return true;
}

// Copies the file to its backup and flushes the copy to disk; false when no copy was made.
bool makeBackup(const fs::path &path, const fs::path &backup)
{
    std::error_code error;
    if (fs::exists(backup, error))
        setNormalAttributes(backup);
    fs::copy_file(path, backup, fs::copy_options::overwrite_existing, error);
    if (error)
        return false;
    try {
        FileHandle copy(backup, FileHandle::Mode::ReadWrite);
        copy.syncToDisk();
        copy.close();
    } catch (const std::exception &) {
        // The copy is complete even when the flush failed; it still serves a restore.
    }
    return true;
}

} // namespace

fs::path backupPath(const fs::path &path)
{
    const NativeString &full = path.native();
    const NativeString name = path.filename().native();
    // The plain rule would name the file itself, or reach into its folder's name.
    if (lastCharactersStart(name, ReplacedCharacters) == NativeString::npos || endsWithMte(name)) {
        NativeString appended = full;
        for (char c : std::string_view(".mte"))
            appended += static_cast<NativeChar>(c);
        return fs::path(appended);
    }
    NativeString replaced = full.substr(0, lastCharactersStart(full, ReplacedCharacters));
    for (char c : std::string_view("mte"))
        replaced += static_cast<NativeChar>(c);
    return fs::path(replaced);
}

void protectedSave(const fs::path &path, const std::function<void(const fs::path &)> &writer,
                   bool *unchanged)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // When the file's state cannot be told, it is treated as existing so it is never removed.
    const bool existed = error ? error != std::errc::no_such_file_or_directory : fs::exists(status);

    if (!existed) {
        try {
            writer(path);
        } catch (...) {
            fs::remove(path, error); // false without an error when there was nothing to remove
            if (unchanged)
                *unchanged = !error;
            throw;
        }
        return;
    }

    setNormalAttributes(path);
    const fs::path backup = backupPath(path);
    const bool backedUp = makeBackup(path, backup);
    try {
        writer(path);
    } catch (...) {
        bool keepBackup = false;
        if (backedUp) {
            setNormalAttributes(path);
            fs::copy_file(backup, path, fs::copy_options::overwrite_existing, error);
            // A backup that could not be copied back is the only good copy left: keep it.
            keepBackup = static_cast<bool>(error);
        }
        if (unchanged)
            *unchanged = backedUp && !keepBackup;
        if (!keepBackup)
            fs::remove(backup, error);
        throw;
    }
    fs::remove(backup, error);
}

} // namespace tavro::formats

#include "cli/Platform.h"

#include "formats/Cp1252.h"

#ifdef _WIN32
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>
#else
#include <dlfcn.h>
#endif

namespace tavro::cli {

#ifdef _WIN32
namespace {

// UTF-16 to UTF-8 that keeps a lone surrogate as its three-byte form, so that any
// Windows file name comes back unchanged through toPath.
std::string fromWide(std::wstring_view wide)
{
    std::string out;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = static_cast<char16_t>(wide[i]);
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
            const char32_t low = static_cast<char16_t>(wide[i + 1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        formats::appendUtf8(out, c);
    }
    return out;
}

// The reverse of fromWide; a byte that starts no sequence passes as its own code unit.
std::wstring toWide(std::string_view bytes)
{
    std::wstring out;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = lead < 0x80                ? 1
                                   : (lead & 0xE0) == 0xC0 ? 2
                                   : (lead & 0xF0) == 0xE0 ? 3
                                   : (lead & 0xF8) == 0xF0 ? 4
                                                           : 0;
        if (length == 0 || i + length > bytes.size()) {
            out += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            c = (c << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
        if (c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (c >> 10));
            out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
        i += length;
    }
    return out;
}

} // namespace
#endif

std::vector<std::string> commandLineArguments(int argc, char **argv)
{
    std::vector<std::string> arguments;
#ifdef _WIN32
    // The narrow argv went through the ANSI code page; take the wide command line instead.
    (void)argc;
    (void)argv;
    int count = 0;
    if (wchar_t **wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments.push_back(fromWide(wide[i]));
        LocalFree(wide);
    }
#else
    // POSIX arguments are bytes and are kept as such: a name need not be valid UTF-8.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
#endif
    return arguments;
}

std::filesystem::path toPath(std::string_view argument)
{
#ifdef _WIN32
    return std::filesystem::path(toWide(argument));
#else
    return std::filesystem::path(std::string(argument));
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

void *libraryFunction(const char *library, const char *function)
{
#ifdef _WIN32
    HMODULE module = LoadLibraryA(library);
    return module ? reinterpret_cast<void *>(GetProcAddress(module, function)) : nullptr;
#else
    void *handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    return handle ? dlsym(handle, function) : nullptr;
#endif
}

} // namespace tavro::cli

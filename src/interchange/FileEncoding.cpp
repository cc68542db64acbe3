#include "interchange/FileEncoding.h"

#include "interchange/TranslationError.h"

#include <string>

namespace tavro::interchange {

namespace {

[[noreturn]] void refuse(const std::string &encoding)
{
    throw TranslationError("the file is in " + encoding + ", not UTF-8; save it as UTF-8");
}

} // namespace

void checkUtf8Start(std::string_view start)
{
    // The longer marks first: the UTF-32 little-endian mark begins with the UTF-16 one.
    if (start.starts_with(std::string_view("\xFF\xFE\0\0", 4)))
        refuse("UTF-32 (little-endian, with a byte order mark)");
    if (start.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        refuse("UTF-32 (big-endian, with a byte order mark)");
    if (start.starts_with("\xFF\xFE"))
        refuse("UTF-16 (little-endian, with a byte order mark)");
    if (start.starts_with("\xFE\xFF"))
        refuse("UTF-16 (big-endian, with a byte order mark)");
    if (start.empty())
        return;
    // Without a mark, a first letter of ASCII shows as one byte beside one or three zeros.
    const auto zero = [start](std::size_t i) { return i < start.size() && start[i] == '\0'; };
    const bool fourBytes = start.size() >= 4;
    if (fourBytes && !zero(0) && zero(1) && zero(2) && zero(3))
        refuse("UTF-32 (little-endian)");
    if (fourBytes && zero(0) && zero(1) && zero(2) && !zero(3))
        refuse("UTF-32 (big-endian)");
    if (start.size() >= 2 && !zero(0) && zero(1))
        refuse("UTF-16 (little-endian)");
    if (start.size() >= 2 && zero(0) && !zero(1))
        refuse("UTF-16 (big-endian)");
    if (zero(0))
        throw TranslationError("the file begins with a zero byte, which no text in UTF-8 does; "
                               "it is not a text file");
}

} // namespace tavro::interchange

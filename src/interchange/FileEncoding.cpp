#include "interchange/FileEncoding.h"

#include "interchange/TranslationError.h"

#include <string>

namespace tavro::interchange {

namespace {

// encoding is UTF-16 or UTF-32; the byte order "little" or "big".
[[noreturn]] void refuse(const char *encoding, const char *order, bool withMark)
{
    throw TranslationError(TranslationFault::OtherEncoding, {encoding, order, withMark ? "mark" : ""});
}

} // namespace

void checkUtf8Start(std::string_view start)
{
    // The longer marks first: the UTF-32 little-endian mark begins with the UTF-16 one.
    if (start.starts_with(std::string_view("\xFF\xFE\0\0", 4)))
        refuse("UTF-32", "little", true);
    if (start.starts_with(std::string_view("\0\0\xFE\xFF", 4)))
        refuse("UTF-32", "big", true);
    if (start.starts_with("\xFF\xFE"))
        refuse("UTF-16", "little", true);
    if (start.starts_with("\xFE\xFF"))
        refuse("UTF-16", "big", true);
    if (start.empty())
        return;
    // Without a mark, a first letter of ASCII shows as one byte beside one or three zeros.
    const auto zero = [start](std::size_t i) { return i < start.size() && start[i] == '\0'; };
    const bool fourBytes = start.size() >= 4;
    if (fourBytes && !zero(0) && zero(1) && zero(2) && zero(3))
        refuse("UTF-32", "little", false);
    if (fourBytes && zero(0) && zero(1) && zero(2) && !zero(3))
        refuse("UTF-32", "big", false);
    if (start.size() >= 2 && !zero(0) && zero(1))
        refuse("UTF-16", "little", false);
    if (start.size() >= 2 && zero(0) && !zero(1))
        refuse("UTF-16", "big", false);
    if (zero(0))
        throw TranslationError(TranslationFault::ZeroStart, {});
}

} // namespace tavro::interchange

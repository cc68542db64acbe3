#pragma once

#include "interchange/ByteClass.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace tavro::interchange {

/// The bytes written for each byte of a text: its Windows-1252 character in UTF-8, or for
/// some ASCII bytes an escape (such as a doubled quote) of up to three bytes.
class ByteForms
{
public:
    /// The UTF-8 forms, with the given ASCII bytes written as the forms given for them.
    explicit ByteForms(std::initializer_list<std::pair<char, std::string_view>> escapes);

    /// The UTF-8 form of every byte, with no escapes.
    static const ByteForms &utf8();

    /// The most bytes one byte becomes.
    static constexpr std::size_t MaxForm = 3;

    /// The room write needs for the forms of n bytes.
    static constexpr std::size_t room(std::size_t n) { return n * MaxForm + 16; }

    /// Writes the forms of text at to, which has room(text.size()) bytes, and returns the end
    /// of what it wrote. Changed must hold every byte whose form is not itself; runs of other
    /// bytes are copied many at a time. When seen is given, it is set when text holds a byte
    /// of Watched (and left as it is otherwise).
    template <class Changed, class Watched = ByteClass<false, false>>
    char *write(char *to, std::string_view text, bool *seen = nullptr) const
    {
#ifdef TAVRO_BYTE_BLOCKS_AVX2
        if (text.size() >= 32 && wideBlocks())
            return writeWide<Changed, Watched>(to, text, seen);
#endif
        return writeFrom<Changed, Watched>(to, text.data(), text.data() + text.size(), false, seen);
    }

private:
#ifdef TAVRO_BYTE_BLOCKS_AVX2
    template <class Changed, class Watched>
    TAVRO_AVX2 char *writeWide(char *to, std::string_view text, bool *seen) const
    {
        const char *from = text.data();
        const char *const end = from + text.size();
        bool watched = false;
        while (end - from >= 32) {
            const __m256i block = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(from));
            _mm256_storeu_si256(reinterpret_cast<__m256i *>(to), block);
            if constexpr (!Watched::empty) {
                if (!watched)
                    watched = Watched::inBlock(block) != 0;
            }
            const std::uint32_t mask = Changed::inBlock(block);
            if (mask == 0) {
                from += 32;
                to += 32;
                continue;
            }
            const auto same = static_cast<std::size_t>(std::countr_zero(mask));
            from += same;
            to = put(to + same, *from++);
        }
        return writeFrom<Changed, Watched>(to, from, end, watched, seen);
    }
#endif

    // Writes the forms of the bytes from from to end; watched tells whether a byte of Watched
    // was met before.
    template <class Changed, class Watched>
    char *writeFrom(char *to, const char *from, const char *const end, bool watched, bool *seen) const
    {
#ifdef TAVRO_BYTE_BLOCKS_SSE2
        // Sixteen bytes are copied as they are; from the first that changes, its form follows
        // and the copy goes on after it.
        while (end - from >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
            _mm_storeu_si128(reinterpret_cast<__m128i *>(to), block);
            if constexpr (!Watched::empty) {
                if (!watched)
                    watched = Watched::inBlock(block) != 0;
            }
            const unsigned mask = Changed::inBlock(block);
            if (mask == 0) {
                from += 16;
                to += 16;
                continue;
            }
            const auto same = static_cast<std::size_t>(std::countr_zero(mask));
            from += same;
            to = put(to + same, *from++);
        }
#endif
        // Eight bytes at a time likewise; the last eight to fifteen as two words that overlap.
        while (end - from >= 8) {
            const auto left = static_cast<std::size_t>(end - from);
            const std::uint64_t first = load64(from);
            const std::uint64_t last = load64(end - 8);
            if constexpr (!Watched::empty)
                watched |= Watched::inWord(first) || (left < 16 && Watched::inWord(last));
            if (Changed::inWord(first)) {
                for (const char *stop = from + 8; from != stop; ++from)
                    to = put(to, *from);
                continue;
            }
            if (left >= 16) {
                std::memcpy(to, &first, 8);
                from += 8;
                to += 8;
                continue;
            }
            if (Changed::inWord(last)) {
                std::memcpy(to, &first, 8);
                from += 8;
                to += 8;
                break;
            }
            std::memcpy(to, &first, 8);
            std::memcpy(to + left - 8, &last, 8);
            to += left;
            from = end;
        }
        // The last one to seven bytes as one word (padded with a letter, which no class holds)
        // when none of them changes, else byte by byte.
        if (from != end) {
            const auto left = static_cast<std::size_t>(end - from);
            std::uint64_t word = 0x6161616161616161u;
            std::uint32_t low = 0;
            std::uint32_t high = 0;
            if (left >= 4) {
                std::memcpy(&low, from, 4);
                std::memcpy(&high, end - 4, 4);
                word = low | (std::uint64_t{high} << 32);
            } else {
                word = (word << 24) | static_cast<unsigned char>(from[0])
                       | (std::uint64_t{static_cast<unsigned char>(from[left / 2])} << 8)
                       | (std::uint64_t{static_cast<unsigned char>(end[-1])} << 16);
            }
            if constexpr (!Watched::empty)
                watched |= Watched::inWord(word);
            if (!Changed::inWord(word)) {
                if (left >= 4) {
                    std::memcpy(to, &low, 4);
                    std::memcpy(to + left - 4, &high, 4);
                } else {
                    to[0] = from[0];
                    to[left / 2] = from[left / 2];
                    to[left - 1] = end[-1];
                }
                to += left;
                from = end;
            }
        }
        for (; from != end; ++from)
            to = put(to, *from);
        if (seen && watched)
            *seen = true;
        return to;
    }

    static std::uint64_t load64(const char *p)
    {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        return word;
    }

    char *put(char *to, char byte) const
    {
        const Form &form = m_forms[static_cast<unsigned char>(byte)];
        std::memcpy(to, form.bytes, 4);
        return to + form.size;
    }

    struct Form
    {
        char bytes[4];
        unsigned char size;
    };
    std::array<Form, 256> m_forms{};
};

} // namespace tavro::interchange

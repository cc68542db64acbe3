#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define TAVRO_BYTE_BLOCKS_SSE2 1
#endif
// Thirty-two bytes at a time where the processor has AVX2, chosen when the program runs.
#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#define TAVRO_BYTE_BLOCKS_AVX2 1
#define TAVRO_AVX2 __attribute__((target("avx2")))
#endif

namespace tavro::interchange {

/// A class of byte values fixed at compile time, tested a byte, eight bytes or sixteen bytes
/// at a time: every byte from 0x80 (High), every byte below 0x20 (Controls), and the single
/// bytes Bytes.
template <bool High, bool Controls, char... Bytes>
struct ByteClass
{
    static constexpr bool empty = !High && !Controls && sizeof...(Bytes) == 0;

    static bool contains(char c)
    {
        const auto b = static_cast<unsigned char>(c);
        return (High && b >= 0x80) || (Controls && b < 0x20) || ((c == Bytes) || ...);
    }

    /// Whether one of the eight bytes of word is in the class.
    static bool inWord(std::uint64_t word)
    {
        constexpr std::uint64_t Ones = 0x0101010101010101u;
        constexpr std::uint64_t Highs = Ones << 7;
        const auto zeroIn = [](std::uint64_t w) { return ((w - Ones) & ~w & Highs) != 0; };
        return (High && (word & Highs)) || (Controls && zeroIn(word & (Ones * 0xE0)))
               || (zeroIn(word ^ (Ones * static_cast<unsigned char>(Bytes))) || ...);
    }

#ifdef TAVRO_BYTE_BLOCKS_SSE2
    /// Bit i is set where byte i of the block is in the class.
    static unsigned inBlock(__m128i block)
    {
        unsigned mask = 0;
        if constexpr (High)
            mask |= static_cast<unsigned>(_mm_movemask_epi8(block));
        if constexpr (Controls) {
            // The signed compare counts the bytes from 0x80 as below 0x20 too.
            unsigned below = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(block, _mm_set1_epi8(0x20))));
            if constexpr (!High)
                below &= ~static_cast<unsigned>(_mm_movemask_epi8(block));
            mask |= below;
        }
        ((mask |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8(Bytes))))), ...);
        return mask;
    }
#endif
#ifdef TAVRO_BYTE_BLOCKS_AVX2
    /// The same for a block of thirty-two bytes.
    TAVRO_AVX2 static std::uint32_t inBlock(__m256i block)
    {
        std::uint32_t mask = 0;
        if constexpr (High)
            mask |= static_cast<std::uint32_t>(_mm256_movemask_epi8(block));
        if constexpr (Controls) {
            std::uint32_t below = static_cast<std::uint32_t>(
                _mm256_movemask_epi8(_mm256_cmpgt_epi8(_mm256_set1_epi8(0x20), block)));
            if constexpr (!High)
                below &= ~static_cast<std::uint32_t>(_mm256_movemask_epi8(block));
            mask |= below;
        }
        ((mask |= static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(block, _mm256_set1_epi8(Bytes))))), ...);
        return mask;
    }
#endif
};

/// Whether the processor running the program has AVX2 (and the build can use it).
bool wideBlocks();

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

/// The bytes from 0x80, which UTF-8 writes as two or three bytes.
using HighBytes = ByteClass<true, false>;

/// The index of the first byte of text in the class; text.size() when none is.
template <class Class>
std::size_t findFirst(std::string_view text)
{
    std::size_t i = 0;
#ifdef TAVRO_BYTE_BLOCKS_SSE2
    for (; text.size() - i >= 16; i += 16) {
        if (const unsigned mask = Class::inBlock(_mm_loadu_si128(reinterpret_cast<const __m128i *>(text.data() + i))))
            return i + static_cast<std::size_t>(std::countr_zero(mask));
    }
#endif
    for (; text.size() - i >= 8; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (Class::inWord(word))
            break;
    }
    while (i < text.size() && !Class::contains(text[i]))
        ++i;
    return i;
}

/// Whether text holds a byte of the class.
template <class Class>
bool holdsAny(std::string_view text)
{
    return findFirst<Class>(text) != text.size();
}

} // namespace tavro::interchange

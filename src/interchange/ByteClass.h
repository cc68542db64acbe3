#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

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

/// A class of byte values fixed at compile time, tested a byte, or eight, sixteen or 32 bytes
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

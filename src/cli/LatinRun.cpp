#include "cli/LatinRun.h"

#include <array>
#include <cstdint>

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#define TAVRO_WIDE_LATIN_RUN 1
#endif

namespace tavro::cli {

namespace {

enum ByteClass : std::uint8_t {
    Plain = 0,        // printable ASCII but the backslash
    Lead = 1,         // C2 or C3: with the continuation after it, U+0080 to U+00FF
    Continuation = 2, // 80 to BF
    Ends = 4,         // ends a run
};

constexpr std::array<std::uint8_t, 256> byteClasses()
{
    std::array<std::uint8_t, 256> classes{};
    for (unsigned b = 0; b < 256; ++b) {
        if (b < 0x20 || b == '\\')
            classes[b] = Ends;
        else if (b < 0x80)
            classes[b] = Plain;
        else if (b < 0xC0)
            classes[b] = Continuation;
        else if (b == 0xC2 || b == 0xC3)
            classes[b] = Lead;
        else
            classes[b] = Ends;
    }
    return classes;
}

constexpr std::array<std::uint8_t, 256> ByteClasses = byteClasses();

#ifdef TAVRO_WIDE_LATIN_RUN

// Which backslashes of a block start an escape, and which bytes are escaped, when no escape
// from before the block reaches into it (the carry-less form of the usual odd-run count).
void findEscapes(std::uint64_t backslash, std::uint64_t &starts, std::uint64_t &escaped)
{
    constexpr std::uint64_t Even = 0x5555555555555555ULL;
    const std::uint64_t follows = backslash << 1;
    const std::uint64_t oddStarts = backslash & ~Even & ~follows;
    const std::uint64_t sequences = oddStarts + backslash;
    escaped = (Even ^ (sequences << 1)) & follows;
    starts = backslash & ~escaped;
}

// 64 bytes at a time: the run's lanes are found by comparisons, the characters made in
// every lane, and the lanes that hold a continuation or a backslash that escapes squeezed out.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt")))
void convertWide(LatinRun &run, const unsigned char *end)
{
    const unsigned char *at = run.at;
    unsigned char *out = run.out;
    bool fault = run.fault;
    const __m512i low2 = _mm512_set1_epi8(0x03);
    const __m512i low6 = _mm512_set1_epi8(0x3F);
    const __m512i top2 = _mm512_set1_epi8(static_cast<char>(0xC0));
    const __m512i notLowBit = _mm512_set1_epi8(static_cast<char>(0xFE));
    while (at != end) {
        const auto left = static_cast<std::size_t>(end - at);
        __mmask64 live = left >= 64 ? ~__mmask64(0) : (__mmask64(1) << left) - 1;
        // The byte after each lane too: the last one is at most `end`, which is readable.
        const __m512i bytes = _mm512_maskz_loadu_epi8(live, at);
        const __m512i next = _mm512_maskz_loadu_epi8(live, at + 1);
        std::uint64_t starts = 0;
        std::uint64_t escaped = 0;
        if (const __mmask64 backslash = live & _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\\')))
            findEscapes(backslash, starts, escaped);
        // Only \" \\ and \/ are taken here, with the escaped byte before `end`; any other
        // escape ends the run at its backslash.
        const __mmask64 beforeEnd = left > 64 ? ~__mmask64(0) : live >> 1;
        const __mmask64 simple = beforeEnd
            & (_mm512_cmpeq_epi8_mask(next, _mm512_set1_epi8('"')) | _mm512_cmpeq_epi8_mask(next, _mm512_set1_epi8('\\'))
               | _mm512_cmpeq_epi8_mask(next, _mm512_set1_epi8('/')));
        const __mmask64 ends = live
            & ((starts & ~simple)
               | _mm512_cmplt_epu8_mask(bytes, _mm512_set1_epi8(0x20))
               | _mm512_cmpge_epu8_mask(bytes, _mm512_set1_epi8(static_cast<char>(0xC4)))
               | _mm512_cmpeq_epi8_mask(_mm512_and_si512(bytes, notLowBit),
                                        _mm512_set1_epi8(static_cast<char>(0xC0))));
        if (ends)
            live &= (ends & (0 - ends)) - 1; // the lanes before the first that ends the run
        __mmask64 lead = live & _mm512_cmpeq_epi8_mask(_mm512_and_si512(bytes, notLowBit),
                                                       _mm512_set1_epi8(static_cast<char>(0xC2)));
        starts &= live;
        if (!ends && left >= 64 && ((lead | starts) >> 63)) {
            // The last lane's continuation or escaped byte lies in the next block.
            live >>= 1;
            lead &= live;
            starts &= live;
        }
        const __mmask64 continuation =
            live & _mm512_cmpeq_epi8_mask(_mm512_and_si512(bytes, top2), _mm512_set1_epi8(static_cast<char>(0x80)));
        const __mmask64 lowForm = lead & _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8(static_cast<char>(0xC2)))
                                  & _mm512_cmplt_epu8_mask(next, _mm512_set1_epi8(static_cast<char>(0xA0)));
        // Each continuation follows a lead, and each lead has one inside the run.
        fault |= continuation != ((lead << 1) & live) || (lead & ~(live >> 1)) || lowForm;
        const __m512i joined = _mm512_or_si512(_mm512_slli_epi16(_mm512_and_si512(bytes, low2), 6),
                                               _mm512_and_si512(next, low6));
        const __m512i characters = _mm512_mask_blend_epi8(lead, bytes, joined);
        const __mmask64 keep = live & ~continuation & ~starts;
        const auto kept = static_cast<unsigned>(_mm_popcnt_u64(keep));
        _mm512_mask_storeu_epi8(out, kept >= 64 ? ~__mmask64(0) : (__mmask64(1) << kept) - 1,
                                _mm512_maskz_compress_epi8(keep, characters));
        out += kept;
        at += _mm_popcnt_u64(live);
        if (ends || !live)
            break;
    }
    run.at = at;
    run.out = out;
    run.fault = fault;
}

bool hasWide()
{
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                            && __builtin_cpu_supports("avx512vbmi2") && __builtin_cpu_supports("popcnt");
    return has;
}

#endif

// The escapes taken inside a run: \" \\ and \/.
bool isSimpleEscape(unsigned char byte)
{
    return byte == '"' || byte == '\\' || byte == '/';
}

} // namespace

void convertLatinRunBytewise(LatinRun &run, const unsigned char *end)
{
    // Without branches for the common bytes: each lead writes its character, and each
    // continuation is written over by the next byte.
    const unsigned char *at = run.at;
    unsigned char *out = run.out;
    unsigned fault = 0;
    unsigned afterLead = 0;
    while (at != end) {
        const unsigned byte = at[0];
        const unsigned kind = ByteClasses[byte];
        const unsigned next = at[1];
        if (kind == Ends) {
            if (byte != '\\' || at + 1 == end || !isSimpleEscape(static_cast<unsigned char>(next)))
                break;
            fault |= afterLead;
            afterLead = 0;
            *out++ = static_cast<unsigned char>(next);
            at += 2;
            continue;
        }
        const unsigned continuation = kind >> 1;
        fault |= (continuation ^ afterLead) | (unsigned(byte == 0xC2) & unsigned(next < 0xA0));
        afterLead = kind & Lead;
        const unsigned joined = (byte << 6) | (next & 0x3F);
        *out = static_cast<unsigned char>(byte ^ ((joined ^ byte) & (0u - afterLead)));
        out += 1 - continuation;
        ++at;
    }
    run.at = at;
    run.out = out;
    run.fault = run.fault || fault || afterLead;
}

void convertLatinRun(LatinRun &run, const unsigned char *end)
{
#ifdef TAVRO_WIDE_LATIN_RUN
    if (hasWide()) {
        convertWide(run, end);
        return;
    }
#endif
    convertLatinRunBytewise(run, end);
}

} // namespace tavro::cli

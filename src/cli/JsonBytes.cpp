/*
 * Writes byte strings as the inside of JSON strings, reading each byte as a Windows-1252
 * character. A table built on first use holds the JSON form of all 256 bytes. The bytewise writer
 * copies eight bytes of a form and moves on by its real length, so a call may write up to eight
 * bytes past the end it returns. On x86-64 a vector writer, chosen at run time when the processor
 * has the AVX-512 features it needs, handles runs of ordinary bytes 32 at a time and takes each
 * control character from the same table.
 */
#include "cli/JsonBytes.h"

#include "formats/Cp1252.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#if (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
#include <immintrin.h>
#define TAVRO_WIDE_JSON_BYTES 1
#endif

namespace tavro::cli {

namespace {

/// The JSON form of every byte, built once, each in eight bytes so that it is stored whole.
class ByteForms
{
public:
    static const ByteForms &get()
    {
        static const ByteForms forms;
        return forms;
    }

    const char *form(unsigned char byte) const { return m_forms[byte].data(); }
    std::size_t length(unsigned char byte) const { return m_lengths[byte]; }

private:
    ByteForms()
    {
        for (unsigned b = 0; b < 256; ++b) {
            const char32_t c = formats::cp1252ToUnicode(static_cast<std::uint8_t>(b));
            std::string s;
            switch (c) {
            case U'"': s = "\\\""; break;
            case U'\\': s = "\\\\"; break;
            case U'\b': s = "\\b"; break;
            case U'\f': s = "\\f"; break;
            case U'\n': s = "\\n"; break;
            case U'\r': s = "\\r"; break;
            case U'\t': s = "\\t"; break;
            default:
                if (c < 0x20 || (c >= 0x7F && c <= 0x9F)) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
                    s = buffer;
                } else {
                    formats::appendUtf8(s, c);
                }
            }
            // No form is longer than six bytes, so each fits its eight-byte slot and its length
            // fits in a byte.
            m_lengths[b] = static_cast<std::uint8_t>(s.size());
            std::memcpy(m_forms[b].data(), s.data(), s.size());
        }
    }

    std::array<std::uint8_t, 256> m_lengths{};
    std::array<std::array<char, 8>, 256> m_forms{};
};

#ifdef TAVRO_WIDE_JSON_BYTES

// 32 bytes at a time while they are printable ASCII or U+00A0 to U+00FF: each byte is widened
// to 16 bits that hold its one or two bytes of JSON (the quote and the backslash escaped, the
// others in UTF-8), and the unused upper halves are squeezed out. Control characters go from
// the table.
__attribute__((target("avx512f,avx512bw,avx512vl,avx512vbmi2,bmi2,popcnt")))
char *writeWide(std::string_view bytes, char *out, const ByteForms &forms)
{
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = at + bytes.size();
    const __m512i low6 = _mm512_set1_epi16(0x3F);
    const __m512i leadBits = _mm512_set1_epi16(0xC0);
    const __m512i continuationBits = _mm512_set1_epi16(0x80);
    const __m512i backslash = _mm512_set1_epi16('\\');
    while (at != end) {
        const auto left = static_cast<std::size_t>(end - at);
        // These are the bits for the bytes still left: all 32, or only the low `left` ones at the
        // tail, so the masked load reads nothing past the end.
        const __mmask32 live = left >= 32 ? ~__mmask32(0) : (__mmask32(1) << left) - 1;
        const __m256i chunk = _mm256_maskz_loadu_epi8(live, at);
        const __mmask32 special = live
            & (_mm256_cmplt_epu8_mask(chunk, _mm256_set1_epi8(0x20))
               | (_mm256_cmpge_epu8_mask(chunk, _mm256_set1_epi8(0x7F))
                  & _mm256_cmplt_epu8_mask(chunk, _mm256_set1_epi8(static_cast<char>(0xA0)))));
        // The run is the bytes before the first special one. special & -special isolates that
        // byte's bit, and subtracting one sets every bit below it: special 0b1000 gives run
        // 0b0111.
        const __mmask32 run = special ? live & ((special & (0 - special)) - 1) : live;
        const __mmask32 high = run & _mm256_cmpge_epu8_mask(chunk, _mm256_set1_epi8(static_cast<char>(0xA0)));
        const __mmask32 escaped = run
            & (_mm256_cmpeq_epi8_mask(chunk, _mm256_set1_epi8('"')) | _mm256_cmpeq_epi8_mask(chunk, _mm256_set1_epi8('\\')));
        // Each 16-bit lane is stored low byte first. A plain byte has a zero high byte. A byte
        // from 0xA0 becomes 0xC0 | b >> 6 followed by 0x80 | b & 0x3F, so 0xE9 gives C3 A9. An
        // escaped byte becomes a backslash followed by the byte itself.
        const __m512i wide = _mm512_cvtepu8_epi16(chunk);
        const __m512i utf8 = _mm512_or_si512(
            _mm512_or_si512(_mm512_srli_epi16(wide, 6), leadBits),
            _mm512_slli_epi16(_mm512_or_si512(_mm512_and_si512(wide, low6), continuationBits), 8));
        const __m512i escape = _mm512_or_si512(_mm512_slli_epi16(wide, 8), backslash);
        const __m512i forms16 = _mm512_mask_blend_epi16(escaped, _mm512_mask_blend_epi16(high, wide, utf8), escape);
        // The low byte of every run lane is kept, and the high byte only for two-byte forms. For
        // example, run 0b11 with byte 1 high gives keep 0b1101, so three bytes are written.
        const std::uint64_t keep =
            _pdep_u64(run, 0x5555555555555555ULL) | _pdep_u64(high | escaped, 0xAAAAAAAAAAAAAAAAULL);
        const auto written = static_cast<unsigned>(_mm_popcnt_u64(keep));
        _mm512_mask_storeu_epi8(out, written >= 64 ? ~__mmask64(0) : (__mmask64(1) << written) - 1,
                                _mm512_maskz_compress_epi8(keep, forms16));
        out += written;
        at += _mm_popcnt_u32(run);
        // The special byte ends the run and is written from the table, which relies on the eight
        // spare bytes of room.
        if (special) {
            std::memcpy(out, forms.form(*at), 8);
            out += forms.length(*at);
            ++at;
        }
    }
    return out;
}

bool hasWide()
{
    // Checked once per process; writeWide is compiled for these features and must run only when
    // all of them are present.
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
                            && __builtin_cpu_supports("avx512vl") && __builtin_cpu_supports("avx512vbmi2")
                            && __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    return has;
}

#endif

} // namespace

char *writeJsonBytesBytewise(std::string_view bytes, char *out)
{
    // Without branches: every form is stored whole, and out moves on by its length.
    const ByteForms &forms = ByteForms::get();
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        std::memcpy(out, forms.form(byte), 8);
        out += forms.length(byte);
    }
    return out;
}

char *writeJsonBytes(std::string_view bytes, char *out)
{
#ifdef TAVRO_WIDE_JSON_BYTES
    if (hasWide())
        return writeWide(bytes, out, ByteForms::get());
#endif
    return writeJsonBytesBytewise(bytes, out);
}

} // namespace tavro::cli

#include "engine/Utf8Out.h"

#include <array>
#include <bit>
#include <cstring>

#include "engine/CharType.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavlo {
namespace {

// The lead and trail ranges of the lenient rule set, which are those of the
// code page 932 decoder: any lead with 0x40, any trail after 0x81.
constexpr bool IsLead(uint8_t b) {
    return SjisCharPair(b, 0x40, true);
}
constexpr bool IsTrail(uint8_t b) {
    return SjisCharPair(0x81, b, true);
}
constexpr std::array<bool, 256> Table(bool (*is)(uint8_t)) {
    std::array<bool, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = is(static_cast<uint8_t>(b));
    return t;
}
constexpr std::array<bool, 256> kLead = Table(IsLead);
constexpr std::array<bool, 256> kTrail = Table(IsTrail);

constexpr uint64_t kHigh = 0x8080808080808080ULL;
constexpr uint64_t kOnes = 0x0101010101010101ULL;

// Eight bytes that all stay as they are: ASCII, and no CR when CR LF becomes LF.
bool PlainWord(uint64_t w, bool lf) {
    if (w & kHigh) return false;
    if (!lf) return true;
    const uint64_t x = w ^ (kOnes * 0x0D);
    return ((x - kOnes) & ~x & kHigh) == 0;
}

// The table's character at `at` to `out`; returns the end of it. The
// character's bytes are the low bytes of its entry: they come first in memory.
static_assert(std::endian::native == std::endian::little);
uint8_t* Emit(const uint32_t* codes, uint32_t at, uint8_t* out) {
    const uint32_t c = codes[at];
    std::memcpy(out, &c, 4);
    return out + (c >> 24);
}

#if defined(__SSE2__)
// Bytes of `v` from `low` to `high`, as a byte mask.
__m128i InRange(__m128i v, uint8_t low, uint8_t high) {
    const __m128i lo = _mm_set1_epi8(static_cast<char>(low));
    const __m128i hi = _mm_set1_epi8(static_cast<char>(high));
    return _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(v, lo), v),
                         _mm_cmpeq_epi8(_mm_min_epu8(v, hi), v));
}

// How many double-byte characters (0-8) follow one another from `p`, a
// character's start, within its sixteen bytes.
int PairsAhead(const uint8_t* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int lead =
        _mm_movemask_epi8(_mm_or_si128(InRange(v, 0x81, 0x9F), InRange(v, 0xE0, 0xFC)));
    const int trail = _mm_movemask_epi8(
        _mm_andnot_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x7F)), InRange(v, 0x40, 0xFC)));
    const unsigned bad = (~static_cast<unsigned>(lead) & 0x5555u) |
                         (~static_cast<unsigned>(trail) & 0xAAAAu) | 0x10000u;
    return __builtin_ctz(bad) / 2;
}
#endif

}  // namespace

size_t Utf8Writer::Bom(int16_t outCode, uint8_t* out) {
    if (outCode != OutUtf8BomCrLf) return 0;
    out[0] = 0xEF;
    out[1] = 0xBB;
    out[2] = 0xBF;
    return 3;
}

size_t Utf8Writer::Put(const uint8_t* data, size_t len, uint8_t* out) {
    // Locals, since every byte written could alias the members.
    const uint32_t* const codes = codes_;
    const bool lf = lf_;
    uint8_t* const start = out;
    size_t i = 0;
    if (lead_ >= 0 && len > 0) {
        const auto lead = static_cast<uint32_t>(lead_);
        lead_ = -1;
        if (kTrail[data[0]]) {
            out = Emit(codes, lead << 8 | data[0], out);
            i = 1;
        } else {
            out = Emit(codes, lead, out);
        }
    }
    if (cr_ && len > 0) {
        cr_ = false;
        if (data[0] != 0x0A) *out++ = 0x0D;
    }
    // The bulk: plain ASCII sixteen bytes at a time, each other character
    // without a branch on its kind. The last byte waits for the loop below.
    while (i + 16 <= len) {
#if defined(__SSE2__)
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        int mask = _mm_movemask_epi8(v);
        if (lf) mask |= _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(0x0D)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), v);
        const int plain = mask == 0 ? 16 : __builtin_ctz(static_cast<unsigned>(mask));
#else
        int plain = 0;
        for (uint64_t w; plain < 16 && (std::memcpy(&w, data + i + plain, 8), PlainWord(w, lf));
             plain += 8) {
            std::memcpy(out + plain, &w, 8);
        }
        while (plain < 16 && data[i + plain] < 0x80 && !(lf && data[i + plain] == 0x0D)) {
            out[plain] = data[i + plain];
            ++plain;
        }
#endif
        i += static_cast<size_t>(plain);
        out += plain;
        if (plain == 16) continue;
        do {
#if defined(__SSE2__)
            // Double-byte characters eight at a time: from this character
            // on, lead bytes at the even places and trail bytes at the odd.
            if (i + 16 <= len) {
                const int pairs = PairsAhead(data + i);
                if (pairs > 0) {
                    for (int k = 0; k < pairs; ++k, i += 2)
                        out = Emit(codes, static_cast<uint32_t>(data[i]) << 8 | data[i + 1], out);
                    continue;
                }
            }
#endif
            const uint32_t b = data[i], t = data[i + 1];
            const bool crlf = lf && b == 0x0D && t == 0x0A;  // CR LF becomes LF
            const bool pair = kLead[b] && kTrail[t];
            out = Emit(codes, crlf ? 0x0A : pair ? (b << 8 | t) : b, out);
            i += pair || crlf ? 2 : 1;
        } while (i + 1 < len && data[i] >= 0x80);
    }
    while (i < len) {
        const uint8_t b = data[i];
        if (b < 0x80) {
            uint64_t w;
            if (i + 8 <= len && (std::memcpy(&w, data + i, 8), PlainWord(w, lf))) {
                std::memcpy(out, &w, 8);
                out += 8;
                i += 8;
                continue;
            }
            if (b == 0x0D && lf) {
                if (i + 1 == len) {
                    cr_ = true;
                    return static_cast<size_t>(out - start);
                }
                if (data[i + 1] != 0x0A) *out++ = 0x0D;
            } else {
                *out++ = b;
            }
            ++i;
        } else if (kLead[b]) {
            if (i + 1 == len) {
                lead_ = b;
                return static_cast<size_t>(out - start);
            }
            const uint8_t t = data[i + 1];
            if (kTrail[t]) {
                out = Emit(codes, static_cast<uint32_t>(b) << 8 | t, out);
                i += 2;
            } else {
                out = Emit(codes, b, out);
                ++i;
            }
        } else {
            out = Emit(codes, b, out);
            ++i;
        }
    }
    return static_cast<size_t>(out - start);
}

size_t Utf8Writer::Finish(uint8_t* out) {
    uint8_t* const start = out;
    if (lead_ >= 0) out = Emit(codes_, static_cast<uint32_t>(lead_), out);
    if (cr_) *out++ = 0x0D;
    lead_ = -1;
    cr_ = false;
    return static_cast<size_t>(out - start);
}

}  // namespace tavlo

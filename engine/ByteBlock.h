#pragma once
// Building blocks of the engine's block paths: the byte tests of 16
// positions at once (SSE2) and the walk over a block's units. Used by the run
// scanners and the copiers; every block path gives exactly the results of
// its byte loop.
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tavlo::block {

// Where the units start in a block of Width positions (16, or 32 in a
// 64-bit word), given the positions where a two-byte unit would start if a
// step landed there (`two`) and the entry offset (1 when the unit before the
// block covers its first byte). Inside a stretch of consecutive two-byte
// positions the units start on every other position from the stretch's first
// one; a stretch of odd length covers the position after it as well. The
// stretches are told apart by their first position's parity with a carry
// through each stretch. `exitEntry` is the next block's entry offset.
template <int Width, typename T>
[[gnu::always_inline]] inline T UnitStartsGet(T two, T entry, T& exitEntry) {
    static_assert(Width < static_cast<int>(sizeof(T) * 8), "the carry needs a spare bit");
    constexpr T kMask = (T(1) << Width) - 1;
    constexpr T kEven = kMask / 3, kOdd = kEven << 1, kEvenPast = kEven | (T(1) << Width);
    const T t = two & ~entry;
    const T first = t & ~(t << 1);
    const T evenCarry = t + (first & kEven), oddCarry = t + (first & kOdd);
    const T evenRuns = t & ~evenCarry, oddRuns = t & ~oddCarry;
    const T evenEnds = evenCarry & ~t, oddEnds = oddCarry & ~t;
    const T covered =
        entry | (evenRuns & kOdd) | (oddRuns & kEven) | (evenEnds & kOdd) | (oddEnds & kEvenPast);
    exitEntry = covered >> Width & 1;
    return ~covered & kMask;
}

// The 16-position form used by the SSE2 blocks.
[[gnu::always_inline]] inline unsigned StartsGet(unsigned two, unsigned entry,
                                                 unsigned& exitEntry) {
    return UnitStartsGet<16>(two, entry, exitEntry);
}

#if defined(__SSE2__)
inline __m128i Splat(uint8_t b) {
    return _mm_set1_epi8(static_cast<char>(b));
}
inline __m128i Eq(__m128i v, uint8_t b) {
    return _mm_cmpeq_epi8(v, Splat(b));
}
// lo <= v <= hi: v - lo wraps below hi - lo + 1 exactly for those bytes.
inline __m128i InRange(__m128i v, uint8_t lo, uint8_t hi) {
    const __m128i offset = _mm_sub_epi8(v, Splat(lo));
    const __m128i over = _mm_subs_epu8(offset, Splat(static_cast<uint8_t>(hi - lo)));
    return _mm_cmpeq_epi8(over, _mm_setzero_si128());
}
inline __m128i Or(__m128i a, __m128i b) {
    return _mm_or_si128(a, b);
}
inline __m128i And(__m128i a, __m128i b) {
    return _mm_and_si128(a, b);
}
inline __m128i AndNot(__m128i notA, __m128i b) {
    return _mm_andnot_si128(notA, b);
}
inline unsigned Bits(__m128i v) {
    return static_cast<unsigned>(_mm_movemask_epi8(v));
}

// The bytes at q[0..15] and, one further, q[1..16].
struct Block {
    __m128i v0, v1;
    explicit Block(const uint8_t* q)
        : v0(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q))),
          v1(_mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 1))) {}
};

// Shift-JIS pairs, kana bytes and gaiji pairs starting at each position.
struct SjisVec {
    __m128i pair, kana, gaiji;
};

inline SjisVec SjisVecGet(const Block& b, bool lenient) {
    const __m128i kana = InRange(b.v0, 0xA0, 0xDF);
    const __m128i trail = AndNot(Eq(b.v1, 0x7F), InRange(b.v1, 0x40, 0xFC));
    const __m128i low88 = AndNot(InRange(b.v1, 0x9F, 0xFF), Eq(b.v0, 0x88));
    __m128i lead, gaiji;
    if (lenient) {
        lead = Or(InRange(b.v0, 0x81, 0x9F), InRange(b.v0, 0xE0, 0xFC));
        gaiji = Or(Or(InRange(b.v0, 0x85, 0x87), InRange(b.v0, 0xEB, 0xFC)), low88);
    } else {
        lead =
            Or(Or(InRange(b.v0, 0x81, 0x84), InRange(b.v0, 0x88, 0x9F)), InRange(b.v0, 0xE0, 0xEA));
        lead = AndNot(low88, lead);
        gaiji = _mm_setzero_si128();
    }
    const __m128i pair = And(lead, trail);
    return {pair, kana, And(pair, gaiji)};
}

// EUC pairs (double-byte or 0x8E kana) and gaiji pairs at each position.
inline void EucVecGet(const Block& b, bool lenient, __m128i& pair, __m128i& gaiji) {
    const __m128i trail = InRange(b.v1, 0xA1, 0xFE);
    __m128i lead;
    if (lenient) {
        lead = InRange(b.v0, 0xA1, 0xFE);
        gaiji = And(Or(InRange(b.v0, 0xA9, 0xAF), InRange(b.v0, 0xF5, 0xFE)), trail);
    } else {
        lead = Or(InRange(b.v0, 0xA1, 0xA8), InRange(b.v0, 0xB0, 0xF4));
        gaiji = _mm_setzero_si128();
    }
    const __m128i kanaPair = And(Eq(b.v0, 0x8E), InRange(b.v1, 0xA0, 0xDF));
    pair = Or(And(lead, trail), kanaPair);
}
#endif

}  // namespace tavlo::block

#pragma once
// 32 bytes in an AVX2 register, with the operations the byte rules and the
// kernels use; the kernels take two at a time (VecPair.inl). Included only
// by the AVX2 build of the kernels, which is compiled for AVX2 and used only
// on processors that have it.
#include <immintrin.h>

#include <cstdint>

namespace tavlo::kernels::avx2 {
namespace one {

#define TAVLO_VEC [[gnu::always_inline]] inline

struct Vec {
    __m256i v;
};
constexpr int kWidth = 32;

TAVLO_VEC Vec Load(const uint8_t* p) {
    return {_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))};
}
TAVLO_VEC void Store(uint8_t* p, Vec a) {
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), a.v);
}
TAVLO_VEC Vec Splat(int b) {
    return {_mm256_set1_epi8(static_cast<char>(b))};
}
TAVLO_VEC Vec Eq(Vec a, int b) {
    return {_mm256_cmpeq_epi8(a.v, Splat(b).v)};
}
// lo <= a <= hi: with lo moved to -128, a signed compare with the top of
// the range (two instructions).
TAVLO_VEC Vec InRange(Vec a, int lo, int hi) {
    if (hi - lo >= 0xFF) return {_mm256_cmpeq_epi8(a.v, a.v)};
    const Vec moved = {_mm256_sub_epi8(a.v, Splat(lo - 0x80).v)};
    return {_mm256_cmpgt_epi8(Splat(hi - lo - 0x7F).v, moved.v)};
}
TAVLO_VEC Vec And(Vec a, Vec b) {
    return {_mm256_and_si256(a.v, b.v)};
}
TAVLO_VEC Vec Or(Vec a, Vec b) {
    return {_mm256_or_si256(a.v, b.v)};
}
TAVLO_VEC Vec AndNot(Vec notA, Vec b) {
    return {_mm256_andnot_si256(notA.v, b.v)};
}
TAVLO_VEC Vec Select(Vec m, Vec a, Vec b) {
    return {_mm256_blendv_epi8(b.v, a.v, m.v)};
}
TAVLO_VEC Vec Add(Vec a, int c) {
    return {_mm256_add_epi8(a.v, Splat(c).v)};
}
TAVLO_VEC Vec Sub(Vec a, int c) {
    return {_mm256_sub_epi8(a.v, Splat(c).v)};
}
TAVLO_VEC Vec Xor(Vec a, int c) {
    return {_mm256_xor_si256(a.v, Splat(c).v)};
}
TAVLO_VEC Vec Half(Vec a) {
    return And({_mm256_srli_epi16(a.v, 1)}, Splat(0x7F));
}
TAVLO_VEC Vec Low7(Vec a) {
    return And(a, Splat(0x7F));
}
TAVLO_VEC Vec Odd(Vec a) {
    return Eq(And(a, Splat(1)), 1);
}
TAVLO_VEC Vec Above(Vec a, int c) {
    return InRange(a, c + 1, 0xFF);
}
TAVLO_VEC Vec AddWhere(Vec a, Vec m, int c) {
    return {_mm256_add_epi8(a.v, And(m, Splat(c)).v)};
}
// Each byte moved up one place (across the two halves); byte 0 becomes 0.
TAVLO_VEC Vec PrevByte(Vec a) {
    const __m256i lowUp = _mm256_permute2x128_si256(a.v, a.v, 0x08);
    return {_mm256_alignr_epi8(a.v, lowUp, 15)};
}
// Each byte of `a` moved up one place, byte 0 taking the last byte of
// `before` (the register of the bytes just before it).
TAVLO_VEC Vec PrevByteFrom(Vec before, Vec a) {
    const __m256i lowUp = _mm256_permute2x128_si256(before.v, a.v, 0x21);
    return {_mm256_alignr_epi8(a.v, lowUp, 15)};
}
// All ones in the even bytes.
TAVLO_VEC Vec EvenLanes() {
    return {_mm256_set1_epi16(0x00FF)};
}
TAVLO_VEC uint64_t Bits(Vec m) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(m.v));
}
// The byte mask with byte k all ones where bit k is set.
TAVLO_VEC Vec MaskFromBits(uint64_t bits) {
    const __m256i x = _mm256_set1_epi32(static_cast<int>(static_cast<uint32_t>(bits)));
    const __m256i spread = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2,
                                            2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3);
    const __m256i bit = _mm256_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    const __m256i y = _mm256_shuffle_epi8(x, spread);
    return {_mm256_cmpeq_epi8(_mm256_and_si256(y, bit), bit)};
}

#undef TAVLO_VEC

}  // namespace one

namespace half = one;
#include "engine/kernels/VecPair.inl"

// The kernels write a block's lone line ends through LoneLineEndsWrite.
#define TAVLO_KERNELS_LINE_END_TABLE 1

// For each pattern of lone line ends among 8 bytes, the shuffle that spreads
// the bytes out and puts CR LF (bytes 8 and 9 of its source) in place of
// each line end.
struct LineEndShuffles {
    alignas(16) uint8_t at[256][16];
};
constexpr LineEndShuffles LineEndShufflesMake() {
    LineEndShuffles t{};
    for (int m = 0; m < 256; ++m) {
        int k = 0;
        for (int b = 0; b < 8; ++b) {
            if (m >> b & 1) {
                t.at[m][k++] = 8;
                t.at[m][k++] = 9;
            } else {
                t.at[m][k++] = static_cast<uint8_t>(b);
            }
        }
        while (k < 16) t.at[m][k++] = 0x80;
    }
    return t;
}
inline constexpr LineEndShuffles kLineEndShuffles = LineEndShufflesMake();

// Writes the `at` bytes of a block from `src` (64 bytes), each byte marked
// in `lone` (below `at`) as CR LF, 8 bytes at a time; the bytes after the
// output may be overwritten, up to 128 bytes from `out`. Returns the output
// length.
[[gnu::always_inline]] inline int32_t LoneLineEndsWrite(const uint8_t* src, uint8_t* out, int at,
                                                        uint64_t lone) {
    const __m128i crlf = _mm_cvtsi32_si128(0x0A0D);
#pragma GCC unroll 8
    for (int g = 0; g < 8; ++g) {
        const uint64_t before = lone & ((uint64_t{1} << (8 * g)) - 1);
        const int o = 8 * g + __builtin_popcountll(before);
        const __m128i bytes = _mm_unpacklo_epi64(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(src + 8 * g)), crlf);
        const __m128i shuffle = _mm_load_si128(
            reinterpret_cast<const __m128i*>(kLineEndShuffles.at[lone >> (8 * g) & 0xFF]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + o), _mm_shuffle_epi8(bytes, shuffle));
    }
    return at + __builtin_popcountll(lone);
}

}  // namespace tavlo::kernels::avx2

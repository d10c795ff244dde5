#pragma once
// 16 bytes in an SSE2 register, with the operations the byte rules and the
// kernels use; the kernels take four at a time (VecPair.inl). Included only
// by the SSE2 build of the kernels.
#include <emmintrin.h>

#include <cstdint>

namespace tavlo::kernels::sse2 {
namespace one {

#define TAVLO_VEC [[gnu::always_inline]] inline

struct Vec {
    __m128i v;
};
constexpr int kWidth = 16;

TAVLO_VEC Vec Load(const uint8_t* p) {
    return {_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))};
}
TAVLO_VEC void Store(uint8_t* p, Vec a) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), a.v);
}
TAVLO_VEC Vec Splat(int b) {
    return {_mm_set1_epi8(static_cast<char>(b))};
}
TAVLO_VEC Vec Eq(Vec a, int b) {
    return {_mm_cmpeq_epi8(a.v, Splat(b).v)};
}
// lo <= a <= hi: with lo moved to -128, a signed compare with the top of
// the range (two instructions).
TAVLO_VEC Vec InRange(Vec a, int lo, int hi) {
    if (hi - lo >= 0xFF) return {_mm_cmpeq_epi8(a.v, a.v)};
    const Vec moved = {_mm_sub_epi8(a.v, Splat(lo - 0x80).v)};
    return {_mm_cmpgt_epi8(Splat(hi - lo - 0x7F).v, moved.v)};
}
TAVLO_VEC Vec And(Vec a, Vec b) {
    return {_mm_and_si128(a.v, b.v)};
}
TAVLO_VEC Vec Or(Vec a, Vec b) {
    return {_mm_or_si128(a.v, b.v)};
}
TAVLO_VEC Vec AndNot(Vec notA, Vec b) {
    return {_mm_andnot_si128(notA.v, b.v)};
}
TAVLO_VEC Vec Select(Vec m, Vec a, Vec b) {
    return Or(And(m, a), AndNot(m, b));
}
TAVLO_VEC Vec Add(Vec a, int c) {
    return {_mm_add_epi8(a.v, Splat(c).v)};
}
TAVLO_VEC Vec Sub(Vec a, int c) {
    return {_mm_sub_epi8(a.v, Splat(c).v)};
}
TAVLO_VEC Vec Xor(Vec a, int c) {
    return {_mm_xor_si128(a.v, Splat(c).v)};
}
TAVLO_VEC Vec Half(Vec a) {
    return And({_mm_srli_epi16(a.v, 1)}, Splat(0x7F));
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
    return {_mm_add_epi8(a.v, And(m, Splat(c)).v)};
}
// Each byte moved up one place; byte 0 becomes 0.
TAVLO_VEC Vec PrevByte(Vec a) {
    return {_mm_slli_si128(a.v, 1)};
}
// Each byte of `a` moved up one place, byte 0 taking the last byte of
// `before` (the register of the bytes just before it).
TAVLO_VEC Vec PrevByteFrom(Vec before, Vec a) {
    return {_mm_or_si128(_mm_slli_si128(a.v, 1), _mm_srli_si128(before.v, 15))};
}
// All ones in the even bytes.
TAVLO_VEC Vec EvenLanes() {
    return {_mm_set1_epi16(0x00FF)};
}
TAVLO_VEC uint64_t Bits(Vec m) {
    return static_cast<uint32_t>(_mm_movemask_epi8(m.v));
}
// The byte mask with byte k all ones where bit k is set.
TAVLO_VEC Vec MaskFromBits(uint64_t bits) {
    __m128i x = _mm_cvtsi32_si128(static_cast<int>(bits & 0xFFFF));
    x = _mm_unpacklo_epi8(x, x);
    x = _mm_unpacklo_epi16(x, x);
    x = _mm_unpacklo_epi32(x, x);  // bytes 0-7 hold bits 0-7, bytes 8-15 bits 8-15
    const __m128i bit = _mm_set1_epi64x(static_cast<long long>(0x8040201008040201ull));
    return {_mm_cmpeq_epi8(_mm_and_si128(x, bit), bit)};
}

#undef TAVLO_VEC

}  // namespace one

// Two registers, and two of those.
namespace two {
namespace half = one;
#include "engine/kernels/VecPair.inl"
}  // namespace two
namespace half = two;
#include "engine/kernels/VecPair.inl"

}  // namespace tavlo::kernels::sse2

/*
 * Holds a vector as a plain array and works through its bytes one at a time, the lane operations
 * by handing a small lambda to Each. Tests such as Eq and InRange give a mask of 0xFF and 0 bytes,
 * which And, Or, Select and AddWhere can then take. Bits and MaskFromBits carry a mask to and from
 * an integer, bit k standing for byte k.
 */
#pragma once
// 16 bytes in plain C++, with the operations the byte rules and the kernels
// use: the kernels for processors without a vector set we build for (and
// the reference that the vector builds must agree with).
#include <cstdint>
#include <cstring>

namespace tavlo::kernels::scalar {

#define TAVLO_VEC [[gnu::always_inline]] inline

constexpr int kWidth = 16;
struct Vec {
    uint8_t b[kWidth];
};

// The result of f is cut to its low 8 bits, so Add and Sub wrap: 0xF0 + 0x20 is 0x110 and is
// stored as 0x10.
template <typename F>
TAVLO_VEC Vec Each(F f) {
    Vec r;
    for (int k = 0; k < kWidth; ++k) r.b[k] = static_cast<uint8_t>(f(k));
    return r;
}
TAVLO_VEC Vec Load(const uint8_t* p) {
    Vec r;
    std::memcpy(r.b, p, kWidth);
    return r;
}
TAVLO_VEC void Store(uint8_t* p, Vec a) {
    std::memcpy(p, a.b, kWidth);
}
TAVLO_VEC Vec Eq(Vec a, int c) {
    return Each([&](int k) { return a.b[k] == static_cast<uint8_t>(c) ? 0xFF : 0; });
}
TAVLO_VEC Vec InRange(Vec a, int lo, int hi) {
    return Each([&](int k) { return a.b[k] >= lo && a.b[k] <= hi ? 0xFF : 0; });
}
TAVLO_VEC Vec And(Vec a, Vec m) {
    return Each([&](int k) { return a.b[k] & m.b[k]; });
}
TAVLO_VEC Vec Or(Vec a, Vec m) {
    return Each([&](int k) { return a.b[k] | m.b[k]; });
}
TAVLO_VEC Vec AndNot(Vec notA, Vec m) {
    return Each([&](int k) { return ~notA.b[k] & m.b[k]; });
}
// Any nonzero mask byte picks from a here, while Bits reads just the top bit, so a mask must hold
// only 0xFF or 0 for the two to agree.
TAVLO_VEC Vec Select(Vec m, Vec a, Vec c) {
    return Each([&](int k) { return m.b[k] ? a.b[k] : c.b[k]; });
}
TAVLO_VEC Vec Add(Vec a, int c) {
    return Each([&](int k) { return a.b[k] + c; });
}
TAVLO_VEC Vec Sub(Vec a, int c) {
    return Each([&](int k) { return a.b[k] - c; });
}
TAVLO_VEC Vec Xor(Vec a, int c) {
    return Each([&](int k) { return a.b[k] ^ c; });
}
TAVLO_VEC Vec Half(Vec a) {
    return Each([&](int k) { return a.b[k] >> 1; });
}
TAVLO_VEC Vec Low7(Vec a) {
    return Each([&](int k) { return a.b[k] & 0x7F; });
}
TAVLO_VEC Vec Odd(Vec a) {
    return Each([&](int k) { return (a.b[k] & 1) ? 0xFF : 0; });
}
TAVLO_VEC Vec Above(Vec a, int c) {
    return Each([&](int k) { return a.b[k] > c ? 0xFF : 0; });
}
TAVLO_VEC Vec AddWhere(Vec a, Vec m, int c) {
    return Each([&](int k) { return m.b[k] ? a.b[k] + c : a.b[k]; });
}
TAVLO_VEC Vec PrevByte(Vec a) {
    return Each([&](int k) { return k == 0 ? 0 : a.b[k - 1]; });
}
TAVLO_VEC Vec EvenLanes() {
    return Each([](int k) { return k % 2 == 0 ? 0xFF : 0; });
}
TAVLO_VEC uint64_t Bits(Vec m) {
    uint64_t bits = 0;
    for (int k = 0; k < kWidth; ++k) bits |= static_cast<uint64_t>(m.b[k] >> 7) << k;
    return bits;
}
// Bits from kWidth up are ignored; 0x5 gives 0xFF in bytes 0 and 2.
TAVLO_VEC Vec MaskFromBits(uint64_t bits) {
    return Each([&](int k) { return (bits >> k & 1) ? 0xFF : 0; });
}

#undef TAVLO_VEC

}  // namespace tavlo::kernels::scalar

// Two vectors of an instruction set taken as one of twice their width, with
// the operations the byte rules and the kernels use: the mask logic of the
// kernels then runs once per 64 bytes (two AVX2 registers, or a pair of
// pairs of SSE2 registers). No include guard: included inside a namespace
// where `half` names the namespace of the narrower vectors (Vec, kWidth,
// the operations and PrevByteFrom), which may itself be made so.

#define TAVLO_VEC [[gnu::always_inline]] inline

struct Vec {
    half::Vec a, b;  // bytes 0 to half::kWidth - 1, and the rest
};
constexpr int kWidth = 2 * half::kWidth;
static_assert(kWidth <= 64, "a block's bit masks are 64 bits");

TAVLO_VEC Vec Load(const uint8_t* p) {
    return {half::Load(p), half::Load(p + half::kWidth)};
}
TAVLO_VEC void Store(uint8_t* p, Vec v) {
    half::Store(p, v.a);
    half::Store(p + half::kWidth, v.b);
}
TAVLO_VEC Vec Eq(Vec v, int c) {
    return {half::Eq(v.a, c), half::Eq(v.b, c)};
}
TAVLO_VEC Vec InRange(Vec v, int lo, int hi) {
    return {half::InRange(v.a, lo, hi), half::InRange(v.b, lo, hi)};
}
TAVLO_VEC Vec And(Vec x, Vec y) {
    return {half::And(x.a, y.a), half::And(x.b, y.b)};
}
TAVLO_VEC Vec Or(Vec x, Vec y) {
    return {half::Or(x.a, y.a), half::Or(x.b, y.b)};
}
TAVLO_VEC Vec AndNot(Vec notX, Vec y) {
    return {half::AndNot(notX.a, y.a), half::AndNot(notX.b, y.b)};
}
TAVLO_VEC Vec Select(Vec m, Vec x, Vec y) {
    return {half::Select(m.a, x.a, y.a), half::Select(m.b, x.b, y.b)};
}
TAVLO_VEC Vec Add(Vec v, int c) {
    return {half::Add(v.a, c), half::Add(v.b, c)};
}
TAVLO_VEC Vec Sub(Vec v, int c) {
    return {half::Sub(v.a, c), half::Sub(v.b, c)};
}
TAVLO_VEC Vec Xor(Vec v, int c) {
    return {half::Xor(v.a, c), half::Xor(v.b, c)};
}
TAVLO_VEC Vec Half(Vec v) {
    return {half::Half(v.a), half::Half(v.b)};
}
TAVLO_VEC Vec Low7(Vec v) {
    return {half::Low7(v.a), half::Low7(v.b)};
}
TAVLO_VEC Vec Odd(Vec v) {
    return {half::Odd(v.a), half::Odd(v.b)};
}
TAVLO_VEC Vec Above(Vec v, int c) {
    return {half::Above(v.a, c), half::Above(v.b, c)};
}
TAVLO_VEC Vec AddWhere(Vec v, Vec m, int c) {
    return {half::AddWhere(v.a, m.a, c), half::AddWhere(v.b, m.b, c)};
}
// Each byte moved up one place (across the two registers); byte 0 becomes 0.
TAVLO_VEC Vec PrevByte(Vec v) {
    return {half::PrevByte(v.a), half::PrevByteFrom(v.a, v.b)};
}
// Each byte of `v` moved up one place, byte 0 taking the last byte of
// `before` (the vector of the bytes just before it).
TAVLO_VEC Vec PrevByteFrom(Vec before, Vec v) {
    return {half::PrevByteFrom(before.b, v.a), half::PrevByteFrom(v.a, v.b)};
}
TAVLO_VEC Vec EvenLanes() {
    return {half::EvenLanes(), half::EvenLanes()};
}
TAVLO_VEC uint64_t Bits(Vec m) {
    return half::Bits(m.a) | half::Bits(m.b) << half::kWidth;
}
TAVLO_VEC Vec MaskFromBits(uint64_t bits) {
    return {half::MaskFromBits(bits), half::MaskFromBits(bits >> half::kWidth)};
}

#undef TAVLO_VEC

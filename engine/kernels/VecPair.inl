// Two registers of an instruction set taken as one block of twice their
// width, with the operations the byte rules and the kernels use: the mask
// logic of the kernels then runs once per 2 * one::kWidth bytes (64 with
// AVX2), and the loads of a block do not wait for the one before. No include
// guard: included inside each set's namespace after its one-register
// operations (namespace one: Vec, kWidth, the operations, and PrevByteFrom).

#define TAVLO_VEC [[gnu::always_inline]] inline

struct Vec {
    one::Vec a, b;  // bytes 0 to one::kWidth - 1, and the rest
};
constexpr int kWidth = 2 * one::kWidth;
static_assert(kWidth <= 64, "a block's bit masks are 64 bits");

TAVLO_VEC Vec Load(const uint8_t* p) {
    return {one::Load(p), one::Load(p + one::kWidth)};
}
TAVLO_VEC void Store(uint8_t* p, Vec v) {
    one::Store(p, v.a);
    one::Store(p + one::kWidth, v.b);
}
TAVLO_VEC Vec Eq(Vec v, int c) {
    return {one::Eq(v.a, c), one::Eq(v.b, c)};
}
TAVLO_VEC Vec InRange(Vec v, int lo, int hi) {
    return {one::InRange(v.a, lo, hi), one::InRange(v.b, lo, hi)};
}
TAVLO_VEC Vec And(Vec x, Vec y) {
    return {one::And(x.a, y.a), one::And(x.b, y.b)};
}
TAVLO_VEC Vec Or(Vec x, Vec y) {
    return {one::Or(x.a, y.a), one::Or(x.b, y.b)};
}
TAVLO_VEC Vec AndNot(Vec notX, Vec y) {
    return {one::AndNot(notX.a, y.a), one::AndNot(notX.b, y.b)};
}
TAVLO_VEC Vec Select(Vec m, Vec x, Vec y) {
    return {one::Select(m.a, x.a, y.a), one::Select(m.b, x.b, y.b)};
}
TAVLO_VEC Vec Add(Vec v, int c) {
    return {one::Add(v.a, c), one::Add(v.b, c)};
}
TAVLO_VEC Vec Sub(Vec v, int c) {
    return {one::Sub(v.a, c), one::Sub(v.b, c)};
}
TAVLO_VEC Vec Xor(Vec v, int c) {
    return {one::Xor(v.a, c), one::Xor(v.b, c)};
}
TAVLO_VEC Vec Half(Vec v) {
    return {one::Half(v.a), one::Half(v.b)};
}
TAVLO_VEC Vec Low7(Vec v) {
    return {one::Low7(v.a), one::Low7(v.b)};
}
TAVLO_VEC Vec Odd(Vec v) {
    return {one::Odd(v.a), one::Odd(v.b)};
}
TAVLO_VEC Vec Above(Vec v, int c) {
    return {one::Above(v.a, c), one::Above(v.b, c)};
}
TAVLO_VEC Vec AddWhere(Vec v, Vec m, int c) {
    return {one::AddWhere(v.a, m.a, c), one::AddWhere(v.b, m.b, c)};
}
// Each byte moved up one place (across the two registers); byte 0 becomes 0.
TAVLO_VEC Vec PrevByte(Vec v) {
    return {one::PrevByte(v.a), one::PrevByteFrom(v.a, v.b)};
}
TAVLO_VEC Vec EvenLanes() {
    return {one::EvenLanes(), one::EvenLanes()};
}
TAVLO_VEC uint64_t Bits(Vec m) {
    return one::Bits(m.a) | one::Bits(m.b) << one::kWidth;
}
TAVLO_VEC Vec MaskFromBits(uint64_t bits) {
    return {one::MaskFromBits(bits), one::MaskFromBits(bits >> one::kWidth)};
}

#undef TAVLO_VEC

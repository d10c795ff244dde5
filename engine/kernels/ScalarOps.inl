// The operations of the byte rules on single values: B8 is one byte (8-bit
// arithmetic, as the block kernels compute it), I32 an int (exact
// arithmetic). No include guard: included inside the namespace of each user
// (the classifiers' and each instruction set's kernels), so no two builds
// share a definition.

struct B8 {
    uint8_t v;
};
struct I32 {
    int v;
};

constexpr bool InRange(B8 b, int lo, int hi) {
    return b.v >= lo && b.v <= hi;
}
constexpr bool Eq(B8 b, int c) {
    return b.v == c;
}
constexpr bool And(bool a, bool b) {
    return a && b;
}
constexpr bool Or(bool a, bool b) {
    return a || b;
}
constexpr bool AndNot(bool notA, bool b) {
    return !notA && b;
}

constexpr B8 Add(B8 a, int c) {
    return {static_cast<uint8_t>(a.v + c)};
}
constexpr B8 Sub(B8 a, int c) {
    return {static_cast<uint8_t>(a.v - c)};
}
constexpr B8 Xor(B8 a, int c) {
    return {static_cast<uint8_t>(a.v ^ c)};
}
constexpr B8 Half(B8 a) {
    return {static_cast<uint8_t>(a.v >> 1)};
}
constexpr bool Odd(B8 a) {
    return a.v & 1;
}
constexpr bool Above(B8 a, int c) {
    return a.v > c;
}
constexpr B8 AddWhere(B8 a, bool m, int c) {
    return m ? Add(a, c) : a;
}

constexpr I32 Add(I32 a, int c) {
    return {a.v + c};
}
constexpr I32 Sub(I32 a, int c) {
    return {a.v - c};
}
// Rounds down for negative values too.
constexpr I32 Half(I32 a) {
    return {a.v >> 1};
}
constexpr bool Odd(I32 a) {
    return a.v & 1;
}
constexpr bool Above(I32 a, int c) {
    return a.v > c;
}
constexpr I32 AddWhere(I32 a, bool m, int c) {
    return m ? Add(a, c) : a;
}

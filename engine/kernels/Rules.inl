// The byte rules of the engine, written once over a lane type: a single byte
// (the byte loops and the classifiers), an int (the code arithmetic of the
// gaiji loader) or a vector of bytes (the block kernels of each instruction
// set). This file has no include guard on purpose: it is included inside the
// namespace of each lane family, which provides
//   InRange(v, lo, hi), Eq(v, b)                      -> mask
//   And(m, m), Or(m, m), AndNot(notA, b)              -> mask
//   Add(v, c), Sub(v, c), Xor(v, c), Half(v), Odd(v), Above(v, c),
//   AddWhere(v, m, c)
// and TAVLO_RULE, the specifiers of the functions below.

// --- Character ranges ------------------------------------------------------------
// Strict set: gaiji are no characters; lenient set: they are, and are also
// reported as gaiji.

// Printable ASCII, TAB and FF: text bytes that every normal mode keeps.
template <class V>
TAVLO_RULE auto AsciiTextOf(V b) {
    return Or(InRange(b, 0x20, 0x7E), Or(Eq(b, 0x09), Eq(b, 0x0C)));
}

// Shift-JIS half-width katakana byte, 0xA0-0xDF (both sets).
template <class V>
TAVLO_RULE auto SjisKanaOf(V b) {
    return InRange(b, 0xA0, 0xDF);
}

// Shift-JIS pair in the lenient set's gaiji area: lead 0x85-0x87, 0xEB-0xFC,
// or lead 0x88 with a trail below 0x9F.
template <class V>
TAVLO_RULE auto SjisGaijiOf(V lead, V trail) {
    return Or(Or(InRange(lead, 0x85, 0x87), InRange(lead, 0xEB, 0xFC)),
              AndNot(InRange(trail, 0x9F, 0xFF), Eq(lead, 0x88)));
}

// Shift-JIS double-byte character: trail 0x40-0xFC except 0x7F; lead
// 0x81-0x9F or 0xE0-0xFC (lenient), or 0x81-0x84, 0x88-0x9F, 0xE0-0xEA without
// the 0x88 gaiji (strict).
template <class V>
TAVLO_RULE auto SjisPairOf(V lead, V trail, bool lenient) {
    const auto t = AndNot(Eq(trail, 0x7F), InRange(trail, 0x40, 0xFC));
    // With bit 5 flipped the two lenient lead ranges, 0x81-0x9F and
    // 0xE0-0xFC, become one: 0xA1-0xDC.
    if (lenient) return And(InRange(Xor(lead, 0x20), 0xA1, 0xDC), t);
    const auto l =
        Or(Or(InRange(lead, 0x81, 0x84), InRange(lead, 0x88, 0x9F)), InRange(lead, 0xE0, 0xEA));
    const auto low88 = AndNot(InRange(trail, 0x9F, 0xFF), Eq(lead, 0x88));
    return And(AndNot(low88, l), t);
}

// EUC half-width katakana pair: 0x8E followed by 0xA0-0xDF (both sets).
template <class V>
TAVLO_RULE auto EucKanaOf(V b0, V b1) {
    return And(Eq(b0, 0x8E), InRange(b1, 0xA0, 0xDF));
}

// EUC lead in the lenient set's gaiji area: 0xA9-0xAF or 0xF5-0xFE.
template <class V>
TAVLO_RULE auto EucGaijiLeadOf(V lead) {
    return Or(InRange(lead, 0xA9, 0xAF), InRange(lead, 0xF5, 0xFE));
}

// EUC double-byte character: trail 0xA1-0xFE; lead 0xA1-0xFE (lenient) or
// 0xA1-0xA8, 0xB0-0xF4 (strict).
template <class V>
TAVLO_RULE auto EucPairOf(V lead, V trail, bool lenient) {
    const auto t = InRange(trail, 0xA1, 0xFE);
    if (lenient) return And(InRange(lead, 0xA1, 0xFE), t);
    return And(Or(InRange(lead, 0xA1, 0xA8), InRange(lead, 0xB0, 0xF4)), t);
}

// JIS first byte in the lenient set's gaiji area: 0x29-0x2F or 0x75-0x7E.
template <class V>
TAVLO_RULE auto JisGaijiLeadOf(V b0) {
    return Or(InRange(b0, 0x29, 0x2F), InRange(b0, 0x75, 0x7E));
}

// JIS double-byte pair of a kanji section: second byte 0x21-0x7E; first byte
// 0x21-0x7E (lenient) or 0x21-0x28, 0x30-0x74 (strict).
template <class V>
TAVLO_RULE auto JisPairOf(V b0, V b1, bool lenient) {
    const auto second = InRange(b1, 0x21, 0x7E);
    if (lenient) return And(InRange(b0, 0x21, 0x7E), second);
    return And(Or(InRange(b0, 0x21, 0x28), InRange(b0, 0x30, 0x74)), second);
}

// Bytes whose classification does not depend on what follows them and is
// not "no meaning": printable ASCII, TAB, LF, FF, CR, SI and 0x1A. (ESC and
// SO mean something only before the right bytes; every other byte below
// 0x81 means nothing, and a byte of 0x81 and above only a character.)
template <class V>
TAVLO_RULE auto LoneMeaningOf(V b) {
    return Or(Or(InRange(b, 0x20, 0x7E), Or(Eq(b, 0x09), Eq(b, 0x0A))),
              Or(Or(Eq(b, 0x0C), Eq(b, 0x0D)), Or(Eq(b, 0x0F), Eq(b, 0x1A))));
}

// The escape sequences of JIS, by the two bytes after ESC: kanji-in ESC $ B
// or ESC $ @, kanji-out ESC ( B or ESC ( J, katakana-in ESC ( I.
template <class V>
TAVLO_RULE auto KanjiInOf(V b1, V b2) {
    return And(Eq(b1, 0x24), Or(Eq(b2, 0x42), Eq(b2, 0x40)));
}
template <class V>
TAVLO_RULE auto KanjiOutOf(V b1, V b2) {
    return And(Eq(b1, 0x28), Or(Eq(b2, 0x42), Eq(b2, 0x4A)));
}
template <class V>
TAVLO_RULE auto KanaInOf(V b1, V b2) {
    return And(Eq(b1, 0x28), Eq(b2, 0x49));
}

// --- Code arithmetic --------------------------------------------------------------
// JIS X 0208 (h, l) to Shift-JIS; EUC codes go through it without bit 7.

// Lead: (h - 0x21) / 2 rounded down, + 0x81, and 0x40 more beyond 0x9F.
template <class V>
TAVLO_RULE V SjisLeadOf(V h) {
    const V s = Add(Half(Sub(h, 0x21)), 0x81);
    return AddWhere(s, Above(s, 0x9F), 0x40);
}

// Trail: l + 0x1F after an odd h, l + 0x7D after an even one, and one more
// from 0x7F on (so 0x7F is never a trail).
template <class V>
TAVLO_RULE V SjisTrailOf(V h, V l) {
    const V t = AddWhere(Add(l, 0x7D), Odd(h), 0x1F - 0x7D);
    return AddWhere(t, Above(t, 0x7E), 1);
}

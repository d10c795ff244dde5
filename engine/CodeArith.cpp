#include "engine/CodeArith.h"

// The mapping is header-only; these checks pin a few well-known code points
// at compile time so a slip in the arithmetic cannot build.
namespace tavlo {
namespace {

constexpr uint16_t JisCode(uint8_t h, uint8_t l) {
    uint8_t s = 0, t = 0;
    JisToSjis(s, t, h, l);
    return static_cast<uint16_t>(s << 8 | t);
}

static_assert(JisCode(0x21, 0x21) == 0x8140);  // ideographic space
static_assert(JisCode(0x30, 0x21) == 0x889F);  // first level-1 kanji
static_assert(JisCode(0x74, 0x26) == 0xEAA4);  // last level-2 kanji
static_assert(JisCode(0x7E, 0x7E) == 0xEFFC);  // end of row 94

}  // namespace
}  // namespace tavlo

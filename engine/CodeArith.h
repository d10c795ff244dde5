#pragma once
// JIS X 0208 and EUC-JP codes to Shift-JIS. Used by the code copiers while
// converting text and by the gaiji loader for codes written in JIS or EUC
// form. Pure functions, inline because the copiers call them per character.
#include <cstdint>

namespace tavlo {

// Shift-JIS form of the JIS code (h, l); the converters pass only bytes
// 0x21-0x7E. Other bytes give the same arithmetic truncated to 8 bits.
// Returns 2, the number of bytes produced.
constexpr int16_t JisToSjis(uint8_t& lead, uint8_t& trail, uint8_t h, uint8_t l) {
    int t = (h & 1) ? l + 0x1F : l + 0x7D;
    if (t >= 0x7F) ++t;
    // Rounded down also for h below 0x21 (only the loader can pass those).
    int s = ((static_cast<int>(h) - 0x21) >> 1) + 0x81;
    if (s > 0x9F) s += 0x40;
    lead = static_cast<uint8_t>(s);
    trail = static_cast<uint8_t>(t);
    return 2;
}

// Shift-JIS form of the EUC code (e1, e2). The single-shift 0x8E gives the
// half-width katakana byte e2 as the lead alone (trail untouched), 1 byte.
constexpr int16_t EucToSjis(uint8_t& lead, uint8_t& trail, uint8_t e1, uint8_t e2) {
    if (e1 == 0x8E) {
        lead = e2;
        return 1;
    }
    return JisToSjis(lead, trail, e1 & 0x7F, e2 & 0x7F);
}

}  // namespace tavlo

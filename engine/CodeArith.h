#pragma once
// JIS X 0208 and EUC-JP codes to Shift-JIS. Used by the code copiers while
// converting text and by the gaiji loader for codes written in JIS or EUC
// form. Pure functions, inline because the copiers call them per character.
#include <cstdint>

#include "engine/kernels/ScalarLanes.h"

namespace tavlo {

namespace codearith {
// The Shift-JIS lead and trail of the JIS code (h, l) before they are
// stored in bytes; (h - 0x21) / 2 is rounded down also for h below 0x21.
constexpr int SjisLead(int h) {
    return rules::SjisLeadOf(rules::I32{h}).v;
}
constexpr int SjisTrail(int h, int l) {
    return rules::SjisTrailOf(rules::I32{h}, rules::I32{l}).v;
}
}  // namespace codearith

// Shift-JIS form of the JIS code (h, l); the converters pass only bytes
// 0x21-0x7E. Other bytes give the same arithmetic truncated to 8 bits.
// Returns 2, the number of bytes produced.
constexpr int16_t JisToSjis(uint8_t& lead, uint8_t& trail, uint8_t h, uint8_t l) {
    lead = static_cast<uint8_t>(codearith::SjisLead(h));
    trail = static_cast<uint8_t>(codearith::SjisTrail(h, l));
    return 2;
}

// True when the Shift-JIS form of the JIS code (h, l) fits in two bytes, as
// it does for every code with bytes 0x21-0x7E. A gaiji definition file may
// name other codes; those whose lead or trail would pass 0xFF are no code.
constexpr bool JisToSjisFits(uint8_t h, uint8_t l) {
    return codearith::SjisLead(h) <= 0xFF && codearith::SjisTrail(h, l) <= 0xFF;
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

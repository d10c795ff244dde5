/*
 * Reads and appends 16- and 32-bit numbers with the most significant byte first, whatever the
 * host's byte order.
 */
#pragma once
// Big-endian fields of the Macintosh formats.
#include <cstdint>

namespace tavlo::macformat {

inline uint16_t Be16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] << 8 | p[1]);
}
inline uint32_t Be32(const uint8_t* p) {
    // Widened before shifting: a top byte of 0x80 or more shifted by 24 would not fit an int.
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

template <typename Bytes>
void PutBe16(Bytes& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}
template <typename Bytes>
void PutBe32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

}  // namespace tavlo::macformat

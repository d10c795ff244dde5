#include "engine/LineFold.h"

namespace tavlo {
namespace {

// Lead byte of a double-byte character as the folder sees it: any Shift-JIS
// lead range, gaiji included, followed by a byte 0x40-0xFC other than 0x7F.
inline bool DoubleByteAt(const uint8_t* s, int32_t i) {
    const uint8_t b = s[i];
    if (!((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))) return false;
    const uint8_t t = s[i + 1];
    return t >= 0x40 && t <= 0xFC && t != 0x7F;
}

}  // namespace

bool KetaSoroe(const EngineContext& ctx, std::span<uint8_t> dst, std::span<const uint8_t> src,
               int32_t& column, int32_t& outLen) {
    const int32_t lineSize = ctx.LineSize;
    const int32_t end = static_cast<int32_t>(src.size()) - 3;
    const int32_t cap = static_cast<int32_t>(dst.size());
    const uint8_t* s = src.data();
    uint8_t* d = dst.data();
    int32_t col = column;
    int32_t o = 0;
    bool fits = true;
    for (int32_t i = 0; i <= end;) {
        const uint8_t b = s[i];
        if (b == 0x0D) {
            // CR and the byte after it (the LF of a CR LF) end the line.
            if (o + 2 > cap) {
                fits = false;
                break;
            }
            d[o] = b;
            d[o + 1] = s[i + 1];
            o += 2;
            col = 0;
            i += 2;
            continue;
        }
        const int32_t width = DoubleByteAt(s, i) ? 2 : 1;
        const bool wrap = col + width > lineSize;
        if (o + width + (wrap ? 2 : 0) > cap) {
            fits = false;
            break;
        }
        if (wrap) {
            d[o] = 0x0D;
            d[o + 1] = 0x0A;
            o += 2;
            col = 0;
        }
        d[o] = b;
        if (width == 2) d[o + 1] = s[i + 1];
        o += width;
        col += width;
        i += width;
    }
    column = col;
    outLen = o;
    return fits;
}

}  // namespace tavlo

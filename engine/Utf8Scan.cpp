#include "engine/Utf8Scan.h"

#include <algorithm>

namespace tavlo {

void Utf8ScanFeed(Utf8Scan& s, std::span<const uint8_t> bytes) {
    // The first three bytes of the text tell a byte-order mark, however the
    // pieces cut them.
    if (s.length < 3) {
        const int64_t take = std::min<int64_t>(3 - s.length, std::ssize(bytes));
        for (int64_t i = 0; i < take; ++i) s.head[s.length + i] = bytes[i];
        if (s.length + take == 3) {
            s.bom = s.head[0] == 0xEF && s.head[1] == 0xBB && s.head[2] == 0xBF;
        }
    }
    s.length += std::ssize(bytes);
    for (const uint8_t b : bytes) {
        if (s.sub) s.controls = true;  // 0x1A is a text's last byte only
        s.sub = false;
        const bool afterCr = s.cr;
        s.cr = false;
        if (afterCr && b != 0x0A) s.lineEnds |= Mac;
        if (s.want > 0) {
            if (b < s.lo || b > s.hi) {
                s.valid = false;
                s.want = 0;
            } else {
                s.lo = 0x80;
                s.hi = 0xBF;
                --s.want;
                continue;
            }
        }
        if (b < 0x80) {
            if (b == 0x0D) {
                s.cr = true;
            } else if (b == 0x0A) {
                s.lineEnds |= afterCr ? DOS : Unix;
            } else if (b == 0x1A) {
                s.sub = true;
            } else if ((b < 0x20 && b != 0x09 && b != 0x0C) || b == 0x7F) {
                s.controls = true;
            }
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF) {
            s.want = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            s.want = 2;
            s.long34 = true;
            if (b == 0xE0) s.lo = 0xA0;  // no overlong forms
            if (b == 0xED) s.hi = 0x9F;  // no surrogates
        } else if (b >= 0xF0 && b <= 0xF4) {
            s.want = 3;
            s.long34 = true;
            if (b == 0xF0) s.lo = 0x90;
            if (b == 0xF4) s.hi = 0x8F;  // nothing above U+10FFFF
        } else {
            s.valid = false;  // a continuation byte alone, C0, C1, F5-FF
        }
    }
}

void Utf8ScanEnd(Utf8Scan& s, bool cut) {
    if (s.want > 0 && !cut) s.valid = false;
    if (s.cr && !cut) s.lineEnds |= Mac;
    s.eofLast = s.sub;
}

}  // namespace tavlo

#include "engine/Utf8Out.h"

#include <cstring>

namespace tavlo {
namespace {

// The same lead and trail ranges as the code page 932 decoder.
constexpr bool IsLead(uint8_t b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
constexpr bool IsTrail(uint8_t b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

constexpr uint64_t kHigh = 0x8080808080808080ULL;
constexpr uint64_t kOnes = 0x0101010101010101ULL;

// Eight bytes that all stay as they are: ASCII, and no CR when CR LF becomes LF.
bool PlainWord(uint64_t w, bool lf) {
    if (w & kHigh) return false;
    if (!lf) return true;
    const uint64_t x = w ^ (kOnes * 0x0D);
    return ((x - kOnes) & ~x & kHigh) == 0;
}

}  // namespace

size_t Utf8Writer::Bom(int16_t outCode, uint8_t* out) {
    if (outCode != OutUtf8BomCrLf) return 0;
    out[0] = 0xEF;
    out[1] = 0xBB;
    out[2] = 0xBF;
    return 3;
}

uint8_t* Utf8Writer::Unit(char16_t u, uint8_t* out) const {
    if (u < 0x80) {
        *out++ = static_cast<uint8_t>(u);
    } else if (u < 0x800) {
        *out++ = static_cast<uint8_t>(0xC0 | (u >> 6));
        *out++ = static_cast<uint8_t>(0x80 | (u & 0x3F));
    } else {
        *out++ = static_cast<uint8_t>(0xE0 | (u >> 12));
        *out++ = static_cast<uint8_t>(0x80 | ((u >> 6) & 0x3F));
        *out++ = static_cast<uint8_t>(0x80 | (u & 0x3F));
    }
    return out;
}

size_t Utf8Writer::Put(const uint8_t* data, size_t len, uint8_t* out) {
    uint8_t* const start = out;
    size_t i = 0;
    if (lead_ >= 0 && len > 0) {
        const auto lead = static_cast<uint8_t>(lead_);
        lead_ = -1;
        if (IsTrail(data[0])) {
            out = Unit(units_[lead * 256 + data[0]], out);
            i = 1;
        } else {
            out = Unit(units_[lead], out);
        }
    }
    if (cr_ && len > 0) {
        cr_ = false;
        if (data[0] != 0x0A) *out++ = 0x0D;
    }
    while (i < len) {
        while (i + 8 <= len) {
            uint64_t w;
            std::memcpy(&w, data + i, 8);
            if (!PlainWord(w, lf_)) break;
            std::memcpy(out, &w, 8);
            out += 8;
            i += 8;
        }
        if (i >= len) break;
        const uint8_t b = data[i];
        if (b < 0x80) {
            if (b == 0x0D && lf_) {
                if (i + 1 == len) {
                    cr_ = true;
                    ++i;
                    break;
                }
                if (data[i + 1] != 0x0A) *out++ = 0x0D;
            } else {
                *out++ = b;
            }
            ++i;
        } else if (IsLead(b)) {
            if (i + 1 == len) {
                lead_ = b;
                ++i;
                break;
            }
            if (IsTrail(data[i + 1])) {
                out = Unit(units_[b * 256 + data[i + 1]], out);
                i += 2;
            } else {
                out = Unit(units_[b], out);
                ++i;
            }
        } else {
            out = Unit(units_[b], out);
            ++i;
        }
    }
    return static_cast<size_t>(out - start);
}

size_t Utf8Writer::Finish(uint8_t* out) {
    uint8_t* const start = out;
    if (lead_ >= 0) out = Unit(units_[lead_], out);
    if (cr_) *out++ = 0x0D;
    lead_ = -1;
    cr_ = false;
    return static_cast<size_t>(out - start);
}

}  // namespace tavlo

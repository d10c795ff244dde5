#include "engine/Copiers.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "engine/CharType.h"
#include "engine/CodeArith.h"

namespace tavlo {
namespace {

// How gaiji are treated, from ConvGaijiChar and ConvGaijiTable.
enum class GaijiRule { Strict, Copy, Replace };

GaijiRule GaijiRuleGet(const EngineContext& ctx) {
    if (!ctx.Lenient()) return GaijiRule::Strict;
    return ctx.Replace() ? GaijiRule::Replace : GaijiRule::Copy;
}

// The working pointers of one copier call. With kChecked clear the output
// is known to have room for two bytes per input byte left, the most any
// conversion other than a gaiji replacement writes, and the per-character
// room test is compiled out.
template <bool kChecked>
struct Cursor {
    const uint8_t* sp;        // next input byte
    const uint8_t* last;      // last position a character may start at (end)
    uint8_t* dq;              // next output byte
    uint8_t* dend;            // end of the output's room
    const GaijiCodes* gaiji;  // where replacements come from
    bool full = false;

    // Room for n more bytes, without marking the run full.
    bool HasRoom(ptrdiff_t n) const { return !kChecked || dend - dq >= n; }
    bool Room(ptrdiff_t n) {
        if constexpr (kChecked) {
            if (dend - dq < n) {
                full = true;
                return false;
            }
        }
        return true;
    }
    // Each Put* writes at dq and advances it, or marks the run full and
    // returns false when the bytes would not fit.
    bool Put1(uint8_t b) {
        if (!Room(1)) return false;
        *dq++ = b;
        return true;
    }
    bool Put2(uint8_t b1, uint8_t b2) {
        if (!Room(2)) return false;
        dq[0] = b1;
        dq[1] = b2;
        dq += 2;
        return true;
    }
    // The replacement of the gaiji with this Shift-JIS code; its length is
    // not bounded, so the room is always tested.
    bool PutGaiji(uint8_t lead, uint8_t trail) {
        const int16_t index = GaijiCodeSearch(*gaiji, lead, trail);
        if (dend - dq < GaijiCodeLength(*gaiji, index)) {
            full = true;
            return false;
        }
        dq += GaijiCodeSet(*gaiji, index, dq, 0);
        return true;
    }
    // Converts the line end at sp (CR LF, CR or LF) to CR LF; false when
    // there is none or no room.
    bool LineEnd() {
        const uint8_t b = *sp;
        if (b != 0x0A && b != 0x0D) return false;
        if (!Put2(0x0D, 0x0A)) return false;
        sp += (b == 0x0D && sp[1] == 0x0A) ? 2 : 1;
        return true;
    }
};

// Sets up a cursor for the run at pos, lets `loop` move it and writes the
// positions back as the copier contract says. `mayGrow`: the loop may write
// gaiji replacements, which can be longer than what they replace.
template <typename Loop>
void CopyWith(const GaijiCodes* gaiji, ConvOutput& out, std::span<const uint8_t> in, int32_t& o,
              int32_t& pos, int32_t end, int32_t* consumed, bool mayGrow, Loop loop) {
    end = std::min(end, static_cast<int32_t>(in.size()) - 3);
    int32_t next = pos;  // first position not consumed
    if (pos >= 0 && pos <= end) {
        const uint8_t* base = in.data();
        uint8_t* dbase = out.buf.data();
        const ptrdiff_t room = static_cast<ptrdiff_t>(out.buf.size()) - o;
        const ptrdiff_t left = end - pos + 2;  // a pair at end takes end + 1
        auto go = [&](auto cursor) {
            loop(cursor);
            if (cursor.full) out.overflow = true;
            next = static_cast<int32_t>(cursor.sp - base);
            o = static_cast<int32_t>(cursor.dq - dbase);
        };
        if (!mayGrow && room >= 2 * left) {
            go(Cursor<false>{base + pos, base + end, dbase + o, dbase + out.buf.size(), gaiji});
        } else {
            go(Cursor<true>{base + pos, base + end, dbase + o, dbase + out.buf.size(), gaiji});
        }
    }
    if (consumed) *consumed = next - pos;
    pos = next - 1;
}

// The Shift-JIS code of a JIS pair.
struct SjisPair {
    uint8_t lead, trail;
};
inline SjisPair JisPairToSjis(uint8_t h, uint8_t l) {
    SjisPair p{};
    JisToSjis(p.lead, p.trail, h, l);
    return p;
}

struct SjisLoop {
    template <GaijiRule R, typename C>
    static void Run(C& c) {
        constexpr bool lenient = R != GaijiRule::Strict;
        while (c.sp <= c.last) {
            const uint8_t b = c.sp[0];
            if (b == 0x20 || b == 0x09 || SjisKanaByte(b)) {
                if (!c.Put1(b)) return;
                ++c.sp;
                continue;
            }
            const uint8_t t = c.sp[1];
            if (SjisCharPair(b, t, lenient)) {
                const bool ok = (R == GaijiRule::Replace && SjisGaijiCode(b, t)) ? c.PutGaiji(b, t)
                                                                                 : c.Put2(b, t);
                if (!ok) return;
                c.sp += 2;
                continue;
            }
            if (!c.LineEnd()) return;
        }
    }
};

struct EucLoop {
    template <GaijiRule R, typename C>
    static void Run(C& c) {
        constexpr bool lenient = R != GaijiRule::Strict;
        while (c.sp <= c.last) {
            const uint8_t b = c.sp[0];
            const uint8_t t = c.sp[1];
            // Double-byte characters first: they make up most of an EUC run.
            if (EucCharPair(b, t, lenient)) {
                // EucToSjis of a double-byte code: JisToSjis of the bytes without bit 7.
                const SjisPair p = JisPairToSjis(b & 0x7F, t & 0x7F);
                const bool ok = (R == GaijiRule::Replace && EucGaijiLead(b))
                                    ? c.PutGaiji(p.lead, p.trail)
                                    : c.Put2(p.lead, p.trail);
                if (!ok) return;
                c.sp += 2;
            } else if (b == 0x20 || b == 0x09) {
                if (!c.Put1(b)) return;
                ++c.sp;
            } else if (EucKanaPair(b, t)) {
                if (!c.Put1(t)) return;
                c.sp += 2;
            } else if (EucSupplementary(b, t, c.sp[2])) {
                if (!c.Put2(kGetaLead, kGetaTrail)) return;
                c.sp += 3;
            } else if (!c.LineEnd()) {
                return;
            }
        }
    }
};

struct JisZenLoop {
    template <GaijiRule R, typename C>
    static void Run(C& c) {
        constexpr bool lenient = R != GaijiRule::Strict;
        while (c.sp <= c.last) {
            const uint8_t h = c.sp[0];
            const uint8_t l = c.sp[1];
            if (!JisCharPair(h, l, lenient)) return;
            const SjisPair p = JisPairToSjis(h, l);
            const bool ok = (R == GaijiRule::Replace && JisGaijiLead(h))
                                ? c.PutGaiji(p.lead, p.trail)
                                : c.Put2(p.lead, p.trail);
            if (!ok) return;
            c.sp += 2;
        }
    }
};

// Calls f with the current gaiji rule as a compile-time constant, so each
// copier loop is compiled once per rule without a test per character.
template <typename F>
void WithGaijiRule(const EngineContext& ctx, F&& f) {
    switch (GaijiRuleGet(ctx)) {
        case GaijiRule::Strict:
            f(std::integral_constant<GaijiRule, GaijiRule::Strict>{});
            break;
        case GaijiRule::Copy:
            f(std::integral_constant<GaijiRule, GaijiRule::Copy>{});
            break;
        case GaijiRule::Replace:
            f(std::integral_constant<GaijiRule, GaijiRule::Replace>{});
            break;
    }
}

// A copier entry point: the loop for the current gaiji rule, allowed to
// grow the text only when gaiji are replaced.
template <typename Loop>
void CodeCopy(const EngineContext& ctx, ConvOutput& out, std::span<const uint8_t> in, int32_t& o,
              int32_t& pos, int32_t end, int32_t& consumed) {
    WithGaijiRule(ctx, [&](auto rule) {
        constexpr GaijiRule R = decltype(rule)::value;
        CopyWith(&ctx.GaijiGet(), out, in, o, pos, end, &consumed, R == GaijiRule::Replace,
                 [](auto& c) { Loop::template Run<R>(c); });
    });
}

}  // namespace

void AsciiCopy(ConvOutput& out, std::span<const uint8_t> in, int32_t& o, int32_t& pos,
               int32_t end) {
    CopyWith(nullptr, out, in, o, pos, end, nullptr, false, [](auto& c) {
        while (c.sp <= c.last) {
            const uint8_t b = c.sp[0];
            if (AsciiTextByte(b)) {
                if (!c.Put1(b)) return;
                ++c.sp;
            } else if (!c.LineEnd()) {
                return;
            }
        }
    });
}

void SjisCopy(const EngineContext& ctx, ConvOutput& out, std::span<const uint8_t> in, int32_t& o,
              int32_t& pos, int32_t end, int32_t& consumed) {
    CodeCopy<SjisLoop>(ctx, out, in, o, pos, end, consumed);
}

void EucCopy(const EngineContext& ctx, ConvOutput& out, std::span<const uint8_t> in, int32_t& o,
             int32_t& pos, int32_t end, int32_t& consumed) {
    CodeCopy<EucLoop>(ctx, out, in, o, pos, end, consumed);
}

void JisZenCopy(const EngineContext& ctx, ConvOutput& out, std::span<const uint8_t> in, int32_t& o,
                int32_t& pos, int32_t end, int32_t& consumed) {
    CodeCopy<JisZenLoop>(ctx, out, in, o, pos, end, consumed);
}

}  // namespace tavlo

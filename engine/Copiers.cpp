#include "engine/Copiers.h"

#include <algorithm>
#include <array>
#include <type_traits>

#include "engine/ByteBlock.h"
#include "engine/CharType.h"
#include "engine/CodeArith.h"
#include "gaiji/GaijiTable.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

// How gaiji are treated, from ConvGaijiChar and ConvGaijiTable.
enum class GaijiRule { Strict, Copy, Replace };

GaijiRule GaijiRuleGet() {
    const int mode = Setting.ConvMode;
    if (!(mode & ConvGaijiChar)) return GaijiRule::Strict;
    return (mode & ConvGaijiTable) ? GaijiRule::Replace : GaijiRule::Copy;
}

// The working pointers of one copier call. With kChecked clear the output
// is known to have room for two bytes per input byte left, the most any
// conversion other than a gaiji replacement writes, and the per-character
// room test is compiled out.
template <bool kChecked>
struct Cursor {
    const uint8_t* sp;    // next input byte
    const uint8_t* last;  // last position a character may start at (end)
    uint8_t* dq;          // next output byte
    uint8_t* dend;        // end of the output's room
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
        const int16_t index = GaijiTableSearch(lead, trail);
        if (dend - dq < GaijiLengthGet(index)) {
            full = true;
            return false;
        }
        dq += GaijiSet(index, dq, 0);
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
void CopyWith(ConvOutput& out, std::span<const uint8_t> in, int32_t& o, int32_t& pos, int32_t end,
              int32_t* consumed, bool mayGrow, Loop loop) {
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
            go(Cursor<false>{base + pos, base + end, dbase + o, dbase + out.buf.size()});
        } else {
            go(Cursor<true>{base + pos, base + end, dbase + o, dbase + out.buf.size()});
        }
    }
    if (consumed) *consumed = next - pos;
    pos = next - 1;
}

// JisToSjis of every JIS X 0208 code (both bytes 0x21-0x7E), computed at
// compile time so the copiers convert a pair with one lookup.
struct SjisPair {
    uint8_t lead, trail;
};
constexpr auto kJisToSjis = [] {
    std::array<SjisPair, 94 * 94> table{};
    for (int h = 0; h < 94; ++h) {
        for (int l = 0; l < 94; ++l) {
            SjisPair& e = table[h * 94 + l];
            JisToSjis(e.lead, e.trail, static_cast<uint8_t>(h + 0x21),
                      static_cast<uint8_t>(l + 0x21));
        }
    }
    return table;
}();

// The Shift-JIS code of a JIS pair; both bytes must be 0x21-0x7E.
inline SjisPair JisPairToSjis(uint8_t h, uint8_t l) {
    return kJisToSjis[(h - 0x21) * 94 + (l - 0x21)];
}

// Printable ASCII, TAB and FF: what AsciiCopy moves unchanged.
constexpr bool AsciiTextByte(uint8_t b) {
    return (b >= 0x20 && b <= 0x7E) || b == 0x09 || b == 0x0C;
}

// --- Block paths of the Shift-JIS and EUC copiers ----------------------------
// A Shift-JIS or EUC run is mostly double-byte characters. The 16 bytes from
// the current position are tested at once: the units before the first one
// that the byte loop would not convert plainly (a line end, a gaiji to
// replace, a stop) are converted together (Shift-JIS is copied unchanged),
// and the byte loop takes that unit before a block is tried again. A block
// is written whole into the room the copier has; the bytes past the units
// taken are overwritten by what follows or lie beyond the run's output.
#if defined(__SSE2__)
// Shift-JIS: 0 when the units from q cover positions 0-15 and all copy
// unchanged (space, TAB, kana bytes, pairs; with `replace` no gaiji pair);
// `extra` is then 1 when a pair at position 15 takes byte 16 as well.
// Otherwise the lowest set bit is the position of the first unit that does
// not qualify.
[[gnu::always_inline]] inline unsigned SjisPlainBlock(const uint8_t* q, bool lenient, bool replace,
                                                      unsigned& extra) {
    using namespace block;
    const Block b(q);
    const SjisVec s = SjisVecGet(b, lenient);
    const unsigned one = Bits(Or(Or(Eq(b.v0, 0x20), Eq(b.v0, 0x09)), s.kana));
    const unsigned two = Bits(s.pair);
    const unsigned starts = StartsGet(two, 0, extra);
    unsigned bad = starts & ~(one | two);
    if (replace) bad |= starts & Bits(s.gaiji);
    return bad;
}

// ASCII: copies the 16 bytes from q to d and returns 0 when all are text
// bytes (0x20-0x7E, TAB, FF); otherwise the lowest set bit is the first
// byte that is not.
[[gnu::always_inline]] inline unsigned AsciiTextBlockCopy(const uint8_t* q, uint8_t* d) {
    using namespace block;
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), v);
    const __m128i text = Or(InRange(v, 0x20, 0x7E), Or(Eq(v, 0x09), Eq(v, 0x0C)));
    return ~Bits(text) & 0xFFFF;
}

// EUC: 0 when the 16 bytes from q are eight double-byte characters (with
// `replace` none of them a gaiji); otherwise the lowest set bit lies in the
// first pair that is not one.
[[gnu::always_inline]] inline unsigned EucPlainBlock(__m128i v, bool lenient, bool replace) {
    using namespace block;
    constexpr unsigned kLeads = 0x5555, kTrails = 0xAAAA;
    const __m128i lead =
        lenient ? InRange(v, 0xA1, 0xFE) : Or(InRange(v, 0xA1, 0xA8), InRange(v, 0xB0, 0xF4));
    unsigned bad = ~((Bits(lead) & kLeads) | (Bits(InRange(v, 0xA1, 0xFE)) & kTrails)) & 0xFFFF;
    if (replace) bad |= Bits(Or(InRange(v, 0xA9, 0xAF), InRange(v, 0xF5, 0xFE))) & kLeads;
    return bad;
}

// EucToSjis of the eight double-byte codes in v (leads at the even bytes):
// JisToSjis of the bytes without bit 7, byte-wise.
[[gnu::always_inline]] inline __m128i EucPairsToSjis(__m128i v) {
    using namespace block;
    const __m128i x = And(v, Splat(0x7F));
    // Lead: (h - 0x21) / 2 + 0x81, and 0x40 more beyond 0x9F.
    const __m128i half = And(_mm_srli_epi16(_mm_sub_epi8(x, Splat(0x21)), 1), Splat(0x7F));
    const __m128i high = And(_mm_cmpgt_epi8(half, Splat(0x9F - 0x81)), Splat(0x40));
    const __m128i lead = _mm_add_epi8(_mm_add_epi8(half, Splat(0x81)), high);
    // Trail: l + 0x1F (one more from 0x7F on) after an odd h, l + 0x7E after
    // an even one.
    const __m128i oddLead = Eq(And(_mm_slli_si128(x, 1), Splat(1)), 1);
    const __m128i skip = And(_mm_cmpgt_epi8(x, Splat(0x7F - 0x1F - 1)), Splat(1));
    const __m128i oddAdd = _mm_add_epi8(Splat(0x1F), skip);
    const __m128i add = Or(And(oddLead, oddAdd), AndNot(oddLead, Splat(0x7E)));
    const __m128i trail = _mm_add_epi8(x, add);
    const __m128i leads = _mm_set1_epi16(0x00FF);
    return Or(And(leads, lead), AndNot(leads, trail));
}
#endif

struct SjisLoop {
    template <GaijiRule R, typename C>
    static void Run(C& c) {
        constexpr bool lenient = R != GaijiRule::Strict;
        [[maybe_unused]] const uint8_t* retry = c.sp;  // where a block is tried next
        while (c.sp <= c.last) {
#if defined(__SSE2__)
            if (c.sp >= retry && c.last - c.sp >= 15 && c.HasRoom(17)) {
                unsigned extra = 0;
                const unsigned bad = SjisPlainBlock(c.sp, lenient, R == GaijiRule::Replace, extra);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(c.dq),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.sp)));
                if (bad == 0) {
                    if (extra) c.dq[16] = c.sp[16];
                    c.sp += 16 + extra;
                    c.dq += 16 + extra;
                    continue;
                }
                const int taken = __builtin_ctz(bad);  // a unit start: the units before it
                c.sp += taken;
                c.dq += taken;
                retry = c.sp + 1;
            }
#endif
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
        [[maybe_unused]] const uint8_t* retry = c.sp;  // where a block is tried next
        while (c.sp <= c.last) {
#if defined(__SSE2__)
            if (c.sp >= retry && c.last - c.sp >= 14 && c.HasRoom(16)) {
                const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.sp));
                const unsigned bad = EucPlainBlock(v, lenient, R == GaijiRule::Replace);
                _mm_storeu_si128(reinterpret_cast<__m128i*>(c.dq), EucPairsToSjis(v));
                if (bad == 0) {
                    c.sp += 16;
                    c.dq += 16;
                    continue;
                }
                const int taken = __builtin_ctz(bad) & ~1;  // the pairs before the first other
                c.sp += taken;
                c.dq += taken;
                retry = c.sp + 1;
            }
#endif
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
void WithGaijiRule(F&& f) {
    switch (GaijiRuleGet()) {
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
void CodeCopy(ConvOutput& out, std::span<const uint8_t> in, int32_t& o, int32_t& pos, int32_t end,
              int32_t& consumed) {
    WithGaijiRule([&](auto rule) {
        constexpr GaijiRule R = decltype(rule)::value;
        CopyWith(out, in, o, pos, end, &consumed, R == GaijiRule::Replace,
                 [](auto& c) { Loop::template Run<R>(c); });
    });
}

}  // namespace

void AsciiCopy(ConvOutput& out, std::span<const uint8_t> in, int32_t& o, int32_t& pos,
               int32_t end) {
    CopyWith(out, in, o, pos, end, nullptr, false, [](auto& c) {
        while (c.sp <= c.last) {
#if defined(__SSE2__)
            // The text bytes of the 16 from here are copied at once; the
            // byte loop takes the first other byte (a line end or a stop).
            if (c.last - c.sp >= 15 && c.HasRoom(16)) {
                const unsigned bad = AsciiTextBlockCopy(c.sp, c.dq);
                if (bad == 0) {
                    c.sp += 16;
                    c.dq += 16;
                    continue;
                }
                const int taken = __builtin_ctz(bad);
                c.sp += taken;
                c.dq += taken;
            }
#endif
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

void SjisCopy(ConvOutput& out, std::span<const uint8_t> in, int32_t& o, int32_t& pos, int32_t end,
              int32_t& consumed) {
    CodeCopy<SjisLoop>(out, in, o, pos, end, consumed);
}

void EucCopy(ConvOutput& out, std::span<const uint8_t> in, int32_t& o, int32_t& pos, int32_t end,
             int32_t& consumed) {
    CodeCopy<EucLoop>(out, in, o, pos, end, consumed);
}

void JisZenCopy(ConvOutput& out, std::span<const uint8_t> in, int32_t& o, int32_t& pos, int32_t end,
                int32_t& consumed) {
    CodeCopy<JisZenLoop>(out, in, o, pos, end, consumed);
}

}  // namespace tavlo

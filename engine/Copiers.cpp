#include "engine/Copiers.h"

#include <algorithm>
#include <array>
#include <type_traits>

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

// The working registers of one copier call.
struct Run {
    const uint8_t* s;
    uint8_t* d;
    int32_t cap;
    int32_t p;
    int32_t q;
    int32_t end;
    bool full = false;

    Run(ConvOutput& out, std::span<const uint8_t> in, int32_t o, int32_t pos, int32_t last)
        : s(in.data()),
          d(out.buf.data()),
          cap(static_cast<int32_t>(out.buf.size())),
          p(pos),
          q(o),
          end(std::min(last, static_cast<int32_t>(in.size()) - 3)) {}

    bool Full() {
        full = true;
        return false;
    }
    // Each Put* writes at q and advances it, or marks the run full and
    // returns false when the bytes would not fit.
    bool Put1(uint8_t b) {
        if (q >= cap) return Full();
        d[q++] = b;
        return true;
    }
    bool Put2(uint8_t b1, uint8_t b2) {
        if (q + 2 > cap) return Full();
        d[q] = b1;
        d[q + 1] = b2;
        q += 2;
        return true;
    }
    // The replacement of the gaiji with this Shift-JIS code.
    bool PutGaiji(uint8_t lead, uint8_t trail) {
        const int16_t index = GaijiTableSearch(lead, trail);
        if (q + GaijiLengthGet(index) > cap) return Full();
        q += GaijiSet(index, d, q);
        return true;
    }
    // Length of the line end at p (2 for CR LF, 1 for CR or LF alone, 0 for
    // any other byte).
    int32_t LineEndLen() const {
        if (s[p] == 0x0A) return 1;
        if (s[p] == 0x0D) return s[p + 1] == 0x0A ? 2 : 1;
        return 0;
    }
    // Converts the line end at p to CR LF; false when there is none or no room.
    bool LineEnd() {
        const int32_t n = LineEndLen();
        if (n == 0 || !Put2(0x0D, 0x0A)) return false;
        p += n;
        return true;
    }
    void Finish(ConvOutput& out, int32_t& o, int32_t& pos, int32_t* consumed) const {
        if (full) out.overflow = true;
        if (consumed) *consumed = p - pos;
        pos = p - 1;
        o = q;
    }
};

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

template <GaijiRule R>
void SjisRun(Run& run) {
    constexpr bool lenient = R != GaijiRule::Strict;
    Run r = run;  // a local copy stays in registers: output stores cannot alias it
    while (r.p <= r.end) {
        const uint8_t b = r.s[r.p];
        if (b == 0x20 || b == 0x09 || SjisKanaByte(b)) {
            if (!r.Put1(b)) break;
            ++r.p;
            continue;
        }
        const uint8_t t = r.s[r.p + 1];
        if (SjisCharPair(b, t, lenient)) {
            const bool ok =
                (R == GaijiRule::Replace && SjisGaijiCode(b, t)) ? r.PutGaiji(b, t) : r.Put2(b, t);
            if (!ok) break;
            r.p += 2;
            continue;
        }
        if (!r.LineEnd()) break;
    }
    run = r;
}

template <GaijiRule R>
void EucRun(Run& run) {
    constexpr bool lenient = R != GaijiRule::Strict;
    Run r = run;  // a local copy stays in registers: output stores cannot alias it
    while (r.p <= r.end) {
        const uint8_t b = r.s[r.p];
        const uint8_t t = r.s[r.p + 1];
        // Double-byte characters first: they make up most of an EUC run.
        if (EucCharPair(b, t, lenient)) {
            // EucToSjis of a double-byte code: JisToSjis of the bytes without bit 7.
            const SjisPair c = JisPairToSjis(b & 0x7F, t & 0x7F);
            const bool ok = (R == GaijiRule::Replace && EucGaijiLead(b))
                                ? r.PutGaiji(c.lead, c.trail)
                                : r.Put2(c.lead, c.trail);
            if (!ok) break;
            r.p += 2;
        } else if (b == 0x20 || b == 0x09) {
            if (!r.Put1(b)) break;
            ++r.p;
        } else if (EucKanaPair(b, t)) {
            if (!r.Put1(t)) break;
            r.p += 2;
        } else if (!r.LineEnd()) {
            break;
        }
    }
    run = r;
}

template <GaijiRule R>
void JisZenRun(Run& run) {
    constexpr bool lenient = R != GaijiRule::Strict;
    Run r = run;  // a local copy stays in registers: output stores cannot alias it
    while (r.p <= r.end) {
        const uint8_t h = r.s[r.p];
        const uint8_t l = r.s[r.p + 1];
        if (!JisCharPair(h, l, lenient)) break;
        const SjisPair c = JisPairToSjis(h, l);
        const bool ok = (R == GaijiRule::Replace && JisGaijiLead(h)) ? r.PutGaiji(c.lead, c.trail)
                                                                     : r.Put2(c.lead, c.trail);
        if (!ok) break;
        r.p += 2;
    }
    run = r;
}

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

}  // namespace

void AsciiCopy(ConvOutput& out, std::span<const uint8_t> in, int32_t& o, int32_t& pos,
               int32_t end) {
    Run r(out, in, o, pos, end);
    while (r.p <= r.end) {
        const uint8_t b = r.s[r.p];
        if (AsciiTextByte(b)) {
            if (!r.Put1(b)) break;
            ++r.p;
            continue;
        }
        if (!r.LineEnd()) break;
    }
    r.Finish(out, o, pos, nullptr);
}

void SjisCopy(ConvOutput& out, std::span<const uint8_t> in, int32_t& o, int32_t& pos, int32_t end,
              int32_t& consumed) {
    Run r(out, in, o, pos, end);
    WithGaijiRule([&](auto rule) { SjisRun<rule.value>(r); });
    r.Finish(out, o, pos, &consumed);
}

void EucCopy(ConvOutput& out, std::span<const uint8_t> in, int32_t& o, int32_t& pos, int32_t end,
             int32_t& consumed) {
    Run r(out, in, o, pos, end);
    WithGaijiRule([&](auto rule) { EucRun<rule.value>(r); });
    r.Finish(out, o, pos, &consumed);
}

void JisZenCopy(ConvOutput& out, std::span<const uint8_t> in, int32_t& o, int32_t& pos, int32_t end,
                int32_t& consumed) {
    Run r(out, in, o, pos, end);
    WithGaijiRule([&](auto rule) { JisZenRun<rule.value>(r); });
    r.Finish(out, o, pos, &consumed);
}

}  // namespace tavlo

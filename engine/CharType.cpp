// Byte-level classifiers: GetCharType, the four run scanners and SjisOrEuc.
//
// The scanners are byte loops that state the rules; the survey's long runs
// go through its block kernel instead. SjisOrEuc reads both readings of a
// run a block at a time with the kernel of the instruction set in force.
#include "engine/CharType.h"

#include <algorithm>

#include "engine/Survey.h"
#include "engine/kernels/KernelTable.h"

namespace tavlo {

namespace {

using namespace ctl;

// --- Byte loop helpers -----------------------------------------------------------

// The scanners look two bytes past `end`; keep that inside the span.
int32_t EndClamp(std::span<const uint8_t> buf, int32_t end) {
    const int64_t bound = static_cast<int64_t>(buf.size()) - 3;
    return static_cast<int32_t>(std::min<int64_t>(end, bound));
}

// Accepts a line end at i (CR LF as a pair) and records its kind; false
// when the byte at i is no line end. i is then the first byte after it.
bool LineEndAccept(const uint8_t* p, int32_t& i, uint16_t& flags) {
    const uint8_t b = p[i];
    if (b == Cr) {
        if (p[i + 1] == Lf) {
            flags |= DOS;
            i += 2;
        } else {
            flags |= Mac;
            i += 1;
        }
        return true;
    }
    if (b == Lf) {
        flags |= Unix;
        i += 1;
        return true;
    }
    return false;
}

bool BlankByte(uint8_t b) {
    return b == 0x20 || b == Tab || b == Ff;
}

// Common ending of the run scanners: pos on the last byte accepted.
void RunEnd(int32_t start, int32_t next, int32_t& pos, int32_t& consumed) {
    pos = next - 1;
    consumed = next - start;
}

// The byte loops of the two readings from i: where they stop.
int32_t SjisTailRead(const uint8_t* p, int32_t i, int32_t end, bool lenient, int32_t& gaiji) {
    while (i <= end) {
        const uint8_t b0 = p[i], b1 = p[i + 1];
        if (SjisKanaByte(b0)) {
            i += 1;
        } else if (SjisCharPair(b0, b1, lenient)) {
            if (lenient && SjisGaijiCode(b0, b1)) ++gaiji;
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

int32_t EucTailRead(const uint8_t* p, int32_t i, int32_t end, bool lenient, int32_t& gaiji) {
    while (i <= end) {
        const uint8_t b0 = p[i], b1 = p[i + 1];
        if (EucKanaPair(b0, b1)) {
            i += 2;
        } else if (EucCharPair(b0, b1, lenient)) {
            if (lenient && EucGaijiLead(b0)) ++gaiji;
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

using kernels::Reading;

// Both readings from `start` in one pass over the blocks; each stops on its
// own (beyond `end` when it runs out).
void ReadingsGet(const kernels::Table& k, const uint8_t* p, int32_t start, int32_t end,
                 bool lenient, Reading& sjis, Reading& euc) {
    const int32_t i = k.readings(p, start, end, lenient, sjis, euc);
    if (sjis.stop < 0) {
        sjis.stop = SjisTailRead(p, i + static_cast<int32_t>(sjis.entry), end, lenient, sjis.gaiji);
    }
    if (euc.stop < 0) euc.stop = EucTailRead(p, i, end, lenient, euc.gaiji);
}

// A Shift-JIS or EUC run: space, TAB, FF and line ends pass and `code`
// accepts a character at the position (returning its length, 0 for none)
// and records it in the flags.
template <typename CodeAccept>
void CodeRun(std::span<const uint8_t> buf, int32_t& pos, int32_t end, uint16_t& flags,
             int32_t& consumed, CodeAccept code) {
    end = EndClamp(buf, end);
    const uint8_t* p = buf.data();
    const int32_t start = pos;
    int32_t i = std::max(pos, 0);
    while (i <= end) {
        const uint8_t b = p[i];
        if (BlankByte(b)) {
            ++i;
        } else if (const int n = code(b, p[i + 1], flags)) {
            i += n;
        } else if (!LineEndAccept(p, i, flags)) {
            break;
        }
    }
    RunEnd(start, i, pos, consumed);
}

}  // namespace

// --- Classification ---------------------------------------------------------------------

CharType GetCharType(const EngineContext& ctx, uint8_t b0, uint8_t b1, uint8_t b2) {
    if (b0 >= 0x20 && b0 <= 0x7E) return CtAscii;
    if (b0 == Esc) {
        const rules::B8 c1{b1}, c2{b2};
        if (rules::KanjiInOf(c1, c2)) return CtKanjiIn;
        if (rules::KanjiOutOf(c1, c2)) return CtKanjiOut;
        if (rules::KanaInOf(c1, c2)) return CtKanaIn;
        return 0;
    }
    if (b0 == So) {
        const bool kana1 = b1 >= 0x20 && b1 <= 0x5F;
        const bool kana2 = b2 == Esc || b2 == Si || (b2 >= 0x20 && b2 <= 0x5F);
        return kana1 && kana2 ? CtKanaIn : 0;
    }
    if (b0 == Si) return CtKanaOut;
    if (b0 == Cr) return b1 == Lf ? CtCrLf : CtCr;
    if (b0 == Lf) return CtLf;
    if (b0 == Tab || b0 == Ff || b0 == Eof) return CtLayout;
    if (b0 < 0x81) return 0;

    const bool lenient = ctx.Lenient();
    CharType t = 0;
    if (SjisKanaByte(b0)) t |= CtSJisKana;
    if (EucKanaPair(b0, b1)) t |= CtEucKana;
    if (SjisCharPair(b0, b1, lenient)) {
        t |= CtSJis2;
        if (lenient && SjisGaijiCode(b0, b1)) t |= CtSJisGaiji;
    }
    if (EucCharPair(b0, b1, lenient)) {
        t |= CtEuc2;
        if (lenient && EucGaijiLead(b0)) t |= CtEucGaiji;
    }
    return t;
}
CharType GetCharType(const EngineContext& ctx, std::span<const uint8_t> buf, int32_t pos) {
    if (pos < 0 || static_cast<size_t>(pos) >= buf.size()) return 0;
    const size_t p = static_cast<size_t>(pos);
    const uint8_t b1 = p + 1 < buf.size() ? buf[p + 1] : 0;
    const uint8_t b2 = p + 2 < buf.size() ? buf[p + 2] : 0;
    return GetCharType(ctx, buf[p], b1, b2);
}

// --- Run scanners -------------------------------------------------------------------------

void AsciiCheck(std::span<const uint8_t> buf, int32_t& pos, int32_t end, uint16_t& flags) {
    end = EndClamp(buf, end);
    const uint8_t* p = buf.data();
    int32_t i = std::max(pos, 0);
    while (i <= end) {
        const uint8_t b = p[i];
        if ((b >= 0x20 && b <= 0x7E) || b == Tab || b == Ff) {
            ++i;
        } else if (!LineEndAccept(p, i, flags)) {
            break;
        }
    }
    pos = i - 1;
}

void SjisCheck(const EngineContext& ctx, std::span<const uint8_t> buf, int32_t& pos, int32_t end,
               uint16_t& flags, int32_t& consumed) {
    const bool lenient = ctx.Lenient();
    CodeRun(buf, pos, end, flags, consumed, [lenient](uint8_t b0, uint8_t b1, uint16_t& f) {
        if (SjisKanaByte(b0)) {
            f |= SJis;
            return 1;
        }
        if (!SjisCharPair(b0, b1, lenient)) return 0;
        f |= SJis;
        if (lenient && SjisGaijiCode(b0, b1)) f |= SJisGaiji;
        return 2;
    });
}

void EucCheck(const EngineContext& ctx, std::span<const uint8_t> buf, int32_t& pos, int32_t end,
              uint16_t& flags, int32_t& consumed) {
    const bool lenient = ctx.Lenient();
    CodeRun(buf, pos, end, flags, consumed, [lenient](uint8_t b0, uint8_t b1, uint16_t& f) {
        if (EucKanaPair(b0, b1)) {
            f |= Euc;
            return 2;
        }
        if (!EucCharPair(b0, b1, lenient)) return 0;
        f |= Euc;
        if (lenient && EucGaijiLead(b0)) f |= EucGaiji;
        return 2;
    });
}

void JisZenCheck(const EngineContext& ctx, std::span<const uint8_t> buf, int32_t& pos, int32_t end,
                 uint16_t& flags, int32_t& consumed) {
    end = EndClamp(buf, end);
    const bool lenient = ctx.Lenient();
    const int32_t start = pos;
    int32_t i = std::max(pos, 0);
    while (i <= end && JisCharPair(buf[i], buf[i + 1], lenient)) {
        if (lenient && JisGaijiLead(buf[i])) flags |= JisGaiji;
        i += 2;
    }
    RunEnd(start, i, pos, consumed);
}

// --- SjisOrEuc ------------------------------------------------------------------------------

void SjisOrEuc(const EngineContext& ctx, std::span<const uint8_t> buf, int32_t pos, int32_t end,
               int32_t& sjisLen, int32_t& eucLen, int32_t& sjisGaiji, int32_t& eucGaiji,
               int16_t& verdict) {
    end = EndClamp(buf, end);
    const bool lenient = ctx.Lenient();
    const uint8_t* p = buf.data();
    const int32_t start = std::max(pos, 0);

    // Each reading steps over the characters of its code with the tests
    // GetCharType applies; only the byte where it stops is classified in
    // full. A reading is implausible when that byte has no meaning but one
    // in the other code.
    Reading sjis, euc;
    ReadingsGet(ctx.KernelsGet(), p, start, end, lenient, sjis, euc);
    sjisGaiji = sjis.gaiji;
    eucGaiji = euc.gaiji;
    int32_t i = sjis.stop;
    const bool sjisPlausible =
        i > end || (GetCharType(ctx, p[i], p[i + 1], p[i + 2]) & ~(CtEucKana | CtEuc2)) != 0;
    sjisLen = i - pos;
    i = euc.stop;
    const bool eucPlausible =
        i > end || (GetCharType(ctx, p[i], p[i + 1], p[i + 2]) & ~(CtSJisKana | CtSJis2)) != 0;
    eucLen = i - pos;

    if (sjisPlausible && eucPlausible) {
        verdict = sjisGaiji < eucGaiji ? 1 : sjisGaiji > eucGaiji ? 2 : 0;
    } else if (sjisPlausible) {
        verdict = 1;
    } else if (eucPlausible) {
        verdict = 2;
    } else {
        verdict = 0;
    }
}

}  // namespace tavlo

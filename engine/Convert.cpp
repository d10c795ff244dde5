#include "engine/Convert.h"

#include <algorithm>

#include "engine/CharType.h"
#include "engine/Copiers.h"
#include "engine/kernels/KernelTable.h"

namespace tavlo {
namespace {

constexpr uint8_t kTab = 0x09, kLf = 0x0A, kFf = 0x0C, kCr = 0x0D, kEsc = 0x1B, kEof = 0x1A;

// The output side of one buffer conversion: writes that do not fit raise
// the overflow flag instead of writing.
struct Writer {
    ConvOutput out;
    int32_t o = 0;

    void Put1(uint8_t b) {
        if (o >= static_cast<int32_t>(out.buf.size())) {
            out.overflow = true;
            return;
        }
        out.buf[o++] = b;
    }
    void Put2(uint8_t b1, uint8_t b2) {
        if (o + 2 > static_cast<int32_t>(out.buf.size())) {
            out.overflow = true;
            return;
        }
        out.buf[o] = b1;
        out.buf[o + 1] = b2;
        o += 2;
    }
    void PutCrLf() { Put2(kCr, kLf); }
};

using kernels::Run;

// What one buffer conversion works with: its context, the input, the
// output and the block kernels.
struct Pass {
    const EngineContext& ctx;
    std::span<const uint8_t> in;
    int32_t end;
    Writer w;
    const kernels::Table& k;
    kernels::ByteRules rules;
    CodeMode normal;  // the default normal mode (kanji-out returns to it)
};

static_assert(kernels::kModeSJis == ModeSJis && kernels::kModeEuc == ModeEuc);

// Continues a copier's run from i and returns where processing resumes:
// after the last byte consumed, or i itself when it consumed nothing.
template <typename Copier>
inline int32_t CopyOn(Copier copier, Pass& ps, int32_t i) {
    int32_t pos = i, consumed = 0;
    copier(ps.ctx, ps.w.out, ps.in, ps.w.o, pos, ps.end, consumed);
    return consumed > 0 ? pos + 1 : i;
}

// Converts from i in a normal mode: the block kernel first, for as far as
// it can, then the copier of a run it left going. `run` is the copier that
// classification has just chosen for the byte at i, or None when the byte
// at i is to be classified afresh. Returns where processing resumes; a run
// that was chosen but consumes nothing drops the byte at i.
int32_t NormalRun(Pass& ps, int32_t i, Run run, CodeMode& state) {
    kernels::ConvIo io{ps.in.data(), i,
                       ps.end,       ps.w.out.buf.data(),
                       ps.w.o,       static_cast<int32_t>(ps.w.out.buf.size()),
                       run,          state,
                       ps.normal};
    ps.k.convRun(io, ps.rules);
    ps.w.o = io.o;
    state = io.state;
    int32_t next = io.pos;
    if (io.run == Run::Sjis) next = CopyOn(SjisCopy, ps, next);
    if (io.run == Run::Euc) next = CopyOn(EucCopy, ps, next);
    return (run != Run::None && next == i) ? i + 1 : next;
}

// The pairs of a JIS kanji section from i: the block kernel, then the
// copier; the byte at i is dropped when no pair qualifies.
int32_t JisPairs(Pass& ps, int32_t i) {
    kernels::JisIo io{ps.in.data(),        i,      ps.end,
                      ps.w.out.buf.data(), ps.w.o, static_cast<int32_t>(ps.w.out.buf.size())};
    ps.k.jisRun(io, ps.rules);
    ps.w.o = io.o;
    const int32_t next = CopyOn(JisZenCopy, ps, io.pos);
    return next == i ? i + 1 : next;
}

// Escape and shift codes, handled the same way in every mode. Returns the
// number of bytes passed, 0 when the type is none of them.
inline int32_t ShiftCode(CharType ct, uint8_t b, CodeMode normal, CodeMode& state) {
    switch (ct) {
        case CtKanjiIn:
            state = ModeJisKanji;
            return 3;
        case CtKanjiOut:
            state = normal;
            return 3;
        case CtKanaIn:
            state = ModeJisKana;
            return b == kEsc ? 3 : 1;
        case CtKanaOut:
            state = normal;
            return 1;
        default:
            return 0;
    }
}

// One character (or run) at i inside a JIS kanji or katakana section.
inline int32_t JisModeStep(CharType ct, Pass& ps, int32_t i, CodeMode state) {
    if (ct != CtAscii) return i + 1;  // line ends, TAB and the rest are dropped
    if (state == ModeJisKanji) return JisPairs(ps, i);
    const uint8_t b = ps.in[i];
    if (b <= 0x5F) ps.w.Put1(static_cast<uint8_t>(b + 0x80));
    return i + 1;
}

// One character (or run) at i in a normal mode.
inline int32_t NormalStep(CharType ct, Pass& ps, int32_t i, CodeMode normal, CodeMode& state) {
    Writer& w = ps.w;
    switch (ct) {
        case CtAscii: {
            int32_t pos = i;
            AsciiCopy(w.out, ps.in, w.o, pos, ps.end);
            return pos + 1;
        }
        case CtCrLf:
            w.PutCrLf();
            return i + 2;
        case CtCr:
        case CtLf:
            w.PutCrLf();
            return i + 1;
        case CtLayout:
            if (ps.in[i] != kEof) w.Put1(ps.in[i]);
            return i + 1;
        case 0:
            return i + 1;
        case CtEucKana:
        case CtEuc2:
        case CtEuc2 + CtEucGaiji:
            state = ModeEuc;
            return NormalRun(ps, i, Run::Euc, state);
        default:
            break;
    }
    const bool sjis = ct & (CtSJisKana | CtSJis2);
    const bool euc = ct & (CtEucKana | CtEuc2);
    if (!sjis) return i + 1;
    int16_t verdict = 1;
    if (euc) {
        int32_t sjisLen = 0, eucLen = 0, sjisGaiji = 0, eucGaiji = 0;
        SjisOrEuc(ps.ctx, ps.in, i, ps.end, sjisLen, eucLen, sjisGaiji, eucGaiji, verdict);
        // In EUC text an EUC reading that stops at a supplementary character
        // goes on through it: plausible, and the state decides a tie.
        const int32_t stop = i + eucLen;
        if (verdict == 1 && state == ModeEuc && stop <= ps.end &&
            EucSupplementary(ps.in[stop], ps.in[stop + 1], ps.in[stop + 2]) &&
            sjisGaiji >= eucGaiji) {
            verdict = 2;
        }
        if (verdict == 0) {
            const CodeMode prefer = (state == ModeEuc || state == ModeSJis) ? state : normal;
            verdict = prefer == ModeEuc ? 2 : 1;
        }
    }
    if (verdict == 2) {
        state = ModeEuc;
        return NormalRun(ps, i, Run::Euc, state);
    }
    state = ModeSJis;
    return NormalRun(ps, i, Run::Sjis, state);
}

inline bool JisMode(CodeMode state) {
    return state == ModeJisKanji || state == ModeJisKana;
}

}  // namespace

bool TavloConvSub(const EngineContext& ctx, std::span<uint8_t> out, std::span<const uint8_t> in,
                  FileTypeFlags flags, int16_t& leftover, CodeMode& state, int32_t& outLen) {
    const int32_t last = static_cast<int32_t>(in.size()) - 1;
    const CodeMode normal = (flags & Euc) ? ModeEuc : ModeSJis;
    const uint8_t* s = in.data();
    Pass ps{ctx,
            in,
            last - 2,
            Writer{ConvOutput{out}},
            ctx.KernelsGet(),
            {ctx.Lenient(), ctx.Replace(), false},
            normal};
    CodeMode st = state;
    int32_t i = 0;
    while (i <= ps.end && !ps.w.out.overflow) {
        if (!JisMode(st)) {
            // Most text goes through the block kernel; the steps below
            // take the bytes where it stops.
            i = NormalRun(ps, i, Run::None, st);
            if (i > ps.end || ps.w.out.overflow) break;
        }
        // Where the text is EUC, 0x8F leads a supplementary character, not
        // a Shift-JIS one; the block kernels stop at it.
        if (st == ModeEuc && EucSupplementary(s[i], s[i + 1], s[i + 2])) {
            ps.w.Put2(kGetaLead, kGetaTrail);
            i += 3;
            continue;
        }
        const CharType ct = GetCharType(ctx, s[i], s[i + 1], s[i + 2]);
        if (const int32_t n = ShiftCode(ct, s[i], normal, st)) {
            i += n;
        } else if (JisMode(st)) {
            i = JisModeStep(ct, ps, i, st);
        } else {
            i = NormalStep(ct, ps, i, normal, st);
        }
    }
    state = st;
    leftover = static_cast<int16_t>(last + 1 - i);
    outLen = ps.w.o;
    return !ps.w.out.overflow;
}

bool TavloConvSubLite(const EngineContext& ctx, std::span<uint8_t> out, std::span<const uint8_t> in,
                      FileTypeFlags, int16_t& leftover, CodeMode&, int32_t& outLen) {
    const int32_t last = static_cast<int32_t>(in.size()) - 1;
    const uint8_t* s = in.data();
    Pass ps{ctx,
            in,
            last - 2,
            Writer{ConvOutput{out}},
            ctx.KernelsGet(),
            {ctx.Lenient(), ctx.Replace(), true},
            ModeSJis};
    Writer& w = ps.w;
    CodeMode unused = ModeSJis;
    int32_t i = 0;
    while (i <= ps.end && !w.out.overflow) {
        i = NormalRun(ps, i, Run::None, unused);
        if (i > ps.end || w.out.overflow) break;
        const uint8_t b = s[i];
        if (b >= 0x20 && b <= 0x7E) {
            int32_t pos = i;
            AsciiCopy(w.out, in, w.o, pos, ps.end);
            i = pos + 1;
        } else if (b == kTab || b == kFf || SjisKanaByte(b)) {
            w.Put1(b);
            ++i;
        } else if (b == kCr) {
            w.PutCrLf();
            i += s[i + 1] == kLf ? 2 : 1;
        } else if (b == kLf) {
            w.PutCrLf();
            ++i;
        } else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC)) {
            i = NormalRun(ps, i, Run::Sjis, unused);
        } else {
            ++i;  // other control bytes, DEL, 0x80, 0xFD-0xFF
        }
    }
    leftover = static_cast<int16_t>(last + 1 - i);
    outLen = w.o;
    return !w.out.overflow;
}

}  // namespace tavlo

// Text/binary survey of byte buffers.
#include "engine/Survey.h"

#include <algorithm>

#include "engine/CharType.h"
#include "engine/kernels/KernelTable.h"

namespace tavlo {

namespace {

using namespace ctl;

// Counts one binary byte against the allowance; false once it is used up.
bool BinaryByte(FileTypeFlags& flags, int32_t& allowance) {
    if (allowance < 1) return false;
    flags |= Bin;
    --allowance;
    return true;
}

void ModeTake(CodeMode& mode, CodeMode value) {
    if (mode == 0) mode = value;
}

// Finishes a buffer that was surveyed up to position i.
void SurveyFinish(int32_t last, int32_t i, CodeMode mode, int16_t& leftover, FileTypeFlags& flags,
                  int16_t& result) {
    leftover = static_cast<int16_t>(last + 1 - i);
    if ((flags & StartMode) == 0) flags |= mode;
    result = 0;
}

// A run that reads both as Shift-JIS and as EUC; i ends on its last byte.
void AmbiguousRun(const EngineContext& ctx, std::span<const uint8_t> buf, int32_t& i, int32_t end,
                  CodeMode& mode, FileTypeFlags& flags) {
    int32_t sjisLen = 0, eucLen = 0, sjisGaiji = 0, eucGaiji = 0;
    int16_t verdict = 0;
    SjisOrEuc(ctx, buf, i, end, sjisLen, eucLen, sjisGaiji, eucGaiji, verdict);
    if (verdict == 1) {
        ModeTake(mode, ModeSJis);
        flags |= SJis;
        if (sjisGaiji > 0) flags |= SJisGaiji;
        i += sjisLen - 1;
        return;
    }
    if (verdict == 2) {
        ModeTake(mode, ModeEuc);
        flags |= Euc;
        if (eucGaiji > 0) flags |= EucGaiji;
        i += eucLen - 1;
        return;
    }
    // Undecided: skip the run as the context suggests reading it.
    int32_t length;
    const bool hasSJis = (flags & SJis) != 0, hasEuc = (flags & Euc) != 0;
    if (sjisLen == eucLen || mode == ModeSJis) {
        length = sjisLen;
    } else if (mode == ModeEuc) {
        length = eucLen;
    } else if (hasSJis && !hasEuc) {
        length = sjisLen;
    } else if (hasEuc && !hasSJis) {
        length = eucLen;
    } else {
        length = std::max(sjisLen, eucLen);
    }
    i += length - 1;
}

using kernels::Run;

// Surveys from i with the block kernel for as far as it can, then finishes
// with its scanner a run the kernel left going. `run` is the scanner that
// classification has just chosen for the byte at i, or None when the byte
// at i is to be classified afresh. Returns the first position not surveyed.
int32_t SurveyFrom(const EngineContext& ctx, std::span<const uint8_t> buf, int32_t i, int32_t end,
                   Run run, bool lite, FileTypeFlags& flags, CodeMode& mode) {
    kernels::SurveyIo io{buf.data(), i, end, flags, run, mode};
    ctx.KernelsGet().surveyRun(io, {ctx.Lenient(), false, lite});
    flags = io.flags;
    mode = io.mode;
    int32_t pos = io.pos, consumed = 0;
    if (io.run == Run::Sjis) SjisCheck(ctx, buf, pos, end, flags, consumed);
    if (io.run == Run::Euc) EucCheck(ctx, buf, pos, end, flags, consumed);
    return io.run == Run::None ? pos : pos + 1;
}

}  // namespace

void TextBinaryChk3(const EngineContext& ctx, std::span<const uint8_t> buf, int16_t& leftover,
                    FileTypeFlags& flags, int32_t& allowance, int16_t& result) {
    const int32_t last = static_cast<int32_t>(buf.size()) - 1;
    const int32_t end = last - 2;
    CodeMode mode = flags & StartMode;
    int32_t consumed = 0;
    leftover = 0;
    int32_t i = 0;
    while (i <= end) {
        // Most text goes through the block kernel; the steps below take the
        // bytes where it stops.
        i = SurveyFrom(ctx, buf, i, end, Run::None, false, flags, mode);
        if (i > end) break;
        const CharType t = GetCharType(ctx, buf[i], buf[i + 1], buf[i + 2]);
        switch (t) {
            case CtAscii:
                AsciiCheck(buf, i, end, flags);
                break;
            case CtCrLf:
                flags |= DOS;
                i += 1;
                break;
            case CtCr:
                flags |= Mac;
                break;
            case CtLf:
                flags |= Unix;
                break;
            case CtLayout:
                break;
            case CtKanjiIn:
                flags |= Jis;
                ModeTake(mode, ModeSJis);
                if (i + 3 >= end) {
                    i += 2;
                } else {
                    i += 3;
                    JisZenCheck(ctx, buf, i, end, flags, consumed);
                }
                break;
            case CtKanjiOut:
                flags |= Jis;
                ModeTake(mode, ModeJisKanji);
                i += 2;
                break;
            case CtKanaIn:
                flags |= Jis;
                ModeTake(mode, ModeSJis);
                if (buf[i] == Esc) i += 2;
                break;
            case CtKanaOut:
                flags |= Jis;
                ModeTake(mode, ModeJisKana);
                break;
            default: {
                const bool sjis = (t & (CtSJisKana | CtSJis2)) != 0;
                const bool euc = (t & (CtEucKana | CtEuc2)) != 0;
                if (euc && !sjis) {
                    ModeTake(mode, ModeEuc);
                    i = SurveyFrom(ctx, buf, i, end, Run::Euc, false, flags, mode) - 1;
                } else if (sjis && !euc) {
                    ModeTake(mode, ModeSJis);
                    i = SurveyFrom(ctx, buf, i, end, Run::Sjis, false, flags, mode) - 1;
                } else if (sjis && euc) {
                    AmbiguousRun(ctx, buf, i, end, mode, flags);
                } else if (!BinaryByte(flags, allowance)) {
                    result = -1;
                    return;
                }
                break;
            }
        }
        i += 1;
    }
    SurveyFinish(last, i, mode, leftover, flags, result);
}

void TextBinaryChk3Lite(const EngineContext& ctx, std::span<const uint8_t> buf, int16_t& leftover,
                        FileTypeFlags& flags, int32_t& allowance, int16_t& result) {
    const int32_t last = static_cast<int32_t>(buf.size()) - 1;
    const bool lenient = ctx.Lenient();
    CodeMode mode = flags & StartMode;
    leftover = 0;
    int32_t i = 0;
    for (; i <= last - 2; ++i) {
        i = SurveyFrom(ctx, buf, i, last - 2, Run::None, true, flags, mode);
        if (i > last - 2) break;
        const uint8_t b = buf[i];
        if ((b >= 0x20 && b <= 0x7E) || b == Tab || b == Ff) continue;
        if (SjisKanaByte(b)) {
            flags |= SJis;
            ModeTake(mode, ModeSJis);
        } else if (b == Cr) {
            if (buf[i + 1] == Lf) {
                flags |= DOS;
                ++i;
            } else {
                flags |= Mac;
            }
        } else if (b == Lf) {
            flags |= Unix;
        } else if (b >= 0x81 && SjisCharPair(b, buf[i + 1], lenient)) {
            flags |= SJis;
            if (lenient && SjisGaijiCode(b, buf[i + 1])) flags |= SJisGaiji;
            ModeTake(mode, ModeSJis);
            ++i;
        } else if (!BinaryByte(flags, allowance)) {
            result = -1;
            return;
        }
    }
    SurveyFinish(last, i, mode, leftover, flags, result);
}

}  // namespace tavlo

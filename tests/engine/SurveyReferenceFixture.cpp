/*
 * Steps through a buffer one character at a time, with GetCharType classifying each from three
 * bytes. One function measures the same run as Shift-JIS and as EUC and picks a reading; the other
 * scans a single kind of run and gathers flags. Both read two bytes past their position, so end +
 * 2 must be a valid index.
 */
#include "tests/engine/SurveyReferenceFixture.h"

#include "engine/CharType.h"
#include "engine/Survey.h"
#include "gaiji/SettingContext.h"

namespace tavlo::test {

void SjisOrEucByCharType(std::span<const uint8_t> buf, int32_t pos, int32_t end, int32_t& sl,
                         int32_t& el, int32_t& sg, int32_t& eg, int16_t& verdict) {
    sg = eg = 0;
    bool sOk = true, eOk = true;
    int32_t i = pos;
    while (i <= end) {
        const CharType t = GetCharType(SettingContextGet(), buf[i], buf[i + 1], buf[i + 2]);
        if (t & CtSJisKana) {
            i += 1;
        } else if (t & CtSJis2) {
            if (t & CtSJisGaiji) ++sg;
            i += 2;
        } else {
            // Stopping on a class outside EUC, such as ASCII, merely ends the run; no class, or
            // EUC classes alone, rules Shift-JIS out.
            sOk = (t & ~(CtEucKana | CtEuc2)) != 0;
            break;
        }
    }
    sl = i - pos;
    i = pos;
    while (i <= end) {
        const CharType t = GetCharType(SettingContextGet(), buf[i], buf[i + 1], buf[i + 2]);
        if (t & (CtEucKana | CtEuc2)) {
            if (t & CtEucGaiji) ++eg;
            i += 2;
        } else {
            eOk = (t & ~(CtSJisKana | CtSJis2)) != 0;
            break;
        }
    }
    el = i - pos;
    // 1 picks Shift-JIS, 2 EUC, 0 neither. If both fit, fewer gaiji wins: sg = 0, eg = 1 gives 1.
    verdict = sOk && eOk ? (sg < eg ? 1 : sg > eg ? 2 : 0) : sOk ? 1 : eOk ? 2 : 0;
}

namespace {

int32_t LineEndRef(CharType t, uint16_t& flags) {
    if (t == CtCrLf) {
        // Taking both bytes together keeps the LF from also setting Unix.
        flags |= DOS;
        return 2;
    }
    if (t == CtCr) {
        flags |= Mac;
        return 1;
    }
    if (t == CtLf) {
        flags |= Unix;
        return 1;
    }
    return 0;
}

}  // namespace

int32_t ScanRef(RefKind kind, std::span<const uint8_t> buf, int32_t start, int32_t end,
                uint16_t& flags) {
    int32_t i = start;
    while (i <= end) {
        const uint8_t b = buf[i];
        const CharType t = GetCharType(SettingContextGet(), b, buf[i + 1], buf[i + 2]);
        int32_t n = 0;
        if (kind == RefKind::Ascii) {
            n = (t == CtAscii || b == 0x09 || b == 0x0C) ? 1 : LineEndRef(t, flags);
        } else if (b == 0x20 || b == 0x09 || b == 0x0C) {
            n = 1;
        } else if (kind == RefKind::Sjis && (t & (CtSJisKana | CtSJis2))) {
            flags |= SJis;
            if (t & CtSJisGaiji) flags |= SJisGaiji;
            n = (t & CtSJis2) ? 2 : 1;
        } else if (kind == RefKind::Euc && (t & (CtEucKana | CtEuc2))) {
            flags |= Euc;
            if (t & CtEucGaiji) flags |= EucGaiji;
            n = 2;
        } else {
            n = LineEndRef(t, flags);
        }
        if (n == 0) break;
        i += n;
    }
    // A two-byte unit starting at end makes this end + 2.
    return i;
}

}  // namespace tavlo::test

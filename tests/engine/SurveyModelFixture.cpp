/*
 * Works out which character codes, line ends and binary bytes a byte range holds. RangeSurvey cuts
 * the range into chunks and hands each to FullSurvey or LightSurvey, passing flags and the
 * remaining binary allowance from one chunk to the next. FullSurvey types a position with
 * CharTypeOf, then lets a run scanner consume what follows, and asks SjisOrEucModel when the bytes
 * fit both codes. LightSurvey knows only Shift-JIS and decides byte by byte. Both classify a
 * position only if two more bytes follow it, so the unread tail is reported as leftover and read
 * again.
 */
#include "tests/engine/SurveyModelFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tavlo::test::model {

namespace {

// Character types.
constexpr uint16_t TAscii = 0x0001, TKanjiIn = 0x0002, TKanjiOut = 0x0004, TLayout = 0x0008;
// Types of high bytes can combine, so they are tested with masks. 0xB0 0xA1 is a katakana byte and
// also an EUC pair, which gives 0x0010 + 0x0080 = 0x0090.
constexpr uint16_t TSJisKana = 0x0010, TSJis2 = 0x0020, TEucKana = 0x0040, TEuc2 = 0x0080;
constexpr uint16_t TKanaIn = 0x0100, TCr = 0x0200, TLf = 0x0400, TCrLf = 0x0800;
constexpr uint16_t TKanaOut = 0x1000, TSJisGaiji = 0x2000, TEucGaiji = 0x4000;

constexpr uint8_t kTab = 0x09, kLf = 0x0A, kFf = 0x0C, kCr = 0x0D, kSo = 0x0E, kSi = 0x0F;
constexpr uint8_t kEsc = 0x1B;

bool In(int v, int lo, int hi) {
    return v >= lo && v <= hi;
}

// --- Character ranges of the two rule sets ------------------------------------

bool SjisKana(uint8_t b) {
    return In(b, 0xA0, 0xDF);
}

bool SjisChar(uint8_t lead, uint8_t trail, bool lenient) {
    if (!In(trail, 0x40, 0xFC) || trail == 0x7F) return false;
    if (lenient) return In(lead, 0x81, 0x9F) || In(lead, 0xE0, 0xFC);
    // In the strict set row 0x88 starts at trail 0x9F, so this test must come before the range
    // test below, which would accept the whole row.
    if (lead == 0x88) return trail >= 0x9F;
    return In(lead, 0x81, 0x84) || In(lead, 0x88, 0x9F) || In(lead, 0xE0, 0xEA);
}

// Among the lenient set's characters.
bool SjisGaiji(uint8_t lead, uint8_t trail) {
    // These are exactly the pairs the lenient set adds to the strict one. Changing a range in
    // SjisChar means changing it here too; the EUC and JIS pairs of functions are tied in the same
    // way.
    return In(lead, 0x85, 0x87) || In(lead, 0xEB, 0xFC) || (lead == 0x88 && trail < 0x9F);
}

bool EucKana(uint8_t b0, uint8_t b1) {
    return b0 == 0x8E && In(b1, 0xA0, 0xDF);
}

bool EucChar(uint8_t lead, uint8_t trail, bool lenient) {
    if (!In(trail, 0xA1, 0xFE)) return false;
    if (lenient) return In(lead, 0xA1, 0xFE);
    return In(lead, 0xA1, 0xA8) || In(lead, 0xB0, 0xF4);
}

bool EucGaiji(uint8_t lead) {
    return In(lead, 0xA9, 0xAF) || In(lead, 0xF5, 0xFE);
}

bool JisChar(uint8_t b0, uint8_t b1, bool lenient) {
    if (!In(b1, 0x21, 0x7E)) return false;
    if (lenient) return In(b0, 0x21, 0x7E);
    return In(b0, 0x21, 0x28) || In(b0, 0x30, 0x74);
}

bool JisGaiji(uint8_t b0) {
    return In(b0, 0x29, 0x2F) || In(b0, 0x75, 0x7E);
}

// --- Run scanners ---------------------------------------------------------------

using Buf = std::span<const uint8_t>;

// The line-end rule: accepts a line end at i and returns its length (0: none).
int LineEnd(Buf b, int32_t i, uint16_t& flags) {
    // CR LF has to be tested first, or its CR would count as a Mac line end and its LF as a Unix
    // one.
    if (b[i] == kCr && b[i + 1] == kLf) {
        flags |= FDos;
        return 2;
    }
    if (b[i] == kCr) {
        flags |= FMac;
        return 1;
    }
    if (b[i] == kLf) {
        flags |= FUnix;
        return 1;
    }
    return 0;
}

bool Blank(uint8_t b) {
    return b == 0x20 || b == kTab || b == kFf;
}

// Steps through a run from i while the position is not beyond end; `unit`
// gives the length of what it accepts at a position (0 ends the run).
// Returns the last position accepted.
template <typename Unit>
int32_t Run(int32_t i, int32_t end, Unit unit) {
    while (i <= end) {
        const int n = unit(i);
        if (n == 0) break;
        i += n;
    }
    // Gives the last byte consumed, because FullSurvey adds 1 after every branch. Two pairs from i
    // = 5 give 8. A pair that starts at end gives end + 1, and a run that accepts nothing gives i
    // - 1.
    return i - 1;
}

int32_t AsciiRun(Buf b, int32_t i, int32_t end, uint16_t& flags) {
    return Run(i, end, [&](int32_t k) {
        return (In(b[k], 0x20, 0x7E) || b[k] == kTab || b[k] == kFf) ? 1 : LineEnd(b, k, flags);
    });
}

// A Shift-JIS or EUC run: blanks and line ends pass, `code` accepts a
// character of the run's code (returning its length, 0 for none).
template <typename Code>
int32_t CodeRun(Buf b, int32_t i, int32_t end, uint16_t& flags, Code code) {
    return Run(i, end, [&](int32_t k) {
        // Of the printable ASCII characters only the space passes here. A letter ends the run, and
        // the main loop goes on with AsciiRun.
        if (Blank(b[k])) return 1;
        const int n = code(k);
        return n ? n : LineEnd(b, k, flags);
    });
}

int32_t SjisRun(Buf b, int32_t i, int32_t end, uint16_t& flags, bool lenient) {
    return CodeRun(b, i, end, flags, [&](int32_t k) {
        if (SjisKana(b[k])) {
            flags |= FSJis;
            return 1;
        }
        if (!SjisChar(b[k], b[k + 1], lenient)) return 0;
        flags |= FSJis;
        if (lenient && SjisGaiji(b[k], b[k + 1])) flags |= FSJisGaiji;
        return 2;
    });
}

int32_t EucRun(Buf b, int32_t i, int32_t end, uint16_t& flags, bool lenient) {
    return CodeRun(b, i, end, flags, [&](int32_t k) {
        if (EucKana(b[k], b[k + 1])) {
            flags |= FEuc;
            return 2;
        }
        if (!EucChar(b[k], b[k + 1], lenient)) return 0;
        flags |= FEuc;
        if (lenient && EucGaiji(b[k])) flags |= FEucGaiji;
        return 2;
    });
}

int32_t JisRun(Buf b, int32_t i, int32_t end, uint16_t& flags, bool lenient) {
    return Run(i, end, [&](int32_t k) {
        // Blanks and line ends are not accepted, so the section ends at the first byte pair
        // outside the table, such as one starting with ESC.
        if (!JisChar(b[k], b[k + 1], lenient)) return 0;
        if (lenient && JisGaiji(b[k])) flags |= FJisGaiji;
        return 2;
    });
}

// Lengths are in bytes from the start position. The verdict is 1 for Shift-JIS, 2 for EUC and 0
// for undecided.
struct Arbitration {
    int32_t sjisLen = 0, eucLen = 0, sjisGaiji = 0, eucGaiji = 0;
    int verdict = 0;
};

// Reads the same bytes twice from pos, once as Shift-JIS and once as EUC, each time up to the
// first type that code does not have. Callers come here only when the first position fits both
// codes, so neither length is 0.
Arbitration SjisOrEucModel(Buf b, int32_t pos, int32_t end, bool lenient) {
    Arbitration a;
    bool sjisOk = true, eucOk = true;
    int32_t i = pos;
    while (i <= end) {
        const uint16_t t = CharTypeOf(b[i], b[i + 1], b[i + 2], lenient);
        if (t & TSJisKana) {
            i += 1;
        } else if (t & TSJis2) {
            if (t & TSJisGaiji) ++a.sjisGaiji;
            i += 2;
        } else {
            // The reading fails if it stopped on type 0 or on nothing but the two masked EUC bits.
            // A stop on ASCII or a line end, or reaching end, leaves it valid.
            sjisOk = (t & ~(0x0040 | 0x0080)) != 0;
            break;
        }
    }
    a.sjisLen = i - pos;
    i = pos;
    while (i <= end) {
        const uint16_t t = CharTypeOf(b[i], b[i + 1], b[i + 2], lenient);
        if (t & (TEucKana | TEuc2)) {
            if (t & TEucGaiji) ++a.eucGaiji;
            i += 2;
        } else {
            eucOk = (t & ~(0x0010 | 0x0020)) != 0;
            break;
        }
    }
    a.eucLen = i - pos;
    if (sjisOk && eucOk) {
        // With both readings valid the one with fewer gaiji wins. In the lenient set 0xF0 0xA1
        // before a letter is one Shift-JIS gaiji but an ordinary EUC pair, so the verdict is 2.
        // Equal counts stay undecided.
        a.verdict = a.sjisGaiji < a.eucGaiji ? 1 : a.sjisGaiji > a.eucGaiji ? 2 : 0;
    } else {
        a.verdict = sjisOk ? 1 : eucOk ? 2 : 0;
    }
    return a;
}

void Take(uint16_t& mode, uint16_t value) {
    // The first mode found is kept. A mode in hand from an earlier chunk therefore wins over
    // whatever this one finds.
    if (mode == 0) mode = value;
}

// A binary byte: false when the allowance is used up.
bool Binary(BufferOutcome& o) {
    // An allowance of 2 lets two binary bytes pass and fails on the third. The survey then returns
    // at once without setting the leftover.
    if (o.allowance < 1) {
        o.result = -1;
        return false;
    }
    o.flags |= FBin;
    o.allowance -= 1;
    return true;
}

void Finish(BufferOutcome& o, int32_t last, int32_t i, uint16_t mode) {
    // The loops stop at last - 1 or later, so the leftover is 0 to 2 bytes. An escape sequence
    // starting at last - 2 leaves 0, a pair there leaves 1.
    o.leftover = static_cast<int16_t>(last + 1 - i);
    if ((o.flags & FStartMode) == 0) o.flags |= mode;
    o.result = 0;
}

}  // namespace

uint16_t CharTypeOf(uint8_t b0, uint8_t b1, uint8_t b2, bool lenient) {
    if (In(b0, 0x20, 0x7E)) return TAscii;
    if (b0 == kEsc) {
        if (b1 == 0x24 && (b2 == 0x42 || b2 == 0x40)) return TKanjiIn;
        if (b1 == 0x28 && (b2 == 0x42 || b2 == 0x4A)) return TKanjiOut;
        if (b1 == 0x28 && b2 == 0x49) return TKanaIn;
        return 0;
    }
    // Shift-out counts only with plausible bytes after it: 0x0E 0x31 0x0D falls through to type 0
    // and is treated as binary.
    if (b0 == kSo && In(b1, 0x20, 0x5F) && (b2 == kEsc || b2 == kSi || In(b2, 0x20, 0x5F))) {
        return TKanaIn;
    }
    if (b0 == kSi) return TKanaOut;
    if (b0 == kCr) return b1 == kLf ? TCrLf : TCr;
    if (b0 == kLf) return TLf;
    if (b0 == kTab || b0 == kFf || b0 == 0x1A) return TLayout;
    if (b0 < 0x81) return 0;
    uint16_t t = 0;
    if (SjisKana(b0)) t += TSJisKana;
    if (EucKana(b0, b1)) t += TEucKana;
    if (SjisChar(b0, b1, lenient)) {
        t += TSJis2;
        if (lenient && SjisGaiji(b0, b1)) t += TSJisGaiji;
    }
    if (EucChar(b0, b1, lenient)) {
        t += TEuc2;
        if (lenient && EucGaiji(b0)) t += TEucGaiji;
    }
    return t;
}

BufferOutcome FullSurvey(Buf b, bool lenient, uint16_t flags, int32_t allowance) {
    BufferOutcome o{0, flags, allowance, 0};
    const int32_t last = static_cast<int32_t>(b.size()) - 1;
    // Keeps the reads of b[i + 1] and b[i + 2] inside the buffer, here and in the run scanners.
    // With fewer than three bytes the loop is not entered.
    const int32_t end = last - 2;
    uint16_t mode = flags & FStartMode;
    int32_t i = 0;
    while (i <= end) {
        const uint16_t t = CharTypeOf(b[i], b[i + 1], b[i + 2], lenient);
        if (t == TAscii) {
            i = AsciiRun(b, i, end, o.flags);
        } else if (t == TCrLf) {
            o.flags |= FDos;
            i += 1;
        } else if (t == TCr) {
            o.flags |= FMac;
        } else if (t == TLf) {
            o.flags |= FUnix;
        } else if (t == TLayout) {
        } else if (t == TKanjiIn) {
            o.flags |= FJis;
            Take(mode, MSJis);
            // This close to the end only the escape is stepped over, and what follows it is
            // classified like any other bytes.
            if (i + 3 >= end) {
                i += 2;
            } else {
                i = JisRun(b, i + 3, end, o.flags, lenient);
            }
        } else if (t == TKanjiOut) {
            o.flags |= FJis;
            // A sequence that leaves a section takes a JIS mode, while one that enters a section
            // takes MSJis. Only the first of them in the range has an effect, through Take.
            Take(mode, MJisKanji);
            i += 2;
        } else if (t == TKanaIn) {
            o.flags |= FJis;
            Take(mode, MSJis);
            if (b[i] == kEsc) i += 2;
        } else if (t == TKanaOut) {
            o.flags |= FJis;
            Take(mode, MJisKana);
        } else {
            const bool sjis = (t & (TSJisKana | TSJis2)) != 0;
            const bool euc = (t & (TEucKana | TEuc2)) != 0;
            if (euc && !sjis) {
                i = EucRun(b, i, end, o.flags, lenient);
                Take(mode, MEuc);
            } else if (sjis && !euc) {
                i = SjisRun(b, i, end, o.flags, lenient);
                Take(mode, MSJis);
            } else if (sjis && euc) {
                const Arbitration a = SjisOrEucModel(b, i, end, lenient);
                if (a.verdict == 1) {
                    Take(mode, MSJis);
                    o.flags |= FSJis;
                    if (a.sjisGaiji > 0) o.flags |= FSJisGaiji;
                    i += a.sjisLen - 1;
                } else if (a.verdict == 2) {
                    Take(mode, MEuc);
                    o.flags |= FEuc;
                    if (a.eucGaiji > 0) o.flags |= FEucGaiji;
                    i += a.eucLen - 1;
                } else {
                    // Undecided bytes set no flag and no mode; only the number to skip is chosen,
                    // by the mode, then by the codes seen so far, then by the longer reading. With
                    // neither seen, 0xB0 0xA1 0xB0 0x80 reads as 3 bytes of Shift-JIS or 2 of EUC,
                    // so 3 are skipped and 0x80 is classified next.
                    const bool hasS = (o.flags & FSJis) != 0, hasE = (o.flags & FEuc) != 0;
                    int32_t length;
                    if (a.sjisLen == a.eucLen || mode == MSJis) {
                        length = a.sjisLen;
                    } else if (mode == MEuc) {
                        length = a.eucLen;
                    } else if (hasS && !hasE) {
                        length = a.sjisLen;
                    } else if (hasE && !hasS) {
                        length = a.eucLen;
                    } else {
                        length = std::max(a.sjisLen, a.eucLen);
                    }
                    i += length - 1;
                }
            } else if (!Binary(o)) {
                return o;
            }
        }
        // Every branch leaves i on the last byte it consumed.
        i += 1;
    }
    Finish(o, last, i, mode);
    return o;
}

BufferOutcome LightSurvey(Buf b, bool lenient, uint16_t flags, int32_t allowance) {
    BufferOutcome o{0, flags, allowance, 0};
    const int32_t last = static_cast<int32_t>(b.size()) - 1;
    uint16_t mode = flags & FStartMode;
    int32_t i = 0;
    for (; i <= last - 2; ++i) {
        const uint8_t c = b[i];
        if (In(c, 0x20, 0x7E) || c == kTab || c == kFf) continue;
        // Taken as katakana without looking for an EUC pair. Under the strict set 0xC6 0xFC is
        // thus one katakana byte and one binary byte. ESC, the shift codes and 0x1A are binary
        // here as well.
        if (In(c, 0xA0, 0xDF)) {
            o.flags |= FSJis;
            Take(mode, MSJis);
        } else if (c == kCr) {
            if (b[i + 1] == kLf) {
                o.flags |= FDos;
                ++i;
            } else {
                o.flags |= FMac;
            }
        } else if (c == kLf) {
            o.flags |= FUnix;
        } else if (c >= 0x81 && SjisChar(c, b[i + 1], lenient)) {
            o.flags |= FSJis;
            if (lenient && SjisGaiji(c, b[i + 1])) o.flags |= FSJisGaiji;
            Take(mode, MSJis);
            ++i;
        } else if (!Binary(o)) {
            return o;
        }
    }
    Finish(o, last, i, mode);
    return o;
}

int32_t AllowanceOf(int32_t size, int16_t binRate) {
    const double x = static_cast<double>(size) / 100.0 * binRate;
    const double lower = std::floor(x);
    const double frac = x - lower;
    double r = lower;
    // An exact half goes up only from an odd number: 450 bytes at rate 1 give 4.5 and then 4, 550
    // bytes give 5.5 and then 6.
    if (frac > 0.5 || (frac == 0.5 && std::fmod(lower, 2.0) != 0.0)) r = lower + 1.0;
    return static_cast<int32_t>(r);
}

uint16_t RangeSurvey(Buf range, int16_t convMode, int16_t binRate) {
    const int32_t size = static_cast<int32_t>(range.size());
    if (size == 0) return 0;
    const bool full = (convMode & 0x0004) != 0, lenient = (convMode & 0x0008) != 0;
    uint16_t flags = 0;
    // Computed once from the whole range and used up across the chunks, not renewed for each.
    int32_t allowance = AllowanceOf(size, binRate);
    int32_t position = 0, remaining = size;
    while (remaining >= 3) {
        const int32_t chunk = std::min<int32_t>(remaining, 8192);
        // A chunk of its own, as the survey buffer holds it.
        const std::vector<uint8_t> buf(range.begin() + position, range.begin() + position + chunk);
        const BufferOutcome o = full ? FullSurvey(buf, lenient, flags, allowance)
                                     : LightSurvey(buf, lenient, flags, allowance);
        if (o.result == -1) return 0;
        flags = o.flags;
        allowance = o.allowance;
        // The next chunk starts at the first unconsumed byte, so a pair or escape cut by the
        // boundary is seen whole. For 8,200 letters the first step is 8,190, the second takes 8 of
        // the remaining 10, and the last 2 are never classified. A chunk has at least 3 bytes and
        // a leftover of at most 2, so each step advances.
        const int32_t step = chunk - o.leftover;
        remaining -= step;
        position += step;
    }
    // Text without a mode gets MSJis, so 0 is returned only for binary data or an empty range.
    if ((flags & FStartMode) == 0) flags |= MSJis;
    if (range[static_cast<size_t>(size - 1)] == 0x1A) flags |= FEofMark;
    return flags;
}

}  // namespace tavlo::test::model

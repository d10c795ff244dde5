// Byte-level classifiers: GetCharType, the four run scanners and SjisOrEuc.
#include "engine/CharType.h"

#include <algorithm>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Survey.h"
#include "settings/Setting.h"

namespace tavlo {

namespace {

using namespace ctl;

// The scanners look two bytes past `end`; keep that inside the span.
int32_t EndClamp(std::span<const uint8_t> buf, int32_t end) {
    const int64_t bound = static_cast<int64_t>(buf.size()) - 3;
    return static_cast<int32_t>(std::min<int64_t>(end, bound));
}

// Accepts a line end at i (CR LF as a pair) and records its kind; false
// when the byte at i is no line end. i is then the first byte after it.
bool LineEndAccept(std::span<const uint8_t> buf, int32_t& i, uint16_t& flags) {
    const uint8_t b = buf[i];
    if (b == Cr) {
        if (buf[i + 1] == Lf) {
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

// Byte classes for the stepping loops of SjisOrEuc, built from the rule-set
// predicates so that they cannot disagree with them.
constexpr uint8_t ClsKana = 0x01;       // Shift-JIS half-width katakana byte
constexpr uint8_t ClsSjisLead = 0x02;   // Shift-JIS lead under the rule set
constexpr uint8_t ClsSjisGaiji = 0x04;  // lead of a Shift-JIS gaiji (lenient)
constexpr uint8_t ClsLead88 = 0x08;     // 0x88: the trail decides
constexpr uint8_t ClsSjisTrail = 0x10;  // Shift-JIS trail byte
constexpr uint8_t ClsEucLead = 0x20;    // EUC lead under the rule set
constexpr uint8_t ClsEucGaiji = 0x40;   // lead of an EUC gaiji (lenient)
constexpr uint8_t ClsEucTrail = 0x80;   // EUC trail byte (also the kana byte after 0x8E)

struct ByteClasses {
    uint8_t cls[256];
};

constexpr ByteClasses ByteClassesMake(bool lenient) {
    ByteClasses t{};
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<uint8_t>(v);
        uint8_t c = 0;
        if (SjisKanaByte(b)) c |= ClsKana;
        if (SjisCharPair(b, 0x9F, lenient) || SjisCharPair(b, 0x40, lenient)) c |= ClsSjisLead;
        if (lenient && b != 0x88 && SjisGaijiCode(b, 0x40) && SjisCharPair(b, 0x40, true)) {
            c |= ClsSjisGaiji;
        }
        if (b == 0x88) c |= ClsLead88;
        if (SjisCharPair(0x81, b, false)) c |= ClsSjisTrail;
        if (EucCharPair(b, 0xA1, lenient)) c |= ClsEucLead;
        if (lenient && EucGaijiLead(b) && EucCharPair(b, 0xA1, true)) c |= ClsEucGaiji;
        if (EucCharPair(0xA1, b, false)) c |= ClsEucTrail;
        t.cls[v] = c;
    }
    return t;
}

constexpr ByteClasses kStrictClasses = ByteClassesMake(false);
constexpr ByteClasses kLenientClasses = ByteClassesMake(true);

const uint8_t* ClassesGet(bool lenient) {
    return lenient ? kLenientClasses.cls : kStrictClasses.cls;
}

// What the Shift-JIS reading finds at position i: a character pair, a kana
// byte, and whether the pair is a gaiji.
struct SjisStep {
    bool pair, kana, gaiji;
};

inline SjisStep SjisStepAt(const uint8_t* cls, const uint8_t* p, int32_t i, bool lenient) {
    const uint8_t c0 = cls[p[i]], b1 = p[i + 1];
    const bool low88 = ((c0 & ClsLead88) != 0) & (b1 < 0x9F);
    const bool pair =
        ((c0 & ClsSjisLead) != 0) & ((cls[b1] & ClsSjisTrail) != 0) & !(low88 & !lenient);
    const bool gaiji = pair & lenient & (((c0 & ClsSjisGaiji) != 0) | low88);
    return {pair, (c0 & ClsKana) != 0, gaiji};
}

// Where the steps of a block of eight positions start, for each pattern of
// pair positions (bit k: a pair starts at k if a step lands there) and each
// entry offset (0, or 1 after a pair that ended on the block's first byte).
struct BlockSteps {
    uint8_t starts[2][256];
    uint8_t exitOffset[2][256];
};

constexpr BlockSteps BlockStepsMake() {
    BlockSteps t{};
    for (int entry = 0; entry < 2; ++entry) {
        for (int pairs = 0; pairs < 256; ++pairs) {
            int k = entry, starts = 0;
            while (k < 8) {
                starts |= 1 << k;
                k += (pairs >> k & 1) ? 2 : 1;
            }
            t.starts[entry][pairs] = static_cast<uint8_t>(starts);
            t.exitOffset[entry][pairs] = static_cast<uint8_t>(k - 8);
        }
    }
    return t;
}

constexpr BlockSteps kBlockSteps = BlockStepsMake();

// Per-position findings of the Shift-JIS reading for 16 positions q[0..15]
// (reading q[16] as the last trail): bit k set where a pair, a kana byte or a
// gaiji pair starts at k.
struct SjisMasks {
    unsigned pairs, kana, gaiji;
};

#if defined(__SSE2__)
inline __m128i InRange(__m128i v, uint8_t lo, uint8_t hi) {
    const __m128i ge = _mm_cmpeq_epi8(_mm_max_epu8(v, _mm_set1_epi8(static_cast<char>(lo))), v);
    const __m128i le = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(static_cast<char>(hi))), v);
    return _mm_and_si128(ge, le);
}

inline SjisMasks SjisMasks16(const uint8_t* q, bool lenient) {
    const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + 1));
    const __m128i kana = InRange(v0, 0xA0, 0xDF);
    const __m128i trail =
        _mm_andnot_si128(_mm_cmpeq_epi8(v1, _mm_set1_epi8(0x7F)), InRange(v1, 0x40, 0xFC));
    const __m128i low88 = _mm_andnot_si128(
        InRange(v1, 0x9F, 0xFF), _mm_cmpeq_epi8(v0, _mm_set1_epi8(static_cast<char>(0x88))));
    __m128i lead, gaiji;
    if (lenient) {
        lead = _mm_or_si128(InRange(v0, 0x81, 0x9F), InRange(v0, 0xE0, 0xFC));
        gaiji = _mm_or_si128(_mm_or_si128(InRange(v0, 0x85, 0x87), InRange(v0, 0xEB, 0xFC)), low88);
    } else {
        lead = _mm_or_si128(_mm_or_si128(InRange(v0, 0x81, 0x84), InRange(v0, 0x88, 0x9F)),
                            InRange(v0, 0xE0, 0xEA));
        lead = _mm_andnot_si128(low88, lead);
        gaiji = _mm_setzero_si128();
    }
    const __m128i pair = _mm_and_si128(lead, trail);
    return {static_cast<unsigned>(_mm_movemask_epi8(pair)),
            static_cast<unsigned>(_mm_movemask_epi8(kana)),
            static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(pair, gaiji)))};
}
#else
inline SjisMasks SjisMasks16(const uint8_t* q, bool lenient) {
    const uint8_t* cls = ClassesGet(lenient);
    SjisMasks m{0, 0, 0};
    for (int k = 0; k < 16; ++k) {
        const SjisStep st = SjisStepAt(cls, q, k, lenient);
        m.pairs |= unsigned{st.pair} << k;
        m.kana |= unsigned{st.kana} << k;
        m.gaiji |= unsigned{st.gaiji} << k;
    }
    return m;
}
#endif

// The Shift-JIS reading of SjisOrEuc from `start`: returns the position
// where it stops (beyond `end` when it runs out) and counts the gaiji it
// steps over. Mixed kana bytes and pairs make every step depend on the one
// before, so 16 positions are classified at once and the steps through them
// are looked up, eight positions at a time.
int32_t SjisReading(const uint8_t* p, int32_t start, int32_t end, bool lenient, int32_t& gaiji) {
    int32_t i = start;  // block start
    unsigned entry = 0;
    while (i + 15 <= end) {
        const SjisMasks m = SjisMasks16(p + i, lenient);
        const unsigned lo = kBlockSteps.starts[entry][m.pairs & 0xFF];
        const unsigned mid = kBlockSteps.exitOffset[entry][m.pairs & 0xFF];
        const unsigned starts = lo | unsigned{kBlockSteps.starts[mid][m.pairs >> 8]} << 8;
        const unsigned stops = starts & ~(m.pairs | m.kana);
        if (stops != 0) {
            const int at = std::countr_zero(stops);
            const unsigned seen = starts & m.gaiji & ((1u << at) - 1);
            if (seen) gaiji += std::popcount(seen);
            return i + at;
        }
        if (const unsigned seen = starts & m.gaiji) gaiji += std::popcount(seen);
        entry = kBlockSteps.exitOffset[mid][m.pairs >> 8];
        i += 16;
    }
    i += static_cast<int32_t>(entry);
    const uint8_t* cls = ClassesGet(lenient);
    while (i <= end) {
        const SjisStep st = SjisStepAt(cls, p, i, lenient);
        if (!st.pair && !st.kana) break;
        gaiji += st.gaiji;
        i += st.pair ? 2 : 1;
    }
    return i;
}

// A Shift-JIS or EUC run: space, TAB, FF and line ends pass; `code`
// accepts a character at the position (returning its length, 0 for none)
// and records it in the flags.
template <typename CodeAccept>
void CodeRun(std::span<const uint8_t> buf, int32_t& pos, int32_t end, uint16_t& flags,
             int32_t& consumed, CodeAccept code) {
    end = EndClamp(buf, end);
    const int32_t start = pos;
    int32_t i = std::max(pos, 0);
    while (i <= end) {
        const uint8_t b = buf[i];
        if (BlankByte(b)) {
            ++i;
        } else if (const int n = code(b, buf[i + 1], flags)) {
            i += n;
        } else if (!LineEndAccept(buf, i, flags)) {
            break;
        }
    }
    RunEnd(start, i, pos, consumed);
}

}  // namespace

bool LenientRuleSet() {
    return (Setting.ConvMode & ConvGaijiChar) != 0;
}

CharType GetCharType(uint8_t b0, uint8_t b1, uint8_t b2) {
    if (b0 >= 0x20 && b0 <= 0x7E) return CtAscii;
    if (b0 == Esc) {
        if (b1 == 0x24 && (b2 == 0x42 || b2 == 0x40)) return CtKanjiIn;
        if (b1 == 0x28 && (b2 == 0x42 || b2 == 0x4A)) return CtKanjiOut;
        if (b1 == 0x28 && b2 == 0x49) return CtKanaIn;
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

    const bool lenient = LenientRuleSet();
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

CharType GetCharType(std::span<const uint8_t> buf, int32_t pos) {
    if (pos < 0 || static_cast<size_t>(pos) >= buf.size()) return 0;
    const size_t p = static_cast<size_t>(pos);
    const uint8_t b1 = p + 1 < buf.size() ? buf[p + 1] : 0;
    const uint8_t b2 = p + 2 < buf.size() ? buf[p + 2] : 0;
    return GetCharType(buf[p], b1, b2);
}

void AsciiCheck(std::span<const uint8_t> buf, int32_t& pos, int32_t end, uint16_t& flags) {
    end = EndClamp(buf, end);
    int32_t i = std::max(pos, 0);
    while (i <= end) {
        const uint8_t b = buf[i];
        if ((b >= 0x20 && b <= 0x7E) || b == Tab || b == Ff) {
            ++i;
        } else if (!LineEndAccept(buf, i, flags)) {
            break;
        }
    }
    pos = i - 1;
}

void SjisCheck(std::span<const uint8_t> buf, int32_t& pos, int32_t end, uint16_t& flags,
               int32_t& consumed) {
    const bool lenient = LenientRuleSet();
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

void EucCheck(std::span<const uint8_t> buf, int32_t& pos, int32_t end, uint16_t& flags,
              int32_t& consumed) {
    const bool lenient = LenientRuleSet();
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

void JisZenCheck(std::span<const uint8_t> buf, int32_t& pos, int32_t end, uint16_t& flags,
                 int32_t& consumed) {
    end = EndClamp(buf, end);
    const bool lenient = LenientRuleSet();
    const int32_t start = pos;
    int32_t i = std::max(pos, 0);
    while (i <= end && JisCharPair(buf[i], buf[i + 1], lenient)) {
        if (lenient && JisGaijiLead(buf[i])) flags |= JisGaiji;
        i += 2;
    }
    RunEnd(start, i, pos, consumed);
}

void SjisOrEuc(std::span<const uint8_t> buf, int32_t pos, int32_t end, int32_t& sjisLen,
               int32_t& eucLen, int32_t& sjisGaiji, int32_t& eucGaiji, int16_t& verdict) {
    end = EndClamp(buf, end);
    const bool lenient = LenientRuleSet();
    const uint8_t* p = buf.data();
    const int32_t start = std::max(pos, 0);
    sjisGaiji = 0;
    eucGaiji = 0;

    // Each reading steps over the characters of its code with the same
    // tests GetCharType applies; only the byte where it stops is classified
    // in full. A reading is implausible when that byte has no meaning but
    // one in the other code.
    int32_t i = SjisReading(p, start, end, lenient, sjisGaiji);
    const bool sjisPlausible =
        i > end || (GetCharType(p[i], p[i + 1], p[i + 2]) & ~(CtEucKana | CtEuc2)) != 0;
    sjisLen = i - pos;

    const uint8_t* cls = ClassesGet(lenient);
    i = start;
    while (i <= end) {
        const uint8_t b0 = p[i], b1 = p[i + 1];
        const uint8_t c0 = cls[b0];
        if (c0 & ClsEucLead) {
            if (!(cls[b1] & ClsEucTrail)) break;
            eucGaiji += (c0 & ClsEucGaiji) != 0;
        } else if (!EucKanaPair(b0, b1)) {
            break;
        }
        i += 2;
    }
    const bool eucPlausible =
        i > end || (GetCharType(p[i], p[i + 1], p[i + 2]) & ~(CtSJisKana | CtSJis2)) != 0;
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

// Byte-level classifiers: GetCharType, the four run scanners and SjisOrEuc.
//
// The scanners walk runs that are often long (a whole line of Japanese text
// or more), so besides the byte-by-byte loop that states the rules they have
// a block path: with SSE2, 16 positions are classified at once into masks
// (what unit starts at each position, if a step lands there) and the steps
// through the block are looked up in a table. The block path gives exactly
// the results of the byte loop; it only avoids a chain of dependent,
// unpredictable branches.
#include "engine/CharType.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "engine/ByteBlock.h"
#include "engine/SplatTable.h"
#include "engine/Survey.h"
#include "settings/Setting.h"

namespace tavlo {

namespace {

using namespace ctl;
using namespace block;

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

int BitCount(unsigned x) {
    x = x - ((x >> 1) & 0x55555555u);
    x = (x & 0x33333333u) + ((x >> 2) & 0x33333333u);
    x = (x + (x >> 4)) & 0x0F0F0F0Fu;
    return static_cast<int>((x * 0x01010101u) >> 24);
}

// --- Block steps -------------------------------------------------------------------

// What starts at each of 16 positions (bit k for position k).
struct BlockMasks {
    unsigned one = 0;    // a one-byte unit
    unsigned two = 0;    // a two-byte unit
    unsigned code = 0;   // a character of the run's code
    unsigned gaiji = 0;  // a gaiji character
    unsigned crlf = 0, cr = 0, lf = 0;
};

// The starts within one block of 16 and where the walk stops in it.
struct BlockWalk {
    unsigned starts;  // the units accepted in this block
    int stop;         // position of the first unit not accepted, or -1
};

[[gnu::always_inline]] inline BlockWalk BlockWalkGet(const BlockMasks& m, unsigned& entry) {
    // Both entry offsets are worked out ahead, so consecutive blocks do not
    // wait for each other.
    unsigned exit0, exit1;
    const unsigned starts0 = StartsGet(m.two, 0, exit0);
    const unsigned starts1 = StartsGet(m.two, 1, exit1);
    unsigned starts = entry ? starts1 : starts0;
    entry = entry ? exit1 : exit0;
    const unsigned stops = starts & ~(m.one | m.two);
    if (stops == 0) return {starts, -1};
    const int at = __builtin_ctz(stops);
    starts &= (1u << at) - 1;
    return {starts, at};
}

// Records the line ends and code bits of the accepted units.
inline void BlockFlags(const BlockMasks& m, unsigned starts, uint16_t codeFlag, uint16_t gaijiFlag,
                       uint16_t& flags) {
    if (starts & m.code) flags |= codeFlag;
    if (starts & m.gaiji) flags |= gaijiFlag;
    if (starts & m.crlf) flags |= DOS;
    if (starts & m.cr) flags |= Mac;
    if (starts & m.lf) flags |= Unix;
}

// Runs the block path of a scanner from i while a whole block lies within
// `end`; returns where the byte loop goes on and sets `stopped` when the run
// ended inside a block.
template <typename MaskFn>
int32_t BlockRun(const uint8_t* p, int32_t i, int32_t end, MaskFn masks, uint16_t codeFlag,
                 uint16_t gaijiFlag, uint16_t& flags, bool& stopped) {
    stopped = false;
    unsigned entry = 0;
    while (i + 15 <= end) {
        const BlockMasks m = masks(p + i);
        const BlockWalk w = BlockWalkGet(m, entry);
        BlockFlags(m, w.starts, codeFlag, gaijiFlag, flags);
        if (w.stop >= 0) {
            stopped = true;
            return i + w.stop;
        }
        i += 16;
    }
    return i + static_cast<int32_t>(entry);
}

#if defined(__SSE2__)
constexpr bool kBlocks = true;

// Line ends and blanks, shared by the masks of all scanners.
inline void LineEndMasks(const Block& b, BlockMasks& m, __m128i& ones, __m128i& twos) {
    const __m128i cr = Eq(b.v0, Cr), lfNext = Eq(b.v1, Lf);
    const __m128i crlf = And(cr, lfNext), loneCr = AndNot(lfNext, cr), lf = Eq(b.v0, Lf);
    m.crlf = Bits(crlf);
    m.cr = Bits(loneCr);
    m.lf = Bits(lf);
    ones = Or(loneCr, lf);
    twos = crlf;
}

inline __m128i BlankMask(__m128i v) {
    return Or(Eq(v, 0x20), Or(Eq(v, Tab), Eq(v, Ff)));
}

BlockMasks AsciiMasks(const uint8_t* q) {
    const Block b(q);
    BlockMasks m;
    __m128i ones, twos;
    LineEndMasks(b, m, ones, twos);
    ones = Or(ones, Or(InRange(b.v0, 0x20, 0x7E), Or(Eq(b.v0, Tab), Eq(b.v0, Ff))));
    m.one = Bits(ones);
    m.two = Bits(twos);
    return m;
}

BlockMasks SjisMasks(const uint8_t* q, bool lenient) {
    const Block b(q);
    BlockMasks m;
    __m128i ones, twos;
    LineEndMasks(b, m, ones, twos);
    const SjisVec s = SjisVecGet(b, lenient);
    m.one = Bits(Or(ones, Or(BlankMask(b.v0), s.kana)));
    m.two = Bits(Or(twos, s.pair));
    m.code = Bits(Or(s.pair, s.kana));
    m.gaiji = Bits(s.gaiji);
    return m;
}

BlockMasks EucMasks(const uint8_t* q, bool lenient) {
    const Block b(q);
    BlockMasks m;
    __m128i ones, twos, pair, gaiji;
    LineEndMasks(b, m, ones, twos);
    EucVecGet(b, lenient, pair, gaiji);
    m.one = Bits(Or(ones, BlankMask(b.v0)));
    m.two = Bits(Or(twos, pair));
    m.code = Bits(pair);
    m.gaiji = Bits(gaiji);
    return m;
}
#else
constexpr bool kBlocks = false;
BlockMasks AsciiMasks(const uint8_t*) {
    return {};
}
BlockMasks SjisMasks(const uint8_t*, bool) {
    return {};
}
BlockMasks EucMasks(const uint8_t*, bool) {
    return {};
}
#endif

// --- SjisOrEuc readings ---------------------------------------------------------------

// One reading's progress: where it stopped (-1 while it goes on), the gaiji
// it stepped over, and (Shift-JIS) the entry offset into the next block.
struct Reading {
    int32_t stop = -1;
    int32_t gaiji = 0;
    unsigned entry = 0;
};

#if defined(__SSE2__)
inline void SjisBlockRead(const Block& b, int32_t i, bool lenient, Reading& r) {
    const SjisVec s = SjisVecGet(b, lenient);
    BlockMasks m;
    m.one = Bits(s.kana);
    m.two = Bits(s.pair);
    m.gaiji = Bits(s.gaiji);
    const BlockWalk w = BlockWalkGet(m, r.entry);
    if (const unsigned seen = w.starts & m.gaiji) r.gaiji += BitCount(seen);
    if (w.stop >= 0) r.stop = i + w.stop;
}

// The EUC reading's steps are all two bytes: the even positions.
inline void EucBlockRead(const Block& b, int32_t i, bool lenient, Reading& r) {
    __m128i pair, gaijiVec;
    EucVecGet(b, lenient, pair, gaijiVec);
    constexpr unsigned kEven = 0x5555;
    const unsigned stops = ~Bits(pair) & kEven;
    unsigned seen = Bits(gaijiVec) & kEven;
    if (stops != 0) {
        const int at = __builtin_ctz(stops);
        seen &= (1u << at) - 1;
        r.stop = i + at;
    }
    if (seen) r.gaiji += BitCount(seen);
}
#endif

#if defined(__SSE2__)
// Both readings 16 positions at a time while a block lies within `end`;
// returns where the byte loops go on. Kept out of line: most runs end before
// they get here, and its setup would otherwise be paid by every call.
[[gnu::noinline]] int32_t BlockReadings(const uint8_t* p, int32_t i, int32_t end, bool lenient,
                                        Reading& sjis, Reading& euc) {
    while (i + 15 <= end && (sjis.stop < 0 || euc.stop < 0)) {
        const Block b(p + i);
        if (sjis.stop < 0) SjisBlockRead(b, i, lenient, sjis);
        if (euc.stop < 0) EucBlockRead(b, i, lenient, euc);
        i += 16;
    }
    return i;
}
#endif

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

#if defined(__x86_64__) || defined(__i386__)
// The two readings 32 positions at a time, for processors with AVX2 (the
// Shift-JIS reading of EUC text is the survey's and the conversion's
// costliest loop). Same results as the 16-position blocks.
namespace wide {

#define TAVLO_AVX2 __attribute__((target("avx2,popcnt,bmi")))

// The constants are read from kSplatTable, which the vector instructions
// take as memory operands.
template <uint8_t B>
TAVLO_AVX2 inline __m256i Splat() {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(kSplatTable[B].data()));
}
template <uint8_t B>
TAVLO_AVX2 inline __m256i Eq(__m256i v) {
    return _mm256_cmpeq_epi8(v, Splat<B>());
}
template <uint8_t Lo, uint8_t Hi>
TAVLO_AVX2 inline __m256i InRange(__m256i v) {
    const __m256i over =
        _mm256_subs_epu8(_mm256_sub_epi8(v, Splat<Lo>()), Splat<static_cast<uint8_t>(Hi - Lo)>());
    return _mm256_cmpeq_epi8(over, _mm256_setzero_si256());
}
TAVLO_AVX2 inline uint64_t Bits(__m256i v) {
    return static_cast<uint32_t>(_mm256_movemask_epi8(v));
}

// StartsGet for 32 positions.
inline uint64_t Starts32(uint64_t two, uint64_t entry, uint64_t& exitEntry) {
    return block::UnitStartsGet<32>(two, entry, exitEntry);
}

// Shift-JIS kana bytes, pairs and gaiji pairs at 32 positions (v1: the
// bytes one further).
struct SjisBits {
    uint64_t kana, pair, gaiji;
};
[[gnu::always_inline]] TAVLO_AVX2 inline SjisBits SjisBitsGet(__m256i v0, __m256i v1,
                                                              bool lenient) {
    const __m256i kana = InRange<0xA0, 0xDF>(v0);
    const __m256i trail = _mm256_andnot_si256(Eq<0x7F>(v1), InRange<0x40, 0xFC>(v1));
    const __m256i low88 = _mm256_andnot_si256(InRange<0x9F, 0xFF>(v1), Eq<0x88>(v0));
    __m256i lead, gaiji;
    if (lenient) {
        lead = _mm256_or_si256(InRange<0x81, 0x9F>(v0), InRange<0xE0, 0xFC>(v0));
        gaiji = _mm256_or_si256(_mm256_or_si256(InRange<0x85, 0x87>(v0), InRange<0xEB, 0xFC>(v0)),
                                low88);
    } else {
        lead = _mm256_or_si256(_mm256_or_si256(InRange<0x81, 0x84>(v0), InRange<0x88, 0x9F>(v0)),
                               InRange<0xE0, 0xEA>(v0));
        lead = _mm256_andnot_si256(low88, lead);
        gaiji = _mm256_setzero_si256();
    }
    const __m256i pair = _mm256_and_si256(lead, trail);
    return {Bits(kana), Bits(pair), Bits(_mm256_and_si256(pair, gaiji))};
}

// SjisCheck's block path 32 positions at a time: from i while a block lies
// within `end`, recording what the accepted units are. Returns the first
// position not yet walked, with `stopped` set when the run ended there.
TAVLO_AVX2 int32_t SjisScan(const uint8_t* p, int32_t i, int32_t end, bool lenient, uint16_t& flags,
                            bool& stopped) {
    stopped = false;
    uint64_t entry = 0, code = 0, gaiji = 0, crlf = 0, cr = 0, lf = 0;
    while (i + 31 <= end) {
        const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 1));
        const SjisBits s = SjisBitsGet(v0, v1, lenient);
        const __m256i crv = Eq<Cr>(v0), lfNext = Eq<Lf>(v1), lfv = Eq<Lf>(v0);
        const uint64_t crlfs = Bits(_mm256_and_si256(crv, lfNext));
        const uint64_t crs = Bits(_mm256_andnot_si256(lfNext, crv)), lfs = Bits(lfv);
        const uint64_t blanks =
            Bits(_mm256_or_si256(Eq<0x20>(v0), _mm256_or_si256(Eq<Tab>(v0), Eq<Ff>(v0))));
        const uint64_t one = s.kana | blanks | crs | lfs, two = s.pair | crlfs;
        uint64_t exitEntry;
        uint64_t starts = Starts32(two, entry, exitEntry);
        entry = exitEntry;
        const uint64_t stops = starts & ~(one | two);
        int at = -1;
        if (stops) {
            at = __builtin_ctzll(stops);
            starts &= (1ull << at) - 1;
        }
        code |= starts & (s.pair | s.kana);
        gaiji |= starts & s.gaiji;
        crlf |= starts & crlfs;
        cr |= starts & crs;
        lf |= starts & lfs;
        if (at >= 0) {
            stopped = true;
            i += at;
            break;
        }
        i += 32;
    }
    if (code) flags |= SJis;
    if (gaiji) flags |= SJisGaiji;
    if (crlf) flags |= DOS;
    if (cr) flags |= Mac;
    if (lf) flags |= Unix;
    return stopped ? i : i + static_cast<int32_t>(entry);
}

// Runs both readings from i while a block of 32 lies within `end`; returns
// where the 16-position blocks go on.
TAVLO_AVX2 int32_t ReadingsRun(const uint8_t* p, int32_t i, int32_t end, bool lenient,
                               Reading& sjis, Reading& euc) {
    while (i + 31 <= end && (sjis.stop < 0 || euc.stop < 0)) {
        const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i));
        const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + i + 1));
        if (sjis.stop < 0) {
            const SjisBits s = SjisBitsGet(v0, v1, lenient);
            const uint64_t one = s.kana, two = s.pair, gaijis = s.gaiji;
            // A run is read from its start, so this block's entry is known
            // at once: the blocks need not be worked out for both entries.
            uint64_t exitEntry;
            uint64_t starts = Starts32(two, sjis.entry, exitEntry);
            sjis.entry = static_cast<unsigned>(exitEntry);
            if (const uint64_t stops = starts & ~(one | two)) {
                const int at = __builtin_ctzll(stops);
                starts &= (1ull << at) - 1;
                sjis.stop = i + at;
            }
            sjis.gaiji += __builtin_popcountll(starts & gaijis);
        }
        if (euc.stop < 0) {
            const __m256i trail = InRange<0xA1, 0xFE>(v1);
            __m256i lead, gaiji;
            if (lenient) {
                lead = InRange<0xA1, 0xFE>(v0);
                gaiji = _mm256_and_si256(
                    _mm256_or_si256(InRange<0xA9, 0xAF>(v0), InRange<0xF5, 0xFE>(v0)), trail);
            } else {
                lead = _mm256_or_si256(InRange<0xA1, 0xA8>(v0), InRange<0xB0, 0xF4>(v0));
                gaiji = _mm256_setzero_si256();
            }
            const __m256i kanaPair = _mm256_and_si256(Eq<0x8E>(v0), InRange<0xA0, 0xDF>(v1));
            const __m256i pair = _mm256_or_si256(_mm256_and_si256(lead, trail), kanaPair);
            constexpr uint64_t kEven = 0x55555555u;
            uint64_t seen = Bits(gaiji) & kEven;
            if (const uint64_t stops = ~Bits(pair) & kEven) {
                const int at = __builtin_ctzll(stops);
                seen &= (1ull << at) - 1;
                euc.stop = i + at;
            }
            euc.gaiji += __builtin_popcountll(seen);
        }
        i += 32;
    }
    return i;
}

#undef TAVLO_AVX2

bool Usable() {
    static const bool usable = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt") &&
                               __builtin_cpu_supports("bmi");
    return usable;
}

}  // namespace wide
#endif

// Both readings from `start` in one pass over the blocks; each stops on its
// own (beyond `end` when it runs out).
void ReadingsGet(const uint8_t* p, int32_t start, int32_t end, bool lenient, Reading& sjis,
                 Reading& euc) {
    int32_t i = start;
#if defined(__x86_64__) || defined(__i386__)
    if (wide::Usable()) i = wide::ReadingsRun(p, i, end, lenient, sjis, euc);
#endif
#if defined(__SSE2__)
    if (i + 15 <= end && (sjis.stop < 0 || euc.stop < 0))
        i = BlockReadings(p, i, end, lenient, sjis, euc);
#endif
    if (sjis.stop < 0) {
        sjis.stop = SjisTailRead(p, i + static_cast<int32_t>(sjis.entry), end, lenient, sjis.gaiji);
    }
    if (euc.stop < 0) euc.stop = EucTailRead(p, i, end, lenient, euc.gaiji);
}

// A Shift-JIS or EUC run: the block path, then the byte loop, in which
// space, TAB, FF and line ends pass and `code` accepts a character at the
// position (returning its length, 0 for none) and records it in the flags.
template <typename WideFn, typename MaskFn, typename CodeAccept>
void CodeRun(std::span<const uint8_t> buf, int32_t& pos, int32_t end, uint16_t& flags,
             int32_t& consumed, WideFn wide, MaskFn masks, uint16_t codeFlag, uint16_t gaijiFlag,
             CodeAccept code) {
    end = EndClamp(buf, end);
    const uint8_t* p = buf.data();
    const int32_t start = pos;
    int32_t i = std::max(pos, 0);
    bool stopped = false;
    i = wide(p, i, end, flags, stopped);
    if (!stopped && kBlocks) i = BlockRun(p, i, end, masks, codeFlag, gaijiFlag, flags, stopped);
    while (!stopped && i <= end) {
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

// --- Run scanners -------------------------------------------------------------------------

void AsciiCheck(std::span<const uint8_t> buf, int32_t& pos, int32_t end, uint16_t& flags) {
    end = EndClamp(buf, end);
    const uint8_t* p = buf.data();
    int32_t i = std::max(pos, 0);
    bool stopped = false;
    if constexpr (kBlocks) i = BlockRun(p, i, end, AsciiMasks, 0, 0, flags, stopped);
    while (!stopped && i <= end) {
        const uint8_t b = p[i];
        if ((b >= 0x20 && b <= 0x7E) || b == Tab || b == Ff) {
            ++i;
        } else if (!LineEndAccept(p, i, flags)) {
            break;
        }
    }
    pos = i - 1;
}

void SjisCheck(std::span<const uint8_t> buf, int32_t& pos, int32_t end, uint16_t& flags,
               int32_t& consumed) {
    const bool lenient = LenientRuleSet();
    auto masks = [lenient](const uint8_t* q) { return SjisMasks(q, lenient); };
    // 32 positions at a time first where the processor has AVX2.
    auto wide = [lenient](const uint8_t* p, int32_t i, int32_t end, uint16_t& f, bool& stopped) {
#if defined(__x86_64__) || defined(__i386__)
        if (wide::Usable()) return wide::SjisScan(p, i, end, lenient, f, stopped);
#endif
        stopped = false;
        return i;
    };
    CodeRun(buf, pos, end, flags, consumed, wide, masks, SJis, SJisGaiji,
            [lenient](uint8_t b0, uint8_t b1, uint16_t& f) {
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
    auto masks = [lenient](const uint8_t* q) { return EucMasks(q, lenient); };
    auto narrow = [](const uint8_t*, int32_t i, int32_t, uint16_t&, bool& stopped) {
        stopped = false;
        return i;
    };
    CodeRun(buf, pos, end, flags, consumed, narrow, masks, Euc, EucGaiji,
            [lenient](uint8_t b0, uint8_t b1, uint16_t& f) {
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

// --- SjisOrEuc ------------------------------------------------------------------------------

void SjisOrEuc(std::span<const uint8_t> buf, int32_t pos, int32_t end, int32_t& sjisLen,
               int32_t& eucLen, int32_t& sjisGaiji, int32_t& eucGaiji, int16_t& verdict) {
    end = EndClamp(buf, end);
    const bool lenient = LenientRuleSet();
    const uint8_t* p = buf.data();
    const int32_t start = std::max(pos, 0);

    // Each reading steps over the characters of its code with the tests
    // GetCharType applies; only the byte where it stops is classified in
    // full. A reading is implausible when that byte has no meaning but one
    // in the other code.
    Reading sjis, euc;
    ReadingsGet(p, start, end, lenient, sjis, euc);
    sjisGaiji = sjis.gaiji;
    eucGaiji = euc.gaiji;
    int32_t i = sjis.stop;
    const bool sjisPlausible =
        i > end || (GetCharType(p[i], p[i + 1], p[i + 2]) & ~(CtEucKana | CtEuc2)) != 0;
    sjisLen = i - pos;
    i = euc.stop;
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

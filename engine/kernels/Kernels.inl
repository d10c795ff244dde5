// The block kernels, written once over the vector type of the namespace they
// are included in (Vec, kWidth and its operations; the byte rules of
// Rules.inl). No include guard: each instruction set's build includes it.
//
// A kernel classifies a block of kWidth positions at once into bit masks
// (what unit would start at each position if a step landed there), finds
// where the units really start with a carry through each stretch of
// two-byte units, and takes the units before the first one that the
// run-by-run path would treat in any other way than the kernel can prove.

constexpr int W = kWidth;
constexpr uint64_t kBlockMask = W == 64 ? ~uint64_t{0} : (uint64_t{1} << (W % 64)) - 1;
constexpr uint64_t kEven = kBlockMask / 3;

// The positions below `at` (0 to 64).
[[gnu::always_inline]] inline uint64_t Below(int at) {
    return at >= 64 ? ~uint64_t{0} : (uint64_t{1} << at) - 1;
}

// Where the units start in a block, given the positions where a two-byte
// unit would start if a step landed there (`two`) and the entry offset (1
// when the unit before the block covers its first byte). Inside a stretch of
// consecutive two-byte positions the units start on every other position
// from the stretch's first one; a stretch of odd length covers the position
// after it as well. The stretches are told apart by their first position's
// parity with a carry through each stretch. `exitEntry` is the next block's
// entry offset.
[[gnu::always_inline]] inline uint64_t UnitStarts(uint64_t two, uint64_t entry,
                                                  uint64_t& exitEntry) {
    constexpr uint64_t kOdd = kEven << 1;
    const uint64_t t = two & ~entry;
    const uint64_t first = t & ~(t << 1);
    const uint64_t evenCarry = t + (first & kEven), oddCarry = t + (first & kOdd);
    const uint64_t evenRuns = t & ~evenCarry, oddRuns = t & ~oddCarry;
    const uint64_t evenEnds = evenCarry & ~t, oddEnds = oddCarry & ~t;
    const uint64_t covered =
        entry | (evenRuns & kOdd) | (oddRuns & kEven) | (evenEnds & kOdd) | (oddEnds & kEven);
    const uint64_t starts = ~covered & kBlockMask;
    // A two-byte unit at the last position covers the next block's first.
    exitEntry = (starts & t) >> (W - 1) & 1;
    return starts;
}

// Of the Shift-JIS unit starts, those that the run-by-run path classifies
// afresh: the first after a byte that ends a Shift-JIS run (`enders`), or
// the first in the block when no run is going on at its start. A carry from
// each ender runs over the positions that are neither and lands on the next
// unit start that is one.
[[gnu::always_inline]] inline uint64_t RunStarts(uint64_t sjis, uint64_t enders, bool entryNone) {
    const uint64_t pass = ~(sjis | enders) & kBlockMask;
    const uint64_t landed = pass + ((enders << 1) | (entryNone ? 1 : 0));
    return landed & ~pass & sjis;
}

// Whether no Shift-JIS run is going on after the units below `below`.
[[gnu::always_inline]] inline bool NoneAfter(uint64_t sjis, uint64_t enders, uint64_t below,
                                             bool entryNone) {
    const uint64_t seen = (sjis | enders) & below;
    if (seen == 0) return entryNone;
    return enders >> (63 - __builtin_clzll(seen)) & 1;
}

// Line ends at each position: CR LF (two bytes), and a lone CR or an LF.
struct LineEnds {
    uint64_t crlf, cr, lf;
};
[[gnu::always_inline]] inline LineEnds LineEndsOf(Vec v0, Vec v1) {
    const Vec cr = Eq(v0, 0x0D), lfNext = Eq(v1, 0x0A);
    return {Bits(And(cr, lfNext)), Bits(AndNot(lfNext, cr)), Bits(Eq(v0, 0x0A))};
}

// The Shift-JIS and EUC code of the pairs whose leads are marked in `leads`,
// the other bytes of v0 unchanged (EUC and JIS codes alike: the arithmetic
// sees the bytes without bit 7).
[[gnu::always_inline]] inline Vec PairsToSjis(Vec v0, Vec leads, Vec trails) {
    const Vec x = Low7(v0);
    const Vec lead = SjisLeadOf(x), trail = SjisTrailOf(PrevByte(x), x);
    return Select(leads, lead, Select(trails, trail, v0));
}

// Writes the `at` output bytes of a block from `src` (the block's output
// form, readable for 2W bytes from its start), turning each lone CR or LF
// marked in `lone` into CR LF and, for each EUC katakana pair marked in
// `kana`, writing its kana byte alone. Returns the output length.
[[gnu::always_inline]] inline int32_t EventsWrite(const uint8_t* src, uint8_t* out, int at,
                                                  uint64_t lone, uint64_t kana) {
    uint64_t events = (lone | kana) & Below(at);
#ifdef TAVLO_KERNELS_LINE_END_TABLE
    static_assert(W == 64);
    if ((kana & Below(at)) == 0) return LoneLineEndsWrite(src, out, at, events);
#endif
    int q = 0;
    int32_t o = 0;
    while (events) {
        const int e = __builtin_ctzll(events);
        events &= events - 1;
        Store(out + o, Load(src + q));
        o += e - q;
        if (lone >> e & 1) {
            out[o] = 0x0D;
            out[o + 1] = 0x0A;
            o += 2;
            q = e + 1;
        } else {
            out[o] = src[e + 1];
            o += 1;
            q = e + 2;
            events &= ~(uint64_t{1} << (e + 1));
        }
    }
    Store(out + o, Load(src + q));
    return o + (at - q);
}

// --- Both readings of an ambiguous run ----------------------------------------------------

template <bool Lenient>
int32_t ReadingsWith(const uint8_t* p, int32_t i, int32_t end, Reading& sjis, Reading& euc) {
    while (i + W - 1 <= end && (sjis.stop < 0 || euc.stop < 0)) {
        const Vec v0 = Load(p + i), v1 = Load(p + i + 1);
        if (sjis.stop < 0) {
            const Vec pairV = SjisPairOf(v0, v1, Lenient);
            const uint64_t kana = Bits(SjisKanaOf(v0)), pair = Bits(pairV);
            // A run is read from its start, so each block's entry is known.
            uint64_t exitEntry;
            uint64_t starts = UnitStarts(pair, sjis.entry, exitEntry);
            sjis.entry = static_cast<uint32_t>(exitEntry);
            if (const uint64_t stops = starts & ~(kana | pair)) {
                const int at = __builtin_ctzll(stops);
                starts &= Below(at);
                sjis.stop = i + at;
            }
            if constexpr (Lenient) {
                sjis.gaiji += __builtin_popcountll(starts & Bits(And(pairV, SjisGaijiOf(v0, v1))));
            }
        }
        if (euc.stop < 0) {
            // The EUC reading's steps are all two bytes: the even positions.
            const Vec pairV = EucPairOf(v0, v1, Lenient);
            uint64_t seen = 0;
            if constexpr (Lenient) seen = Bits(And(pairV, EucGaijiLeadOf(v0))) & kEven;
            if (const uint64_t stops = ~Bits(Or(pairV, EucKanaOf(v0, v1))) & kEven) {
                const int at = __builtin_ctzll(stops);
                seen &= Below(at);
                euc.stop = i + at;
            }
            euc.gaiji += __builtin_popcountll(seen);
        }
        i += W;
    }
    return i;
}

int32_t Readings(const uint8_t* p, int32_t i, int32_t end, bool lenient, Reading& sjis,
                 Reading& euc) {
    return lenient ? ReadingsWith<true>(p, i, end, sjis, euc)
                   : ReadingsWith<false>(p, i, end, sjis, euc);
}

// The verdict on an ambiguous run at s: 1 Shift-JIS, 2 EUC, 0 undecided,
// -1 when the kernels cannot tell (a reading runs on past the blocks, or
// stops at ESC or SO, whose meaning depends on what follows). A reading is
// implausible when the byte it stops at has no meaning but one in the other
// code: unless it is a byte with a meaning of its own, or (under the
// lenient set) the other code's gaiji, whose gaiji mark is a meaning too.
struct Verdict {
    int verdict;
    int32_t sjisStop, eucStop, sjisGaiji, eucGaiji;
};
template <bool Lenient>
Verdict VerdictAt(const uint8_t* p, int32_t s, int32_t end) {
    Reading sjis, euc;
    ReadingsWith<Lenient>(p, s, end, sjis, euc);
    if (sjis.stop < 0 || euc.stop < 0) return {-1, 0, 0, 0, 0};
    const B8 bs{p[sjis.stop]}, bs1{p[sjis.stop + 1]}, be{p[euc.stop]}, be1{p[euc.stop + 1]};
    if (bs.v == 0x1B || bs.v == 0x0E || be.v == 0x1B || be.v == 0x0E) return {-1, 0, 0, 0, 0};
    bool sjisPlausible = LoneMeaningOf(bs), eucPlausible = LoneMeaningOf(be);
    if constexpr (Lenient) {
        sjisPlausible = sjisPlausible || (EucPairOf(bs, bs1, true) && EucGaijiLeadOf(bs));
        eucPlausible = eucPlausible || (SjisPairOf(be, be1, true) && SjisGaijiOf(be, be1));
    }
    int v = 0;
    if (sjisPlausible && eucPlausible) {
        v = sjis.gaiji < euc.gaiji ? 1 : sjis.gaiji > euc.gaiji ? 2 : 0;
    } else if (sjisPlausible) {
        v = 1;
    } else if (eucPlausible) {
        v = 2;
    }
    return {v, sjis.stop, euc.stop, sjis.gaiji, euc.gaiji};
}

// --- Conversion --------------------------------------------------------------------

// A Shift-JIS run or classification in a normal mode: ASCII text, TAB and
// FF are copied, line ends become CR LF, Shift-JIS characters are copied.
// Stops at a byte the copiers would drop or end on, at a run start that
// also reads as EUC, and (when gaiji are replaced) at a gaiji.
//
// Returns true when it stopped at a run start that reads both ways (and at
// nothing else there).
template <bool Lenient, bool Replace, bool Lite>
bool ConvSjis(ConvIo& io) {
    const uint8_t* p = io.in;
    int32_t i = io.pos;
    int32_t o = io.o;
    bool none = io.run == Run::None;
    bool started = false, ambiguous = false;
    // The blocks are taken whole, so that no block's loads wait for the
    // last one's classification: `entry` is 1 when a two-byte unit at the
    // end of the last block covers this one's first byte. Where the blocks
    // end there, the unit is given back, with `none` and `started` as
    // before it.
    uint64_t entry = 0;
    bool noneAtLast = none, startedAtLast = false;
    // Two blocks of input and three of output room: a block's line ends
    // are written from the input itself, a segment at a time.
    while (i + 2 * W - 1 <= io.end && io.outEnd - o >= 3 * W) {
        const Vec v0 = Load(p + i), v1 = Load(p + i + 1);
        const LineEnds le = LineEndsOf(v0, v1);
        const Vec endersV = Or(InRange(v0, 0x21, 0x7E), Eq(v0, 0x0C));
        const uint64_t enders = Bits(endersV);
        // AsciiTextOf, from the enders: they are all of it but space and TAB.
        const uint64_t text = Bits(Or(endersV, Or(Eq(v0, 0x20), Eq(v0, 0x09))));
        if (Bits(v0) == 0) {
            // No byte of 0x80 and above: one-byte units but for CR LF.
            const uint64_t starts = ~((le.crlf << 1) | entry) & kBlockMask;
            const uint64_t lone = (le.cr | le.lf) & starts;
            const uint64_t stop = starts & ~(text | le.crlf | le.cr | le.lf);
            const int at = stop ? __builtin_ctzll(stop) : W;
            if (enders & starts & Below(at)) none = true;
            if ((lone & Below(at)) == 0) {
                Store(io.out + o, v0);
                o += at;
            } else {
                o += EventsWrite(p + i, io.out + o, at, lone, 0);
            }
            i += at;
            if (stop) {
                entry = 0;
                break;
            }
            // A CR LF at the end: neither changes `none`.
            entry = (le.crlf & starts) >> (W - 1);
            noneAtLast = none;
            startedAtLast = started;
            continue;
        }
        const uint64_t kana = Bits(SjisKanaOf(v0));
        const Vec pairV = SjisPairOf(v0, v1, Lenient);
        const uint64_t pair = Bits(pairV);
        const uint64_t lone = le.cr | le.lf;
        const uint64_t two = pair | le.crlf;
        uint64_t exitEntry;
        const uint64_t starts = UnitStarts(two, entry, exitEntry);
        const uint64_t sjis = starts & (kana | pair), ends = starts & enders;
        const uint64_t fresh = RunStarts(sjis, ends, none);
        uint64_t bad = starts & ~(kana | text | lone | two), both = 0;
        if constexpr (Replace) bad |= starts & Bits(And(pairV, SjisGaijiOf(v0, v1)));
        if constexpr (!Lite) {
            // Only a run start that classification meets can read as EUC.
            if (fresh) both = fresh & Bits(Or(EucPairOf(v0, v1, Lenient), EucKanaOf(v0, v1)));
            // While the state is still EUC, 0x8F may lead an EUC supplementary
            // character: the run-by-run path takes it.
            if (io.state == kModeEuc && !started) bad |= fresh & (0 - fresh) & Bits(Eq(v0, 0x8F));
        }
        const uint64_t firstBad = bad & (0 - bad);
        bad |= both;
        const int at = bad ? __builtin_ctzll(bad) : W;
        const uint64_t below = Below(at);
        noneAtLast = NoneAfter(sjis, ends, Below(W - 1), none);
        startedAtLast = started || (fresh & Below(W - 1));
        if (fresh & below) started = true;
        none = NoneAfter(sjis, ends, below, none);
        const uint64_t events = starts & lone & below;
        if (events == 0) {
            Store(io.out + o, v0);
            o += at;
        } else {
            o += EventsWrite(p + i, io.out + o, at, lone & starts, 0);
        }
        i += at;
        if (bad) {
            ambiguous = (both >> at & 1) && !(firstBad >> at & 1);
            entry = 0;
            break;
        }
        entry = exitEntry;
    }
    if (entry) {
        // The unit at the end of the last block (a pair, or CR LF: one
        // output byte each so far) is the run-by-run path's.
        --i;
        --o;
        none = noneAtLast;
        started = startedAtLast;
    }
    io.pos = i;
    io.o = o;
    io.run = none ? Run::None : Run::Sjis;
    if (started) io.state = kModeSJis;
    return ambiguous;
}

// EUC stretches that classification meets while the state prefers EUC:
// `euc` the EUC unit starts of a block, `fresh` those classified afresh
// (the first after a byte that ends a run). A stretch that classification
// reads both ways is settled as EUC without its Shift-JIS reading when the
// EUC reading has no gaiji and stops at a byte with a meaning of its own:
// then the EUC reading is plausible and has no fewer gaiji, so the verdict
// is EUC or undecided, which the state turns into EUC. Returns the fresh
// starts of the stretches not shown to be so, from the first on; `hard`
// says that stretch is not so (rather than running on past the block).
[[gnu::always_inline]] inline uint64_t StretchesUnsettled(uint64_t euc, uint64_t fresh,
                                                          uint64_t gaiji, uint64_t meaning,
                                                          bool& hard) {
    const uint64_t cover = euc | (euc << 1);  // both bytes of every EUC unit
    uint64_t sum;                             // a carry through each fresh stretch
    // A carry out of a block of 64 is a stretch that runs on past it (a
    // narrower block keeps it, in a bit no byte's meaning has).
    const bool carryOut = __builtin_add_overflow(cover, fresh, &sum);
    const uint64_t stretches = cover & ~sum, after = sum & ~cover;
    const uint64_t problems = (after & ~meaning) | (stretches & gaiji);
    if (problems == 0 && !carryOut) return 0;
    // The fresh start of the first problem's stretch, and every later one.
    const int q = problems ? __builtin_ctzll(problems) : 64;
    hard = q < W;
    const uint64_t first = fresh & Below(q + 1);
    return fresh & ~Below(63 - __builtin_clzll(first));
}

// An EUC run while the state is EUC: space and TAB copied, line ends as
// CR LF, double-byte characters through the code arithmetic, 0x8E katakana
// as the kana byte, and the ASCII text between runs copied, with each later
// run that classification would settle as EUC taken on. Leaves `run` None
// where classification takes over and EUC where the EUC copier goes on (a
// gaiji to replace, the end of the blocks or of the output room).
template <bool Lenient, bool Replace>
void ConvEuc(ConvIo& io) {
    const uint8_t* p = io.in;
    int32_t i = io.pos;
    int32_t o = io.o;
    bool none = io.run == Run::None;
    // A stretch classification would meet that runs on past a block: where
    // it starts in the input and in the output (-1: none). It is taken on
    // while the next blocks read it; if it turns out not to be settled as
    // EUC, the output goes back to its start, which is left to
    // classification.
    int32_t pendI = -1, pendO = 0;
    alignas(64) uint8_t form[2 * W] = {};
    while (i + W - 1 <= io.end && io.outEnd - o >= 3 * W) {
        const Vec v0 = Load(p + i), v1 = Load(p + i + 1);
        const Vec pairV = EucPairOf(v0, v1, Lenient);
        const uint64_t pair = Bits(pairV), kana = Bits(EucKanaOf(v0, v1));
        const uint64_t blank = Bits(Or(Eq(v0, 0x20), Eq(v0, 0x09)));
        const uint64_t enders = Bits(Or(InRange(v0, 0x21, 0x7E), Eq(v0, 0x0C)));
        const LineEnds le = LineEndsOf(v0, v1);
        const uint64_t lone = le.cr | le.lf;
        const uint64_t two = pair | kana | le.crlf;
        uint64_t exitEntry;
        const uint64_t starts = UnitStarts(two, 0, exitEntry);
        const uint64_t euc = starts & (pair | kana), ends = starts & enders;
        uint64_t halt = starts & ~(blank | enders | lone | two);
        if constexpr (Replace) halt |= starts & Bits(And(pairV, EucGaijiLeadOf(v0)));
        uint64_t fresh = RunStarts(euc, ends, none);
        // Which bytes mean something on their own: wanted only where a
        // stretch is to be settled.
        const uint64_t meaning = (fresh || pendI >= 0) ? Bits(LoneMeaningOf(v0)) : 0;
        int runsOn = -1;  // the start of a stretch that runs on past this block
        if (pendI >= 0) {
            // The stretch that ran on from the last block goes on here, or
            // ended with it: the byte after it must mean something.
            if (euc & 1) {
                fresh |= 1;
            } else if (!(meaning & 1)) {
                break;
            } else {
                pendI = -1;
            }
        }
        if (fresh) {
            uint64_t gaiji = 0;
            if constexpr (Lenient) gaiji = euc & Bits(EucGaijiLeadOf(v0));
            bool hard = false;
            const uint64_t cut = StretchesUnsettled(euc, fresh, gaiji, meaning, hard);
            // Bit 0 seeds the stretch from the last block, if there is one.
            const bool carried = pendI >= 0 && (cut & 1);
            if (pendI >= 0 && !carried) pendI = -1;  // it ended here, settled as EUC
            if (hard) {
                if (carried) break;  // the stretch from the last block is not
                halt |= cut;
            } else if (cut && !carried) {
                runsOn = __builtin_ctzll(cut);
            }
        }
        const int at = halt ? __builtin_ctzll(halt) : W - static_cast<int>(exitEntry);
        if (runsOn >= 0 && runsOn < at) {
            // A stretch that runs on into the next block, which settles it.
            const uint64_t before = starts & Below(runsOn);
            pendI = i + runsOn;
            pendO = o + runsOn + __builtin_popcountll(before & lone) -
                    __builtin_popcountll(before & kana);
        }
        const uint64_t below = Below(at);
        const uint64_t leads = starts & pair & below;
        // A lead is never at the last position here, so its trail's mask is
        // the lead mask moved up one byte.
        const Vec leadsV = MaskFromBits(leads);
        const Vec sjis = PairsToSjis(v0, leadsV, PrevByte(leadsV));
        const uint64_t events = starts & (lone | kana) & below;
        if (events == 0) {
            Store(io.out + o, sjis);
            o += at;
        } else {
            // A kana pair's second byte is no pair trail: it is still the
            // input byte in the converted form.
            Store(form, sjis);
            o += EventsWrite(form, io.out + o, at, starts & lone, starts & kana);
        }
        none = NoneAfter(euc, ends, below, none);
        i += at;
        if (halt) break;
    }
    if (pendI >= 0) {
        i = pendI;
        o = pendO;
        none = true;
    }
    io.pos = i;
    io.o = o;
    io.run = none ? Run::None : Run::Euc;
}

// JIS double-byte pairs of a kanji section, through the same arithmetic as
// EUC pairs; stops at the first pair that does not qualify (or, when gaiji
// are replaced, at a gaiji pair).
template <bool Lenient, bool Replace>
void JisRunWith(JisIo& io) {
    const uint8_t* p = io.in;
    int32_t i = io.pos;
    int32_t o = io.o;
    const Vec leads = EvenLanes();
    const Vec trails = Eq(leads, 0);
    while (i + W - 2 <= io.end && io.outEnd - o >= W) {
        const Vec v0 = Load(p + i), v1 = Load(p + i + 1);
        uint64_t bad = ~Bits(JisPairOf(v0, v1, Lenient)) & kEven;
        if constexpr (Replace) bad |= Bits(JisGaijiLeadOf(v0)) & kEven;
        Store(io.out + o, PairsToSjis(v0, leads, trails));
        const int at = bad ? __builtin_ctzll(bad) : W;
        i += at;
        o += at;
        if (bad) break;
    }
    io.pos = i;
    io.o = o;
}

// A JIS escape at io.pos in a normal mode, as classification takes it:
// kanji-out returns to the normal mode; kanji-in converts the section's
// pairs and, when the section ends with kanji-out, returns as well. False
// where the run-by-run path goes on: another escape, or a kanji section
// that ends otherwise (the state is then the kanji section's).
template <bool Lenient, bool Replace>
bool ConvEscape(ConvIo& io) {
    const B8 b1{io.in[io.pos + 1]}, b2{io.in[io.pos + 2]};
    if (KanjiOutOf(b1, b2)) {
        io.state = io.normal;
        io.pos += 3;
        io.run = Run::None;
        return true;
    }
    if (!KanjiInOf(b1, b2) || io.outEnd - io.o < 3 * W) return false;
    JisIo jis{io.in, io.pos + 3, io.end, io.out, io.o, io.outEnd};
    JisRunWith<Lenient, Replace>(jis);
    io.pos = jis.pos;
    io.o = jis.o;
    io.state = kModeJisKanji;
    io.run = Run::None;
    if (io.pos > io.end || io.in[io.pos] != 0x1B ||
        !KanjiOutOf(B8{io.in[io.pos + 1]}, B8{io.in[io.pos + 2]})) {
        return false;
    }
    io.state = io.normal;
    io.pos += 3;
    return true;
}

// Normal-mode conversion: Shift-JIS classification and runs, EUC runs, and
// between them the verdict on a run that reads both ways, settled here
// where the kernels can tell it, as classification would settle it.
template <bool Lenient, bool Replace, bool Lite>
void ConvRunWith(ConvIo& io) {
    for (;;) {
        if constexpr (!Lite) {
            if (io.run == Run::Euc || (io.run == Run::None && io.state == kModeEuc)) {
                ConvEuc<Lenient, Replace>(io);
                if (io.run == Run::Euc) return;
            }
        }
        if (!ConvSjis<Lenient, Replace, Lite>(io)) {
            if (Lite || io.pos > io.end || io.in[io.pos] != 0x1B) return;
            if (!ConvEscape<Lenient, Replace>(io)) return;
            continue;
        }
        if (Lite) return;
        const Verdict v = VerdictAt<Lenient>(io.in, io.pos, io.end);
        if (v.verdict < 0) return;
        // An EUC reading that stops at 0x8F in EUC text: the run-by-run path
        // settles it.
        if (io.state == kModeEuc && io.in[v.eucStop] == 0x8F) return;
        int verdict = v.verdict;
        if (verdict == 0) {
            const uint16_t prefer =
                (io.state == kModeEuc || io.state == kModeSJis) ? io.state : io.normal;
            verdict = prefer == kModeEuc ? 2 : 1;
        }
        io.state = verdict == 2 ? kModeEuc : kModeSJis;
        io.run = verdict == 2 ? Run::Euc : Run::Sjis;
    }
}

void ConvRun(ConvIo& io, ByteRules r) {
    if (r.lite) {
        if (!r.lenient) return ConvRunWith<false, false, true>(io);
        if (r.replace) return ConvRunWith<true, true, true>(io);
        return ConvRunWith<true, false, true>(io);
    }
    if (!r.lenient) return ConvRunWith<false, false, false>(io);
    if (r.replace) return ConvRunWith<true, true, false>(io);
    return ConvRunWith<true, false, false>(io);
}

void JisRun(JisIo& io, ByteRules r) {
    if (!r.lenient) return JisRunWith<false, false>(io);
    if (r.replace) return JisRunWith<true, true>(io);
    return JisRunWith<true, false>(io);
}

// --- Survey -------------------------------------------------------------------------

// A Shift-JIS run or classification in the full survey (or, with Lite, the
// light survey's byte walk): records line ends, Shift-JIS characters and
// gaiji. Stops at a byte that is binary or starts a JIS code, and at a run
// start that also reads as EUC.
//
// Returns true when it stopped at a run start that reads both ways (and at
// nothing else there).
template <bool Lenient, bool Lite>
bool SurveySjis(SurveyIo& io) {
    const uint8_t* p = io.in;
    int32_t i = io.pos;
    bool none = io.run == Run::None;
    bool started = false, ambiguous = false;
    uint64_t code = 0, gaijiSeen = 0, crlfSeen = 0, crSeen = 0, lfSeen = 0;
    // As in ConvSjis, the blocks are taken whole; a unit given back at the
    // end has set no flag that the run-by-run path does not set again.
    uint64_t entry = 0;
    bool noneAtLast = none, startedAtLast = false;
    while (i + W - 1 <= io.end) {
        const Vec v0 = Load(p + i), v1 = Load(p + i + 1);
        const LineEnds le = LineEndsOf(v0, v1);
        const uint64_t text = Bits(AsciiTextOf(v0));
        uint64_t enders = 0, eof = 0;
        if constexpr (!Lite) {
            eof = Bits(Eq(v0, 0x1A));
            enders = Bits(InRange(v0, 0x21, 0x7E)) | eof;
        }
        if (Bits(v0) == 0) {
            // No byte of 0x80 and above: one-byte units but for CR LF.
            const uint64_t starts = ~((le.crlf << 1) | entry) & kBlockMask;
            const uint64_t stop = starts & ~(text | le.crlf | le.cr | le.lf | eof);
            const int at = stop ? __builtin_ctzll(stop) : W;
            const uint64_t taken = starts & Below(at);
            crlfSeen |= taken & le.crlf;
            crSeen |= taken & le.cr;
            lfSeen |= taken & le.lf;
            if (enders & taken) none = true;
            i += at;
            if (stop) {
                entry = 0;
                break;
            }
            entry = (le.crlf & starts) >> (W - 1);
            noneAtLast = none;
            startedAtLast = started;
            continue;
        }
        const uint64_t kana = Bits(SjisKanaOf(v0));
        const Vec pairV = SjisPairOf(v0, v1, Lenient);
        const uint64_t pair = Bits(pairV);
        const uint64_t two = pair | le.crlf;
        uint64_t exitEntry;
        const uint64_t starts = UnitStarts(two, entry, exitEntry);
        const uint64_t sjis = starts & (kana | pair), ends = starts & enders;
        uint64_t bad = starts & ~(kana | text | le.cr | le.lf | eof | two), both = 0;
        uint64_t fresh = sjis;
        if constexpr (!Lite) {
            fresh = RunStarts(sjis, ends, none);
            // Only a run start that classification meets can read as EUC.
            if (fresh) both = fresh & Bits(Or(EucPairOf(v0, v1, Lenient), EucKanaOf(v0, v1)));
        }
        const uint64_t firstBad = bad & (0 - bad);
        bad |= both;
        const int at = bad ? __builtin_ctzll(bad) : W;
        const uint64_t taken = starts & Below(at);
        code |= taken & (kana | pair);
        // Once a gaiji has been seen the flag is set: no need to look again.
        if constexpr (Lenient) {
            if (!gaijiSeen && (taken & pair)) {
                gaijiSeen |= taken & Bits(And(pairV, SjisGaijiOf(v0, v1)));
            }
        }
        crlfSeen |= taken & le.crlf;
        crSeen |= taken & le.cr;
        lfSeen |= taken & le.lf;
        startedAtLast = started || (fresh & Below(W - 1));
        if (fresh & taken) started = true;
        if constexpr (!Lite) {
            noneAtLast = NoneAfter(sjis, ends, Below(W - 1), none);
            none = NoneAfter(sjis, ends, Below(at), none);
        }
        i += at;
        if (bad) {
            ambiguous = (both >> at & 1) && !(firstBad >> at & 1);
            entry = 0;
            break;
        }
        entry = exitEntry;
    }
    if (entry) {
        --i;
        none = noneAtLast;
        started = startedAtLast;
    }
    uint16_t f = io.flags;
    if (code) f |= 0x0002;       // SJis
    if (gaijiSeen) f |= 0x1000;  // SJisGaiji
    if (crlfSeen) f |= 0x0010;   // DOS
    if (crSeen) f |= 0x0020;     // Mac
    if (lfSeen) f |= 0x0040;     // Unix
    io.flags = f;
    io.pos = i;
    io.run = none ? Run::None : Run::Sjis;
    if (started && io.mode == 0) io.mode = kModeSJis;
    return ambiguous;
}

// An EUC run in the full survey: space, TAB, FF, line ends and EUC
// characters. Returns true when the run ended at a byte that is none of
// these, false at the end of the blocks.
template <bool Lenient>
bool SurveyEuc(SurveyIo& io) {
    const uint8_t* p = io.in;
    int32_t i = io.pos;
    bool ended = false;
    uint64_t code = 0, gaijiSeen = 0, crlfSeen = 0, crSeen = 0, lfSeen = 0;
    while (i + W - 1 <= io.end) {
        const Vec v0 = Load(p + i), v1 = Load(p + i + 1);
        const Vec pairV = EucPairOf(v0, v1, Lenient);
        const uint64_t pair = Bits(Or(pairV, EucKanaOf(v0, v1)));
        const uint64_t blank = Bits(Or(Eq(v0, 0x20), Or(Eq(v0, 0x09), Eq(v0, 0x0C))));
        const LineEnds le = LineEndsOf(v0, v1);
        uint64_t gaiji = 0;
        if constexpr (Lenient) gaiji = Bits(And(pairV, EucGaijiLeadOf(v0)));
        const uint64_t two = pair | le.crlf;
        uint64_t exitEntry;
        const uint64_t starts = UnitStarts(two, 0, exitEntry);
        const uint64_t stops = starts & ~(blank | le.cr | le.lf | two);
        const int at = stops ? __builtin_ctzll(stops) : W - static_cast<int>(exitEntry);
        const uint64_t taken = starts & Below(at);
        code |= taken & pair;
        gaijiSeen |= taken & gaiji;
        crlfSeen |= taken & le.crlf;
        crSeen |= taken & le.cr;
        lfSeen |= taken & le.lf;
        i += at;
        if (stops) {
            ended = true;
            break;
        }
    }
    uint16_t f = io.flags;
    if (code) f |= 0x0008;       // Euc
    if (gaijiSeen) f |= 0x4000;  // EucGaiji
    if (crlfSeen) f |= 0x0010;
    if (crSeen) f |= 0x0020;
    if (lfSeen) f |= 0x0040;
    io.flags = f;
    io.pos = i;
    return ended;
}

// The pairs of a JIS kanji section in the survey, from i: the first
// position that is no pair; `gaiji` set when one is a gaiji (lenient set).
template <bool Lenient>
int32_t JisScan(const uint8_t* p, int32_t i, int32_t end, bool& gaiji) {
    while (i + W - 2 <= end) {
        const Vec v0 = Load(p + i), v1 = Load(p + i + 1);
        const uint64_t bad = ~Bits(JisPairOf(v0, v1, Lenient)) & kEven;
        const int at = bad ? __builtin_ctzll(bad) : W;
        if constexpr (Lenient) {
            if (Bits(JisGaijiLeadOf(v0)) & kEven & Below(at)) gaiji = true;
        }
        i += at;
        if (bad) return i;
    }
    while (i <= end && JisPairOf(B8{p[i]}, B8{p[i + 1]}, Lenient)) {
        if (Lenient && JisGaijiLeadOf(B8{p[i]})) gaiji = true;
        i += 2;
    }
    return i;
}

// A JIS escape at io.pos in the full survey, as classification takes it:
// each sets Jis and, when no start mode is in hand, takes one; kanji-in
// scans the section's pairs (unless the escape is too near the end).
// False for any other escape, which is a binary byte.
template <bool Lenient>
bool SurveyEscape(SurveyIo& io) {
    const B8 b1{io.in[io.pos + 1]}, b2{io.in[io.pos + 2]};
    uint16_t mode;
    if (KanjiInOf(b1, b2) || KanaInOf(b1, b2)) {
        mode = kModeSJis;
    } else if (KanjiOutOf(b1, b2)) {
        mode = kModeJisKanji;
    } else {
        return false;
    }
    io.flags |= 0x0004;  // Jis
    if (io.mode == 0) io.mode = mode;
    const int32_t at = io.pos;
    io.pos += 3;
    io.run = Run::None;
    if (KanjiInOf(b1, b2) && at + 3 < io.end) {
        bool gaiji = false;
        io.pos = JisScan<Lenient>(io.in, io.pos, io.end, gaiji);
        if (gaiji) io.flags |= 0x2000;  // JisGaiji
    }
    return true;
}

// The full survey's runs, and between them the verdict on a run that reads
// both ways where the kernels can tell it: the run is skipped by the
// reading the verdict (or, undecided, the context) chooses, as the
// run-by-run survey skips it.
// EUC text in the full survey once EUC is the start mode in hand and has
// been seen: every stretch of EUC units is met by classification, reads
// both ways (its first unit must read as Shift-JIS too) and is settled as
// EUC, or undecided and skipped by the EUC reading, when its EUC reading
// has no gaiji and stops at a byte with a meaning of its own; either way
// the flags gain nothing. Between the stretches, text and line ends as
// classification surveys them. Stops at anything else, and before a
// stretch that does not end in the block.
template <bool Lenient>
void SurveyEucText(SurveyIo& io) {
    const uint8_t* p = io.in;
    int32_t i = io.pos;
    // A stretch that runs on past a block: where it starts (-1: none). It is
    // taken on while the next blocks read it; if it turns out not to be
    // settled as EUC, the survey goes back to its start (no flag has been
    // gathered after it), which is left to classification.
    int32_t pendI = -1;
    uint64_t crlfSeen = 0, crSeen = 0, lfSeen = 0;
    while (i + W - 1 <= io.end) {
        const Vec v0 = Load(p + i), v1 = Load(p + i + 1);
        const uint64_t units = Bits(Or(EucPairOf(v0, v1, Lenient), EucKanaOf(v0, v1)));
        const uint64_t sjis = Bits(Or(SjisKanaOf(v0), SjisPairOf(v0, v1, Lenient)));
        const Vec meaningV = LoneMeaningOf(v0);
        const uint64_t meaning = Bits(meaningV);
        // Bytes the survey passes without a mark but their line ends (SI
        // marks JIS).
        const uint64_t quiet = Bits(AndNot(Eq(v0, 0x0F), meaningV));
        const LineEnds le = LineEndsOf(v0, v1);
        uint64_t exitEntry;
        const uint64_t starts = UnitStarts(units | le.crlf, 0, exitEntry);
        const uint64_t euc = starts & units;
        const uint64_t cover = euc | (euc << 1);
        uint64_t firsts = euc & ~(cover << 1);  // each stretch's first unit
        uint64_t seeds = firsts;                // and the one that goes on here
        if (pendI >= 0) {
            firsts &= ~uint64_t{1};
            if (!(euc & 1)) {
                if (!(meaning & 1)) break;  // it ended with the last block, not as EUC
                pendI = -1;
            }
        }
        uint64_t gaiji = 0;
        if constexpr (Lenient) gaiji = euc & Bits(EucGaijiLeadOf(v0));
        uint64_t halt = (starts & ~(units | quiet)) | (firsts & ~sjis);
        bool hard = false;
        const uint64_t cut = StretchesUnsettled(euc, seeds, gaiji, meaning, hard);
        const bool carried = pendI >= 0 && (cut & 1);
        if (pendI >= 0 && !carried) pendI = -1;  // it ended here, settled
        int runsOn = -1;
        if (hard) {
            if (carried) break;
            halt |= cut;
        } else if (cut && !carried) {
            runsOn = __builtin_ctzll(cut);
        }
        const int at = halt ? __builtin_ctzll(halt) : W - static_cast<int>(exitEntry);
        if (runsOn >= 0 && runsOn < at) pendI = i + runsOn;
        const uint64_t taken = starts & Below(at);
        crlfSeen |= taken & le.crlf;
        crSeen |= taken & le.cr;
        lfSeen |= taken & le.lf;
        i += at;
        if (halt) break;
    }
    if (pendI >= 0) i = pendI;
    if (crlfSeen) io.flags |= 0x0010;  // DOS
    if (crSeen) io.flags |= 0x0020;    // Mac
    if (lfSeen) io.flags |= 0x0040;    // Unix
    io.pos = i;
}

template <bool Lenient, bool Lite>
void SurveyRunWith(SurveyIo& io) {
    for (;;) {
        if constexpr (!Lite) {
            if (io.run == Run::Euc) {
                if (!SurveyEuc<Lenient>(io)) return;
                io.run = Run::None;
            }
        }
        if constexpr (!Lite) {
            if (io.mode == kModeEuc && (io.flags & 0x0008)) SurveyEucText<Lenient>(io);
        }
        if (!SurveySjis<Lenient, Lite>(io)) {
            if (Lite || io.pos > io.end || io.in[io.pos] != 0x1B) return;
            if (!SurveyEscape<Lenient>(io)) return;
            continue;
        }
        if (Lite) return;
        const Verdict v = VerdictAt<Lenient>(io.in, io.pos, io.end);
        if (v.verdict < 0) return;
        const int32_t sjisLen = v.sjisStop - io.pos, eucLen = v.eucStop - io.pos;
        int32_t length;
        if (v.verdict == 1) {
            if (io.mode == 0) io.mode = kModeSJis;
            io.flags |= 0x0002;                       // SJis
            if (v.sjisGaiji > 0) io.flags |= 0x1000;  // SJisGaiji
            length = sjisLen;
        } else if (v.verdict == 2) {
            if (io.mode == 0) io.mode = kModeEuc;
            io.flags |= 0x0008;                      // Euc
            if (v.eucGaiji > 0) io.flags |= 0x4000;  // EucGaiji
            length = eucLen;
        } else {
            const bool hasSJis = io.flags & 0x0002, hasEuc = io.flags & 0x0008;
            if (sjisLen == eucLen || io.mode == kModeSJis) {
                length = sjisLen;
            } else if (io.mode == kModeEuc) {
                length = eucLen;
            } else if (hasSJis != hasEuc) {
                length = hasSJis ? sjisLen : eucLen;
            } else {
                length = sjisLen > eucLen ? sjisLen : eucLen;
            }
        }
        io.pos += length;
    }
}

void SurveyRun(SurveyIo& io, ByteRules r) {
    if (r.lite) return r.lenient ? SurveyRunWith<true, true>(io) : SurveyRunWith<false, true>(io);
    return r.lenient ? SurveyRunWith<true, false>(io) : SurveyRunWith<false, false>(io);
}

constexpr Table MakeTable(Isa isa, const char* name) {
    return Table{isa, name, ConvRun, SurveyRun, JisRun, Readings};
}

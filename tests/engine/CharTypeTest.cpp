// Classifier tables under both rule sets, the run scanners' contract and
// the Shift-JIS/EUC arbitration.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/CharType.h"
#include "engine/Survey.h"
#include "gaiji/SettingContext.h"
#include "settings/Setting.h"
#include "tests/engine/SurveyFixture.h"
#include "tests/engine/SurveyReferenceFixture.h"

namespace tavlo {
namespace {

using test::Bytes;
using test::ByteVec;
using test::RefKind;
using test::ScanRef;
using test::SjisOrEucByCharType;
using test::SurveySettingScope;

// The two rule sets differ in ConvGaijiChar alone. With it, gaiji codes are accepted and flagged;
// without it they have no reading. For example, 0xF0 0x40 gives 0 under Strict and CtSJis2 |
// CtSJisGaiji under Lenient.
constexpr int16_t Strict = ConvJisEuc;
constexpr int16_t Lenient = ConvJisEuc | ConvGaijiChar;

// Three successive bytes and the exact bit set expected under each rule set. 0 means no reading,
// and bytes that fit two codes carry the bits of both, as 0xB0 0xA1 does with CtSJisKana | CtEuc2.
// The bytes are held as int so that a failure prints them as hex numbers, not as characters.
struct TypeRow {
    int b0, b1, b2;
    CharType strict, lenient;
};

// clang-format off
const TypeRow kTypeRows[] = {
    {0x41, 0x00, 0x00, CtAscii, CtAscii},
    {0x20, 0x00, 0x00, CtAscii, CtAscii},
    {0x7E, 0x00, 0x00, CtAscii, CtAscii},
    {0x7F, 0x41, 0x41, 0, 0},
    {0x1B, 0x24, 0x42, CtKanjiIn, CtKanjiIn},
    {0x1B, 0x24, 0x40, CtKanjiIn, CtKanjiIn},
    {0x1B, 0x28, 0x42, CtKanjiOut, CtKanjiOut},
    {0x1B, 0x28, 0x4A, CtKanjiOut, CtKanjiOut},
    {0x1B, 0x28, 0x49, CtKanaIn, CtKanaIn},
    {0x1B, 0x24, 0x41, 0, 0},
    {0x1B, 0x28, 0x48, 0, 0},
    {0x1B, 0x1B, 0x1B, 0, 0},
    {0x0E, 0x31, 0x32, CtKanaIn, CtKanaIn},
    {0x0E, 0x20, 0x1B, CtKanaIn, CtKanaIn},
    {0x0E, 0x5F, 0x0F, CtKanaIn, CtKanaIn},
    {0x0E, 0x60, 0x31, 0, 0},
    {0x0E, 0x31, 0x60, 0, 0},
    {0x0E, 0x31, 0x0D, 0, 0},
    {0x0F, 0x00, 0x00, CtKanaOut, CtKanaOut},
    {0x0D, 0x0A, 0x00, CtCrLf, CtCrLf},
    {0x0D, 0x0D, 0x0A, CtCr, CtCr},
    {0x0A, 0x0D, 0x00, CtLf, CtLf},
    {0x09, 0x00, 0x00, CtLayout, CtLayout},
    {0x0C, 0x00, 0x00, CtLayout, CtLayout},
    {0x1A, 0x00, 0x00, CtLayout, CtLayout},
    {0x00, 0x00, 0x00, 0, 0},
    {0x80, 0x40, 0x00, 0, 0},
    {0xFF, 0xA1, 0x00, 0, 0},
    {0xA0, 0x00, 0x00, CtSJisKana, CtSJisKana},
    {0xDF, 0x41, 0x00, CtSJisKana, CtSJisKana},
    // Overlapping readings.
    {0xB0, 0xA1, 0x00, CtSJisKana | CtEuc2, CtSJisKana | CtEuc2},
    {0x8E, 0xB1, 0x00, CtSJis2 | CtEucKana, CtSJis2 | CtEucKana},
    {0xE0, 0xA1, 0x00, CtSJis2 | CtEuc2, CtSJis2 | CtEuc2},
    // Shift-JIS trail bounds.
    {0x82, 0xA0, 0x00, CtSJis2, CtSJis2},
    {0x82, 0x40, 0x00, CtSJis2, CtSJis2},
    {0x82, 0xFC, 0x00, CtSJis2, CtSJis2},
    {0x82, 0x7F, 0x00, 0, 0},
    {0x82, 0x3F, 0x00, 0, 0},
    {0x82, 0xFD, 0x00, 0, 0},
    // Shift-JIS gaiji area.
    {0x88, 0x9E, 0x00, 0, CtSJis2 | CtSJisGaiji},
    {0x88, 0x9F, 0x00, CtSJis2, CtSJis2},
    {0x85, 0x40, 0x00, 0, CtSJis2 | CtSJisGaiji},
    {0x87, 0x40, 0x00, 0, CtSJis2 | CtSJisGaiji},
    {0xEA, 0xA4, 0x00, CtSJis2 | CtEuc2, CtSJis2 | CtEuc2},
    {0xEB, 0x40, 0x00, 0, CtSJis2 | CtSJisGaiji},
    {0xF0, 0x40, 0x00, 0, CtSJis2 | CtSJisGaiji},
    {0xFC, 0xFC, 0x00, 0, CtSJis2 | CtSJisGaiji | CtEuc2 | CtEucGaiji},
    // EUC gaiji area and leads outside Shift-JIS.
    {0xFD, 0xA1, 0x00, 0, CtEuc2 | CtEucGaiji},
    {0xFE, 0xFE, 0x00, 0, CtEuc2 | CtEucGaiji},
    {0xFD, 0x40, 0x00, 0, 0},
    {0xA9, 0xA1, 0x00, CtSJisKana, CtSJisKana | CtEuc2 | CtEucGaiji},
    {0xA8, 0xFE, 0x00, CtSJisKana | CtEuc2, CtSJisKana | CtEuc2},
    {0xF4, 0xA1, 0x00, CtEuc2, CtSJis2 | CtSJisGaiji | CtEuc2},
    {0xF5, 0xA1, 0x00, 0, CtSJis2 | CtSJisGaiji | CtEuc2 | CtEucGaiji},
    {0xA1, 0xA0, 0x00, CtSJisKana, CtSJisKana},
    // 0x8F only ever leads Shift-JIS.
    {0x8F, 0xA1, 0xA1, CtSJis2, CtSJis2},
    {0x8E, 0x9F, 0x00, CtSJis2, CtSJis2},
};
// clang-format on

TEST(CharTypeTest, ClassifiesByteTriplesUnderBothRuleSets) {
    for (const TypeRow& r : kTypeRows) {
        const auto b0 = static_cast<uint8_t>(r.b0), b1 = static_cast<uint8_t>(r.b1),
                   b2 = static_cast<uint8_t>(r.b2);
        {
            // The two scopes sit in separate blocks, so the strict one has ended before the
            // lenient one begins.
            SurveySettingScope scope(Strict);
            EXPECT_EQ(GetCharType(SettingContextGet(), b0, b1, b2), r.strict)
                << std::hex << "strict " << r.b0 << ' ' << r.b1 << ' ' << r.b2;
        }
        {
            SurveySettingScope scope(Lenient);
            EXPECT_EQ(GetCharType(SettingContextGet(), b0, b1, b2), r.lenient)
                << std::hex << "lenient " << r.b0 << ' ' << r.b1 << ' ' << r.b2;
        }
    }
}

// Sweeps the 127 first bytes from 0x81 to 0xFF with all 256 second bytes, in both modes. A
// Shift-JIS and an EUC reading may coincide, but within one code a byte is either kana or the
// start of a pair, so its length is unambiguous.
TEST(CharTypeTest, ShiftJisAndEucReadingsNeverDoubleUp) {
    // Kana and double-byte readings of one code exclude each other.
    for (int mode : {Strict, Lenient}) {
        SurveySettingScope scope(static_cast<int16_t>(mode));
        for (int b0 = 0x81; b0 <= 0xFF; ++b0) {
            for (int b1 = 0; b1 <= 0xFF; ++b1) {
                const CharType t = GetCharType(SettingContextGet(), uint8_t(b0), uint8_t(b1), 0);
                EXPECT_FALSE((t & CtSJisKana) && (t & CtSJis2)) << b0 << ' ' << b1;
                EXPECT_FALSE((t & CtEucKana) && (t & CtEuc2)) << b0 << ' ' << b1;
                if (mode == Strict) {
                    // Gaiji flags belong to the lenient set; under Strict such codes must not show
                    // them at all.
                    EXPECT_EQ(t & (CtSJisGaiji | CtEucGaiji), 0);
                }
            }
        }
    }
}

TEST(CharTypeTest, BufferFormReadsZeroPastTheEnd) {
    SurveySettingScope scope(Lenient);
    const ByteVec cr = Bytes({0x41, 0x0D});
    // The 0x0D is the last byte, so the byte after it counts as 0 and it is a lone CR, not half of
    // a CR LF.
    EXPECT_EQ(GetCharType(SettingContextGet(), cr, 1), CtCr);
    EXPECT_EQ(GetCharType(SettingContextGet(), cr, 0), CtAscii);
    // Index 2 equals the size and -1 lies before the start: both give 0, as does any index into an
    // empty span below.
    EXPECT_EQ(GetCharType(SettingContextGet(), cr, 2), 0);
    EXPECT_EQ(GetCharType(SettingContextGet(), cr, -1), 0);
    // The third byte reads as 0, which completes no escape sequence. In the same way the lone lead
    // 0x82 below gets the trail 0, which is out of range.
    const ByteVec esc = Bytes({0x1B, 0x24});
    EXPECT_EQ(GetCharType(SettingContextGet(), esc, 0), 0);
    const ByteVec lead = Bytes({0x82});
    EXPECT_EQ(GetCharType(SettingContextGet(), lead, 0), 0);
    EXPECT_EQ(GetCharType(SettingContextGet(), std::span<const uint8_t>{}, 0), 0);
}

// --- Run scanners --------------------------------------------------------------

struct ScanResult {
    // `pos` is the index of the last accepted byte and `consumed` the number of accepted bytes, so
    // pos equals start + consumed - 1. An empty run therefore leaves pos one before the start.
    int32_t pos;
    int32_t consumed;
    uint16_t flags;
};

enum class Scanner { Ascii, Sjis, Euc, JisZen };

// Gives the four scanners one calling form. They take the start in r.pos by reference and
// overwrite it with their result. The initial -99 is no count that a test expects, so a scanner
// that leaves `consumed` unwritten shows up.
ScanResult Scan(Scanner which, const ByteVec& buf, int32_t start, int32_t end) {
    ScanResult r{start, -99, 0};
    switch (which) {
        case Scanner::Ascii:
            AsciiCheck(buf, r.pos, end, r.flags);
            // AsciiCheck has no count of its own to hand back, so it is derived from the position:
            // start 0 and last accepted index 10 give 11.
            r.consumed = r.pos + 1 - start;
            break;
        case Scanner::Sjis:
            SjisCheck(SettingContextGet(), buf, r.pos, end, r.flags, r.consumed);
            break;
        case Scanner::Euc:
            EucCheck(SettingContextGet(), buf, r.pos, end, r.flags, r.consumed);
            break;
        case Scanner::JisZen:
            JisZenCheck(SettingContextGet(), buf, r.pos, end, r.flags, r.consumed);
            break;
    }
    return r;
}

// One buffer scanned from index 0, with the expected count and the exact flags. The two bytes
// behind `end` are there for the look-ahead and are not start positions.
struct ScanRow {
    const char* what;
    Scanner scanner;
    int16_t convMode;
    ByteVec buf;  // end = last index - 2, start 0 unless said otherwise
    int32_t consumed;
    uint16_t flags;
};

// In the first row, 14 bytes give end 11. The scan stops there at 0x1A, so 11 bytes are accepted;
// 0x0D 0x0A sets DOS, the 0x0D before 'D' sets Mac and the lone 0x0A sets Unix. A character that
// fails is left out whole: 0x82 0xA0 0x82 0x7F gives 2, not 3. Blanks stay inside Shift-JIS and
// EUC runs but end a JIS run.
const ScanRow kScanRows[] = {
    {"ascii with layout and all line ends", Scanner::Ascii, Lenient,
     Bytes({'A', 0x09, 'B', 0x0C, 0x0D, 0x0A, 'C', 0x0D, 'D', 0x0A, 'E', 0x1A, 0, 0}), 11,
     DOS | Mac | Unix},
    {"ascii stops at a kana byte", Scanner::Ascii, Lenient, Bytes({'A', 'B', 0xB1, 'C', 0, 0}), 2,
     0},
    {"ascii stops at 0x1A", Scanner::Ascii, Lenient, Bytes({'A', 0x1A, 'B', 0, 0}), 1, 0},
    {"sjis keeps space, tab and ff inside a run", Scanner::Sjis, Strict,
     Bytes({0x82, 0xA0, 0x20, 0x09, 0x0C, 0xB1, 0x82, 0xA2, 'A', 0x82, 0xA0, 0, 0}), 8, SJis},
    {"sjis stops at a lead whose trail fails", Scanner::Sjis, Strict,
     Bytes({0x82, 0xA0, 0x82, 0x7F, 0, 0}), 2, SJis},
    {"sjis line ends", Scanner::Sjis, Strict,
     Bytes({0x82, 0xA0, 0x0D, 0x0A, 0x0D, 0x82, 0xA0, 0x0A, 'x', 0, 0}), 8,
     SJis | DOS | Mac | Unix},
    {"sjis gaiji under the strict set ends the run", Scanner::Sjis, Strict,
     Bytes({0x82, 0xA0, 0xF0, 0x40, 0, 0}), 2, SJis},
    {"sjis gaiji under the lenient set", Scanner::Sjis, Lenient,
     Bytes({0x82, 0xA0, 0xF0, 0x40, 0x88, 0x9E, 0, 0}), 6, SJis | SJisGaiji},
    {"sjis stops at a control byte", Scanner::Sjis, Lenient, Bytes({0xB1, 0x00, 0xB1, 0, 0}), 1,
     SJis},
    {"euc kana pair and double-byte", Scanner::Euc, Strict,
     Bytes({0x8E, 0xB1, 0xB0, 0xA1, 0x20, 0xC6, 0xFC, 'A', 0, 0}), 7, Euc},
    {"euc stops at 0x8F", Scanner::Euc, Strict, Bytes({0xB0, 0xA1, 0x8F, 0xA1, 0xA1, 0, 0}), 2,
     Euc},
    {"euc stops at 0x8E with a non-kana byte", Scanner::Euc, Strict,
     Bytes({0xB0, 0xA1, 0x8E, 0xE0, 0, 0}), 2, Euc},
    {"euc gaiji under the strict set ends the run", Scanner::Euc, Strict,
     Bytes({0xB0, 0xA1, 0xAD, 0xA1, 0, 0}), 2, Euc},
    {"euc gaiji under the lenient set", Scanner::Euc, Lenient,
     Bytes({0xB0, 0xA1, 0xAD, 0xA1, 0x0A, 0, 0}), 5, Euc | EucGaiji | Unix},
    {"jis pairs up to a failing pair", Scanner::JisZen, Strict,
     Bytes({0x24, 0x22, 0x30, 0x21, 0x1B, 0x28, 0x42, 0, 0}), 4, 0},
    {"jis first pair fails", Scanner::JisZen, Strict, Bytes({0x24, 0x0D, 0x0A, 0, 0}), 0, 0},
    {"jis gaiji under the strict set", Scanner::JisZen, Strict,
     Bytes({0x24, 0x22, 0x75, 0x21, 0, 0}), 2, 0},
    {"jis gaiji under the lenient set", Scanner::JisZen, Lenient,
     Bytes({0x24, 0x22, 0x75, 0x21, 0x2D, 0x21, 0, 0}), 6, JisGaiji},
    {"jis line ends and space end a run", Scanner::JisZen, Lenient,
     Bytes({0x24, 0x22, 0x20, 0x24, 0, 0}), 2, 0},
};

TEST(CharTypeTest, RunScannersAcceptWholeRuns) {
    for (const ScanRow& r : kScanRows) {
        SurveySettingScope scope(r.convMode);
        // `end` is the last index at which a character may start. Stopping at size - 3 leaves two
        // more bytes, enough for a three-byte look-ahead from there.
        const int32_t end = static_cast<int32_t>(r.buf.size()) - 3;
        const ScanResult got = Scan(r.scanner, r.buf, 0, end);
        EXPECT_EQ(got.consumed, r.consumed) << r.what;
        // Also holds for the row that accepts nothing, where consumed is 0 and pos must be -1.
        EXPECT_EQ(got.pos, r.consumed - 1) << r.what;
        EXPECT_EQ(got.flags, r.flags) << std::hex << r.what;
    }
}

// `end` limits where a unit starts, not where it finishes. A pair that starts at 2 is taken with
// its second byte at 3, so a caller that goes on at pos + 1 does not land in the middle of a
// character.
TEST(CharTypeTest, PairOrCrLfAtEndIsAcceptedWhole) {
    SurveySettingScope scope(Lenient);
    // end = 2: the pair / CR LF starting at position 2 reaches end + 1.
    const ByteVec crlf = Bytes({'a', 'b', 0x0D, 0x0A, 0});
    for (Scanner s : {Scanner::Ascii, Scanner::Sjis, Scanner::Euc}) {
        const ByteVec& buf = crlf;
        // Plain letters end a Shift-JIS or EUC run, so those two scanners start directly at the CR
        // LF, while the ASCII one walks over 'a' and 'b' first.
        const int32_t start = s == Scanner::Ascii ? 0 : 2;
        const ScanResult r = Scan(s, buf, start, 2);
        EXPECT_EQ(r.pos, 3);
        // DOS alone is expected from the other two scanners as well: a line end without any
        // character of the code does not set SJis or Euc.
        EXPECT_EQ(r.flags, DOS);
    }
    const ByteVec sjis = Bytes({0xB1, 0xB1, 0x82, 0xA0, 0});
    EXPECT_EQ(Scan(Scanner::Sjis, sjis, 0, 2).pos, 3);
    const ByteVec euc = Bytes({0xB0, 0xA1, 0xB0, 0xA1, 0});
    EXPECT_EQ(Scan(Scanner::Euc, euc, 0, 2).pos, 3);
    const ByteVec jis = Bytes({0x24, 0x22, 0x24, 0x22, 0});
    EXPECT_EQ(Scan(Scanner::JisZen, jis, 0, 2).pos, 3);
}

TEST(CharTypeTest, ScannersStartMidBufferAndReportStartMinusOne) {
    SurveySettingScope scope(Strict);
    const ByteVec buf = Bytes({'a', 'b', 'c', 0x24, 0x0D, 'x', 0, 0});
    // The pair at 3 is 0x24 0x0D, which fails at once. The result is relative to the start, so pos
    // is 2 and pos + 1 still names the first byte not accepted.
    const ScanResult r = Scan(Scanner::JisZen, buf, 3, 5);
    EXPECT_EQ(r.pos, 2);
    EXPECT_EQ(r.consumed, 0);
    const ScanResult s = Scan(Scanner::Sjis, buf, 1, 5);
    EXPECT_EQ(s.pos, 0);
    EXPECT_EQ(s.consumed, 0);
}

TEST(CharTypeTest, ScannersNeverLookBeyondTheSpan) {
    // An `end` too close to the span's end is held back, so the look-ahead
    // stays inside; the run simply ends earlier.
    SurveySettingScope scope(Lenient);
    // The three results fit an `end` held back to size - 3. Size 2 gives -1, so nothing may start;
    // size 3 gives 0, so one pair is taken; size 5 gives 2, so the pairs at 0 and 2 are taken
    // although 100 was asked for.
    const ByteVec tiny = Bytes({0x82, 0xA0});
    int32_t pos = 0, consumed = 0;
    uint16_t flags = 0;
    SjisCheck(SettingContextGet(), tiny, pos, 1, flags, consumed);
    EXPECT_EQ(consumed, 0);
    EXPECT_EQ(pos, -1);
    const ByteVec three = Bytes({0x82, 0xA0, 0x82});
    // The position is both input and output and was left at -1 by the call before, so it must be
    // set again.
    pos = 0;
    SjisCheck(SettingContextGet(), three, pos, 2, flags, consumed);
    EXPECT_EQ(consumed, 2);
    const ByteVec wide = Bytes({0x82, 0xA0, 0x82, 0xA0, 0});
    pos = 0;
    SjisCheck(SettingContextGet(), wide, pos, 100, flags, consumed);
    EXPECT_EQ(consumed, 4);
}

// --- SjisOrEuc -------------------------------------------------------------------

struct ArbiterRow {
    // Expected length and gaiji count of the run under each reading, then the verdict: 1 for
    // Shift-JIS, 2 for EUC and 0 where neither wins. The longer reading wins; at equal length the
    // one with fewer gaiji does.
    const char* what;
    int16_t convMode;
    ByteVec buf;
    int32_t sjisLen, eucLen, sjisGaiji, eucGaiji;
    int16_t verdict;
};

// For 0xC6 0xFC 'A' under Strict, Shift-JIS takes 0xC6 as kana and then fails at 0xFC, length 1,
// while EUC takes the pair, length 2, so the verdict is 2. For 0xB0 0xF0 0xA1 0xA1 under Lenient
// both readings cover 4 bytes, but Shift-JIS needs the gaiji pair 0xF0 0xA1 and EUC needs none, so
// EUC wins again.
const ArbiterRow kArbiterRows[] = {
    {"both readings reach the end", Strict, Bytes({0xB0, 0xA1, 0xB0, 0xA1, 0, 0}), 4, 4, 0, 0, 0},
    {"both stop at ascii", Strict, Bytes({0x8E, 0xB1, 'A', 0, 0}), 2, 2, 0, 0, 0},
    {"both stop at nothing", Strict, Bytes({0xB0, 0xA1, 0x80, 0, 0}), 2, 2, 0, 0, 0},
    {"shift-jis runs into euc only", Strict, Bytes({0xC6, 0xFC, 'A', 0, 0}), 1, 2, 0, 0, 2},
    {"euc runs into shift-jis only", Strict, Bytes({0xB0, 0x82, 0xA0, 'A', 0, 0}), 3, 0, 0, 0, 1},
    {"shift-jis meets more gaiji", Lenient, Bytes({0xB0, 0xF0, 0xA1, 0xA1, 'A', 0, 0}), 4, 4, 1, 0,
     2},
    {"euc meets more gaiji", Lenient, Bytes({0xA9, 0xA1, 'A', 0, 0}), 2, 2, 0, 1, 1},
    {"equal gaiji", Lenient, Bytes({0xF5, 0xA1, 'A', 0, 0}), 2, 2, 1, 1, 0},
    {"strict set: gaiji lead ends the euc reading", Strict, Bytes({0xA9, 0xA1, 'A', 0, 0}), 2, 0, 0,
     0, 1},
};

TEST(CharTypeTest, SjisOrEucWeighsBothReadings) {
    for (const ArbiterRow& r : kArbiterRows) {
        SurveySettingScope scope(r.convMode);
        // No row expects -1, so an output that SjisOrEuc leaves unwritten fails the comparison.
        int32_t sl = -1, el = -1, sg = -1, eg = -1;
        int16_t v = -1;
        const int32_t end = static_cast<int32_t>(r.buf.size()) - 3;
        SjisOrEuc(SettingContextGet(), r.buf, 0, end, sl, el, sg, eg, v);
        EXPECT_EQ(sl, r.sjisLen) << r.what;
        EXPECT_EQ(el, r.eucLen) << r.what;
        EXPECT_EQ(sg, r.sjisGaiji) << r.what;
        EXPECT_EQ(eg, r.eucGaiji) << r.what;
        EXPECT_EQ(v, r.verdict) << r.what;
    }
}

TEST(CharTypeTest, SjisOrEucMeasuresFromAMidBufferStart) {
    SurveySettingScope scope(Strict);
    const ByteVec buf = Bytes({'x', 'y', 0xC6, 0xFC, 'A', 0, 0});
    int32_t sl, el, sg, eg;
    int16_t v;
    // The same bytes as in the row where Shift-JIS runs into EUC, now behind two letters. Lengths
    // 1 and 2 show that counting begins at the start position and not at index 0.
    SjisOrEuc(SettingContextGet(), buf, 2, 4, sl, el, sg, eg, v);
    EXPECT_EQ(sl, 1);
    EXPECT_EQ(el, 2);
    EXPECT_EQ(v, 2);
}

// Random runs over bytes that matter to the two readings.
ByteVec RandomRun(std::mt19937& rng, size_t len) {
    static const uint8_t kAlphabet[] = {0x20, 0x0A, 0x0D, 0x41, 0x00, 0x1B, 0x7F, 0x80, 0x81,
                                        0x84, 0x85, 0x87, 0x88, 0x89, 0x8E, 0x8F, 0x9E, 0x9F,
                                        0xA0, 0xA1, 0xA8, 0xA9, 0xAF, 0xB0, 0xC6, 0xDF, 0xE0,
                                        0xEA, 0xEB, 0xF4, 0xF5, 0xFC, 0xFD, 0xFE, 0xFF, 0x40};
    ByteVec v(len);
    // The distribution includes both bounds, hence the - 1. sizeof equals the number of entries
    // because each is one byte; a wider element type would make the index run past the table.
    std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 1);
    std::uniform_int_distribution<int> any(0, 255), mode(0, 3);
    // Mostly high bytes so that long ambiguous runs occur.
    for (auto& b : v) {
        const int m = mode(rng);
        // One byte in four is arbitrary, one in four comes from the table, and the other half lies
        // in 0xA0 to 0xFF, since the remainder is at most 0x5F.
        b = m == 0   ? static_cast<uint8_t>(any(rng))
            : m == 1 ? kAlphabet[pick(rng)]
                     : static_cast<uint8_t>(0xA0 + any(rng) % 0x60);
    }
    return v;
}

TEST(CharTypeTest, SjisOrEucAgreesWithTheStepwiseReadings) {
    // A fixed seed repeats the same inputs from run to run with a given standard library, so a
    // reported run number can be reproduced.
    std::mt19937 rng(12345);
    for (int16_t mode : {Strict, Lenient}) {
        SurveySettingScope scope(mode);
        for (int n = 0; n < 20000; ++n) {
            // At least 3 bytes keep `end` at 0 or above, so the modulus below is at least 1 and
            // buf[pos + 1] in the message stays inside the buffer.
            const ByteVec buf = RandomRun(rng, 3 + rng() % 200);
            const auto end = static_cast<int32_t>(buf.size()) - 3;
            const auto pos = static_cast<int32_t>(rng() % (end + 1));
            int32_t a[4], b[4];
            int16_t va, vb;
            // SjisOrEuc is held against a reference that steps by character type. Both arrays use
            // the order Shift-JIS length, EUC length, Shift-JIS gaiji, EUC gaiji.
            SjisOrEuc(SettingContextGet(), buf, pos, end, a[0], a[1], a[2], a[3], va);
            SjisOrEucByCharType(buf, pos, end, b[0], b[1], b[2], b[3], vb);
            ASSERT_EQ(std::vector<int32_t>(a, a + 4), std::vector<int32_t>(b, b + 4))
                << "run " << n << " mode " << mode << " byte " << int(buf[pos]) << " "
                << int(buf[pos + 1]);
            ASSERT_EQ(va, vb) << "run " << n;
        }
    }
}

// Text-like random runs: mostly characters of one code, with blanks, line
// ends and now and then a byte that ends the run.
ByteVec TextRun(std::mt19937& rng, RefKind kind, size_t len) {
    static const uint8_t kOdd[] = {0x00, 0x1A, 0x1B, 0x7F, 0x80, 0x85, 0x88, 0x8E,
                                   0x8F, 0xA0, 0xA9, 0xEB, 0xFD, 0xFF, 0x41, 0x7E};
    std::uniform_int_distribution<int> any(0, 255), pct(0, 999);
    ByteVec v;
    while (v.size() < len) {
        // r runs from 0 to 999, so the thresholds are thousandths: 2% odd bytes, 4% blanks and
        // line ends, 4% printable ASCII, and the rest in the requested code. For RefKind::Ascii
        // that rest is printable ASCII too.
        const int r = pct(rng);
        if (r < 20) {
            v.push_back(kOdd[any(rng) % 16]);
        } else if (r < 60) {
            static const uint8_t kLayout[] = {0x20, 0x09, 0x0C, 0x0D, 0x0A, 0x0D, 0x0A};
            v.push_back(kLayout[any(rng) % 7]);
            // Turns about half of the 0x0D bytes into CR LF and also puts line feeds behind
            // blanks, so the three kinds of line end mix.
            if (any(rng) % 2) v.push_back(0x0A);
        } else if (kind == RefKind::Ascii || r < 100) {
            v.push_back(static_cast<uint8_t>(0x20 + any(rng) % 0x5F));
        } else if (kind == RefKind::Sjis) {
            if (r < 200) {
                v.push_back(static_cast<uint8_t>(0xA0 + any(rng) % 0x40));
            } else {
                // The leads fall in 0x81 to 0x9F or 0xE0 to 0xFC and the trails in 0x40 to 0xFC.
                // That includes the trail 0x7F, which is no valid one, and gaiji leads, so some
                // pairs end the run.
                const int lead = any(rng) % 2 ? 0x81 + any(rng) % 0x1F : 0xE0 + any(rng) % 0x1D;
                v.push_back(static_cast<uint8_t>(lead));
                v.push_back(static_cast<uint8_t>(0x40 + any(rng) % 0xBD));
            }
        } else {
            const bool kana = r < 150;
            // Behind 0x8E the second byte may reach 0xFE, beyond the kana range. Such a pair, 0x8E
            // 0xE0 for instance, must end the EUC run.
            v.push_back(kana ? 0x8E : static_cast<uint8_t>(0xA1 + any(rng) % 0x5E));
            v.push_back(static_cast<uint8_t>(0xA1 + any(rng) % 0x5E));
        }
    }
    // The last step may add two bytes when one was wanted. Cutting back to `len` can leave a lead
    // byte without its trail at the very end.
    v.resize(len);
    return v;
}

TEST(CharTypeTest, RunScannersAgreeWithTheUnitByUnitRules) {
    std::mt19937 rng(777);
    for (int16_t mode : {Strict, Lenient}) {
        SurveySettingScope scope(mode);
        for (RefKind kind : {RefKind::Ascii, RefKind::Sjis, RefKind::Euc}) {
            for (int n = 0; n < 6000; ++n) {
                const ByteVec buf = TextRun(rng, kind, 3 + rng() % 300);
                const auto end = static_cast<int32_t>(buf.size()) - 3;
                const auto start = static_cast<int32_t>(rng() % (end + 1));
                // The flags are passed by reference, so both start at 0 for each run and bits from
                // an earlier one can't hide a difference.
                uint16_t want = 0, got = 0;
                // The reference returns the index after the run, whereas the scanners report the
                // last accepted one. Hence pos is compared with next - 1 and the count with next -
                // start.
                const int32_t next = ScanRef(kind, buf, start, end, want);
                int32_t pos = start, consumed = -1;
                if (kind == RefKind::Ascii) {
                    AsciiCheck(buf, pos, end, got);
                    consumed = pos + 1 - start;
                } else if (kind == RefKind::Sjis) {
                    SjisCheck(SettingContextGet(), buf, pos, end, got, consumed);
                } else {
                    EucCheck(SettingContextGet(), buf, pos, end, got, consumed);
                }
                ASSERT_EQ(pos, next - 1) << "kind " << int(kind) << " run " << n;
                ASSERT_EQ(consumed, next - start) << "kind " << int(kind) << " run " << n;
                ASSERT_EQ(got, want) << "kind " << int(kind) << " run " << n;
            }
        }
    }
}

}  // namespace
}  // namespace tavlo

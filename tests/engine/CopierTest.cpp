/*
 * Runs each copier on short inputs with known results and checks the bytes written, the last
 * position taken, the count consumed and the overflow flag. Copy prepares the buffers and calls
 * one copier, and the tests compare what it returns. The mode and the gaiji map are shared
 * settings, so a test opens a ConvSettingScope first, then fills the map, then copies. The last
 * test calls the copiers directly because it needs guard bytes behind the output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Copiers.h"
#include "gaiji/SettingContext.h"
#include "settings/Setting.h"
#include "tests/engine/ConvertFixture.h"

namespace tavlo {
namespace {

using test::ConvSettingScope;
using test::GaijiMap;

// The three gaiji rules: kStrict ends a run at a gaiji, kLenientCopy takes it as an ordinary
// character, and kLenientReplace writes its replacement from the table.
constexpr int16_t kStrict = ConvJisEuc;
constexpr int16_t kLenientCopy = ConvJisEuc | ConvGaijiChar;
constexpr int16_t kLenientReplace = ConvJisEuc | ConvGaijiChar | ConvGaijiTable;

enum class Which { Ascii, Sjis, Euc, JisZen };

struct CopyResult {
    std::string out;
    int32_t pos = 0;       // last byte consumed
    int32_t consumed = 0;  // -1 for AsciiCopy, which does not report it
    bool overflow = false;
};

// Runs one copier from position 0 over `in` (plus two look-ahead bytes) with
// `end` = last index - 2, into an output of `room` bytes.
CopyResult Copy(Which which, const std::string& in, size_t room = 24577) {
    std::vector<uint8_t> src(in.begin(), in.end());
    // The two zeros are look-ahead for the copiers and not part of the run: "ab" gives a size of 4
    // and an end of 1, the index of the b.
    src.resize(src.size() + 2);
    std::vector<uint8_t> dst(room);
    ConvOutput out{dst};
    const int32_t end = static_cast<int32_t>(src.size()) - 3;
    int32_t o = 0, pos = 0, consumed = -1;
    switch (which) {
        case Which::Ascii:
            AsciiCopy(out, src, o, pos, end);
            break;
        case Which::Sjis:
            SjisCopy(SettingContextGet(), out, src, o, pos, end, consumed);
            break;
        case Which::Euc:
            EucCopy(SettingContextGet(), out, src, o, pos, end, consumed);
            break;
        case Which::JisZen:
            JisZenCopy(SettingContextGet(), out, src, o, pos, end, consumed);
            break;
    }
    return {std::string(dst.begin(), dst.begin() + o), pos, consumed, out.overflow};
}

struct Case {
    const char* name;
    int16_t convMode;
    Which which;
    std::string in;
    std::string out;
    int32_t consumed;  // bytes of `in` the run takes
};

TEST(Copiers, Runs) {
    // A hex escape takes in every hex digit that follows it, so the first case splits its strings
    // after \x0c to keep the letter c a character of its own. In the line end case 8 bytes come in
    // and 10 go out, because the lone CR and the lone LF each become CR LF.
    const Case cases[] = {
        {"ascii text, TAB, FF", kStrict, Which::Ascii,
         "ab\t\x0c"
         "c\x1b",
         "ab\t\x0c"
         "c",
         5},
        {"ascii line ends", kStrict, Which::Ascii, "a\rb\nc\r\nd", "a\r\nb\r\nc\r\nd", 8},
        {"ascii stops at katakana", kStrict, Which::Ascii, "ab\xB1", "ab", 2},
        {"sjis kanji, kana, space", kStrict, Which::Sjis, "\x88\x9F \xB1\t\x82\xA0x",
         "\x88\x9F \xB1\t\x82\xA0", 7},
        {"sjis stops at FF", kStrict, Which::Sjis, "\x82\xA0\x0c", "\x82\xA0", 2},
        {"sjis line ends", kStrict, Which::Sjis, "\x82\xA0\r\x82\xA0\n\x82\xA0\r\n",
         "\x82\xA0\r\n\x82\xA0\r\n\x82\xA0\r\n", 10},
        {"sjis lead with bad trail", kStrict, Which::Sjis, "\x88\x9F\x88\x7F", "\x88\x9F", 2},
        {"sjis strict gaiji ends run", kStrict, Which::Sjis, "\x82\xA0\xF0\x40", "\x82\xA0", 2},
        {"sjis strict 889E is no char", kStrict, Which::Sjis, "\x88\x9E", "", 0},
        {"sjis lenient copies gaiji", kLenientCopy, Which::Sjis, "\xF0\x40\x88\x9E",
         "\xF0\x40\x88\x9E", 4},
        {"table alone does not make gaiji characters", ConvJisEuc | ConvGaijiTable, Which::Sjis,
         "\xF0\x40", "", 0},
        {"euc kanji", kStrict, Which::Euc, "\xB0\xA1\xA4\xA2", "\x88\x9F\x82\xA0", 4},
        {"euc katakana", kStrict, Which::Euc, "\x8E\xB1", "\xB1", 2},
        {"euc line ends", kStrict, Which::Euc, "\xB0\xA1\r\xB0\xA1\n", "\x88\x9F\r\n\x88\x9F\r\n",
         6},
        {"euc 8E without kana", kStrict, Which::Euc, "\xB0\xA1\x8E\x41", "\x88\x9F", 2},
        {"euc three-byte form", kStrict, Which::Euc, "\x8F\xB0\xA1", "\x81\xAC", 3},
        {"euc three-byte form out of range", kStrict, Which::Euc, "\x8F\xB0\x41", "", 0},
        {"euc FF ends run", kStrict, Which::Euc, "\xB0\xA1\x0c", "\x88\x9F", 2},
        {"euc strict gaiji", kStrict, Which::Euc, "\xF5\xA1", "", 0},
        {"euc lenient gaiji", kLenientCopy, Which::Euc, "\xF5\xA1", "\xEB\x40", 2},
        {"jis pairs", kStrict, Which::JisZen, "\x24\x22\x24\x24", "\x82\xA0\x82\xA2", 4},
        {"jis ends at space", kStrict, Which::JisZen, "\x24\x22 \x24", "\x82\xA0", 2},
        {"jis ends at line end", kStrict, Which::JisZen, "\x24\x22\r\n", "\x82\xA0", 2},
        {"jis strict gaiji", kStrict, Which::JisZen, "\x75\x21", "", 0},
        {"jis lenient gaiji", kLenientCopy, Which::JisZen, "\x75\x21", "\xEB\x40", 2},
    };
    for (const auto& c : cases) {
        ConvSettingScope scope(c.convMode);
        const CopyResult r = Copy(c.which, c.in);
        EXPECT_EQ(r.out, c.out) << c.name;
        // The position rests on the last byte taken, so a case that consumes nothing expects -1.
        EXPECT_EQ(r.pos, c.consumed - 1) << c.name;
        if (c.which != Which::Ascii) {
            EXPECT_EQ(r.consumed, c.consumed) << c.name;
        }
        EXPECT_FALSE(r.overflow) << c.name;
    }
}

TEST(Copiers, PairAtEndIsTakenWhole) {
    // end is the last index - 2; a pair starting there is consumed whole.
    ConvSettingScope scope(kStrict);
    const CopyResult r = Copy(Which::Euc, "\xB0\xA1");
    EXPECT_EQ(r.pos, 1);
    // The CR at index 1 and the LF at index 2 are one line end. Were they taken apart, the LF
    // would give a second CR LF in the output.
    const CopyResult crlf = Copy(Which::Ascii, "a\r\n");
    EXPECT_EQ(crlf.out, "a\r\n");
    EXPECT_EQ(crlf.pos, 2);
}

TEST(Copiers, GaijiReplacement) {
    ConvSettingScope scope(kLenientReplace);
    // The map is filled by Shift-JIS code, and this one entry serves all three copiers: JIS 75 21
    // and EUC F5 A1 both convert to EB 40 before the lookup.
    GaijiMap(0xEB, 0x40, "(G1)");  // JIS 7521, EUC F5A1
    GaijiMap(0xF0, 0x40, "");      // listed without bytes: removed
    // Unlisted gaiji get the default "〓".
    EXPECT_EQ(Copy(Which::Sjis, "\xEB\x40\xF0\x40\xF0\x41\x82\xA0").out, "(G1)\x81\xAC\x82\xA0");
    // F5 A1 finds "(G1)", F5 A2 is not listed and gives the default 81 AC, and B0 A1 is an
    // ordinary kanji that converts to 88 9F.
    EXPECT_EQ(Copy(Which::Euc, "\xF5\xA1\xF5\xA2\xB0\xA1").out, "(G1)\x81\xAC\x88\x9F");
    EXPECT_EQ(Copy(Which::JisZen, "\x75\x21\x75\x22\x30\x21").out, "(G1)\x81\xAC\x88\x9F");
    // Lead 0x88 with a trail below 0x9F is a gaiji too.
    EXPECT_EQ(Copy(Which::Sjis, "\x88\x9E").out, "\x81\xAC");

    // The output is empty whether the gaiji was removed or the run ended before it; the count of 2
    // tells that it was taken.
    const CopyResult gone = Copy(Which::Sjis, "\xF0\x40");
    EXPECT_EQ(gone.out, "");
    EXPECT_EQ(gone.consumed, 2);
}

TEST(Copiers, ReplacementThatDoesNotFitStopsBeforeIt) {
    ConvSettingScope scope(kLenientReplace);
    GaijiMap(0xEB, 0x40, std::string(10, 'R'));
    for (Which which : {Which::Sjis, Which::Euc, Which::JisZen}) {
        const std::string one = which == Which::Sjis  ? "\xEB\x40"
                                : which == Which::Euc ? "\xF5\xA1"
                                                      : "\x75\x21";
        // The first replacement uses 10 of the 15 bytes. The second needs 10 and finds 5, so it
        // must leave no part of itself in the output.
        const CopyResult r = Copy(which, one + one, 15);
        EXPECT_TRUE(r.overflow);
        EXPECT_EQ(r.out, std::string(10, 'R'));
        EXPECT_EQ(r.consumed, 2);  // the second gaiji was not taken
    }
}

TEST(Copiers, FullOutputStopsOrdinaryText) {
    ConvSettingScope scope(kStrict);
    // After "abc" one byte is free and the line end needs two. It is held back whole, since a CR
    // written alone would split it.
    const CopyResult ascii = Copy(Which::Ascii, "abc\r\n", 4);
    EXPECT_TRUE(ascii.overflow);
    EXPECT_EQ(ascii.out, "abc");
    // The second pair needs two bytes and one is left, so the count stays at the first pair.
    const CopyResult sjis = Copy(Which::Sjis, "\x82\xA0\x82\xA0", 3);
    EXPECT_TRUE(sjis.overflow);
    EXPECT_EQ(sjis.consumed, 2);
}

TEST(Copiers, AnyRoomGivesAPrefixAndNothingBeyondIt) {
    // Lone line ends double the text; with every room from none to plenty a
    // copier writes a prefix of the full result and never past the room.
    const std::string texts[] = {"\n\n\r\r\n\n", "\xB0\xA1\n\x8E\xB1 \r\xA4\xA2",
                                 "\x82\xA0\r\xB1\n\x88\x9F", "\x24\x22\x30\x21\x75\x21"};
    // Each text goes to every copier, also to those whose code it is not; such a run may end at
    // once, and then an empty result without overflow is right. The first text holds five line
    // ends in 6 bytes, as its CR LF counts once, and becomes 10 bytes.
    for (int16_t mode : {kStrict, kLenientCopy, kLenientReplace}) {
        ConvSettingScope scope(mode);
        GaijiMap(0xEB, 0x40, "<gaiji>");
        for (Which which : {Which::Ascii, Which::Sjis, Which::Euc, Which::JisZen}) {
            for (const std::string& text : texts) {
                const std::string full = Copy(which, text).out;
                // The rooms go two past the full length, so an exact fit is tried as well and must
                // not count as overflow.
                for (size_t room = 0; room <= full.size() + 2; ++room) {
                    std::vector<uint8_t> src(text.begin(), text.end());
                    src.resize(src.size() + 2);
                    // Eight bytes of 0xEE lie behind the room. The span given to the copier leaves
                    // them out, so a changed one shows a write past the end.
                    std::vector<uint8_t> dst(room + 8, 0xEE);
                    ConvOutput out{std::span<uint8_t>(dst.data(), room)};
                    int32_t o = 0, pos = 0, consumed = 0;
                    const auto end = static_cast<int32_t>(src.size()) - 3;
                    switch (which) {
                        case Which::Ascii:
                            AsciiCopy(out, src, o, pos, end);
                            break;
                        case Which::Sjis:
                            SjisCopy(SettingContextGet(), out, src, o, pos, end, consumed);
                            break;
                        case Which::Euc:
                            EucCopy(SettingContextGet(), out, src, o, pos, end, consumed);
                            break;
                        case Which::JisZen:
                            JisZenCopy(SettingContextGet(), out, src, o, pos, end, consumed);
                            break;
                    }
                    ASSERT_LE(o, static_cast<int32_t>(room));
                    // If o were larger than the full text, the lengths compared would differ and
                    // this would fail too.
                    EXPECT_EQ(full.compare(0, o, std::string(dst.begin(), dst.begin() + o)), 0);
                    // Overflow must be set exactly when part of the full text is missing.
                    EXPECT_EQ(out.overflow, static_cast<size_t>(o) < full.size());
                    for (size_t k = room; k < dst.size(); ++k) ASSERT_EQ(dst[k], 0xEE);
                }
            }
        }
    }
}

}  // namespace
}  // namespace tavlo

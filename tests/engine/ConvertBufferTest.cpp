#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Convert.h"
#include "gaiji/SettingContext.h"
#include "settings/Setting.h"
#include "tests/engine/ConvertFixture.h"

namespace tavlo {
namespace {

using namespace std::string_literals;
using test::ConvertLast;
using test::ConvSettingScope;

constexpr int16_t kFull = ConvJisEuc | ConvGaijiChar;  // the first-run setting
constexpr int16_t kFullStrict = ConvJisEuc;
constexpr int16_t kLite = ConvGaijiChar;
constexpr FileTypeFlags kSjisText = SJis | ModeSJis;
constexpr FileTypeFlags kEucText = Euc | ModeEuc;

const std::string kKanjiIn = "\x1b$B", kKanjiOut = "\x1b(B", kKanaIn = "\x1b(I";

struct Case {
    const char* name;
    int16_t convMode;
    FileTypeFlags flags;
    std::string in, out;
};

TEST(ConvertBuffer, Conversions) {
    const Case cases[] = {
        {"line ends", kFull, kSjisText, "A\rB\nC\r\n", "A\r\nB\r\nC\r\n"},
        {"EOF marks and controls dropped, TAB FF kept", kFull, kSjisText,
         "a\x1a\x00\x01\x7f\t\x0c"
         "b\x1a"s,
         "a\t\x0c"
         "b"},
        {"sjis", kFull, kSjisText, "\x88\x9F\xB1 x\x82\xA0", "\x88\x9F\xB1 x\x82\xA0"},
        {"euc", kFull, kEucText, "\xB0\xA1\xA4\xA2\n\x8E\xB1", "\x88\x9F\x82\xA0\r\n\xB1"},
        {"jis kanji section", kFull, kSjisText,
         "a" + kKanjiIn + "\x24\x22\x30\x21" + kKanjiOut + "b",
         "a\x82\xA0\x88\x9F"
         "b"},
        {"ESC $ @ and ESC ( J", kFull, kSjisText, "\x1b$@\x24\x22\x1b(Jz", "\x82\xA0z"},
        // Inside a kanji section line ends, TAB and unpaired bytes are dropped.
        {"jis drops line ends", kFull, kSjisText, kKanjiIn + "\x24\x22\r\n\t\x24\x24" + kKanjiOut,
         "\x82\xA0\x82\xA2"},
        {"jis odd byte dropped", kFull, kSjisText, kKanjiIn + "\x24\x22\x24" + kKanjiOut + "\r\n",
         "\x82\xA0\r\n"},
        {"jis katakana by ESC ( I", kFull, kSjisText, kKanaIn + "\x31\x32\x60\x7e\r" + kKanjiOut,
         "\xB1\xB2"},
        {"jis katakana by SO SI", kFull, kSjisText, "\x0e\x31\x20\x0fx", "\xB1\xA0x"},
        {"SO without kana is dropped", kFull, kSjisText, "\x0e\x01x", "x"},
        // An SO before a byte that is no katakana opens no section: the
        // bytes after it stay ASCII.
        {"SO before 0x60 stays ASCII", kFull, kSjisText, "\x0e\x60\x60\x0f", "``"},
        // Gaiji replacement reaches every code system through the pass,
        // the light one included (the default replacement is "〓").
        {"sjis gaiji replaced", kFull | ConvGaijiTable, kSjisText, "a\xF0\x40", "a\x81\xAC"},
        {"euc gaiji replaced", kFull | ConvGaijiTable, kEucText, "\xF5\xA1\xB0\xA1",
         "\x81\xAC\x88\x9F"},
        {"jis gaiji replaced", kFull | ConvGaijiTable, kSjisText, kKanjiIn + "\x75\x21" + kKanjiOut,
         "\x81\xAC"},
        {"lite: gaiji replaced", kLite | ConvGaijiTable, kSjisText, "\xF0\x40\xB1", "\x81\xAC\xB1"},
        {"strict: gaiji lead dropped, trail alone", kFullStrict, kSjisText, "\xF0\x40", "\x40"},
        {"lenient: sjis gaiji kept", kFull, kSjisText, "\xF0\x40", "\xF0\x40"},
        {"lite: sjis and kana", kLite, kSjisText, "\x88\x9F\xB1\t\x0c\r\na",
         "\x88\x9F\xB1\t\x0c\r\na"},
        {"lite: JIS escapes dropped", kLite, kSjisText, kKanjiIn + "\x24\x22" + kKanjiOut,
         "$B$\"(B"},
        {"lite: controls dropped", kLite, kSjisText, "\x1a\x80\xFD\xFF\x7f\x88\x20x", " x"},
        {"lite: lone CR and LF", kLite, kSjisText, "a\rb\nc", "a\r\nb\r\nc"},
    };
    for (const auto& c : cases) {
        ConvSettingScope scope(c.convMode);
        EXPECT_EQ(ConvertLast(c.in, c.flags), c.out) << c.name;
    }
}

TEST(ConvertBuffer, StartModeAndState) {
    ConvSettingScope scope(kFull);
    // Text that starts inside a kanji section is read as pairs until kanji-out.
    CodeMode state = ModeJisKanji;
    EXPECT_EQ(ConvertLast("\x24\x22" + kKanjiOut + "ab", SJis | Jis, state),
              "\x82\xA0"
              "ab");
    EXPECT_EQ(state, ModeSJis);

    // Kanji-out returns to EUC when the survey saw EUC.
    state = ModeSJis;
    ConvertLast(kKanjiIn + kKanjiOut, kEucText, state);
    EXPECT_EQ(state, ModeEuc);

    // The mode carries over: a chunk that ends inside a kanji section leaves
    // the state there for the next one.
    state = ModeSJis;
    ConvertLast(kKanjiIn + "\x24\x22", kSjisText, state);
    EXPECT_EQ(state, ModeJisKanji);
}

TEST(ConvertBuffer, AmbiguousRunFollowsThePreference) {
    ConvSettingScope scope(kFullStrict);
    // 0xB0 0xA1 is a kana pair in Shift-JIS and a kanji in EUC; under the
    // strict set neither reading has gaiji, so the state decides.
    const std::string ambiguous = "\xB0\xA1";
    CodeMode state = ModeEuc;
    EXPECT_EQ(ConvertLast(ambiguous, kSjisText, state), "\x88\x9F");
    state = ModeSJis;
    EXPECT_EQ(ConvertLast(ambiguous, kEucText, state), ambiguous);
    // No preference yet: the default normal mode of the file decides.
    state = 0;
    EXPECT_EQ(ConvertLast(ambiguous, kEucText, state), "\x88\x9F");
    EXPECT_EQ(state, ModeEuc);
    state = 0;
    EXPECT_EQ(ConvertLast(ambiguous, SJis, state), ambiguous);
    EXPECT_EQ(state, ModeSJis);
}

TEST(ConvertBuffer, LeftoverKeepsPairsAndCrLfWhole) {
    ConvSettingScope scope(kFull);
    struct Row {
        std::string in;
        int16_t leftover;
        std::string out;
    } rows[] = {
        {"abcd", 2, "ab"},
        {"a\r\nb", 1, "a\r\n"},          // CR LF at end taken whole
        {"a\x82\xA0z", 1, "a\x82\xA0"},  // pair at end taken whole
        {"ab\x1b$B", 0, "ab"},           // escape at end passed whole
    };
    for (const auto& r : rows) {
        std::vector<uint8_t> in(r.in.begin(), r.in.end());
        std::vector<uint8_t> out(ConvOutSize);
        for (bool lite : {false, true}) {
            int16_t leftover = -1;
            CodeMode state = ModeSJis;
            int32_t len = -1;
            ASSERT_TRUE(
                lite ? TavloConvSubLite(SettingContextGet(), out, in, kSjisText, leftover, state,
                                        len)
                     : TavloConvSub(SettingContextGet(), out, in, kSjisText, leftover, state, len));
            if (lite && r.in.find('\x1b') != std::string::npos) continue;
            EXPECT_EQ(leftover, r.leftover) << r.in << (lite ? " lite" : "");
            EXPECT_EQ(std::string(out.begin(), out.begin() + len), r.out) << r.in;
        }
    }
}

TEST(ConvertBuffer, TinyBuffersProcessNothing) {
    ConvSettingScope scope(kFull);
    std::vector<uint8_t> out(8);
    for (size_t n = 0; n < 3; ++n) {
        std::vector<uint8_t> in(n, 'a');
        int16_t leftover = -1;
        CodeMode state = ModeSJis;
        int32_t len = -1;
        EXPECT_TRUE(TavloConvSub(SettingContextGet(), out, in, kSjisText, leftover, state, len));
        EXPECT_EQ(leftover, static_cast<int16_t>(n));
        EXPECT_EQ(len, 0);
    }
}

TEST(ConvertBuffer, GaijiReplacementOverflowIsReportedNotWritten) {
    ConvSettingScope scope(kFull | ConvGaijiTable);
    test::GaijiMap(0xF0, 0x40, std::string(100, 'R'));
    std::string text;
    for (int k = 0; k < 300; ++k) text += "\xF0\x40";
    std::vector<uint8_t> in(text.begin(), text.end());
    in.resize(in.size() + 2);
    std::vector<uint8_t> out(ConvOutSize + 16, 0xEE);
    int16_t leftover = 0;
    CodeMode state = ModeSJis;
    int32_t len = -1;
    EXPECT_FALSE(TavloConvSub(SettingContextGet(), std::span<uint8_t>(out.data(), ConvOutSize), in,
                              kSjisText, leftover, state, len));
    EXPECT_LE(len, ConvOutSize);
    for (size_t k = ConvOutSize; k < out.size(); ++k) ASSERT_EQ(out[k], 0xEE);
}

}  // namespace
}  // namespace tavlo

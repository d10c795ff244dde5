/*
 * Checks TavloConv on whole files: the bytes each code system turns into, the step from one chunk
 * to the next, and the result and output file left by a cancel or a failure. A test first opens a
 * ConvSettingScope, then adds gaiji, a host or a write fault where needed, and runs the
 * conversion. RunConv and RunTextConv repeat text jobs in the UTF-8 output codes, so the cases
 * that use them cover those too. The last test compares with nkf and is skipped without it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Convert.h"
#include "engine/file/ConvertFile.h"
#include "gaiji/SettingContext.h"
#include "platform/BinFile.h"
#include "settings/Setting.h"
#include "tests/engine/ConvertFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

using namespace std::string_literals;
using test::ConvRun;
using test::ConvSettingScope;
using test::RecordingHost;
using test::RunConv;
using test::RunTextConv;

constexpr int16_t kFirstRun = ConvJisEuc | ConvGaijiChar;
constexpr FileTypeFlags kSjisText = SJis | ModeSJis;

TEST(Convert, EmptyDataGetsOnlyTheEofMark) {
    for (bool eof : {false, true}) {
        ConvSettingScope scope(kFirstRun | (eof ? ConvEof : 0));
        const ConvRun run = RunTextConv("", ModeSJis);
        EXPECT_EQ(run.result, ConvDone);
        EXPECT_EQ(run.output, eof ? "\x1a" : "");
        // With the header kept the mark follows it.
        const ConvRun kept = RunConv("HEAD", 4, 0, ConvModeText, ModeSJis, true);
        EXPECT_EQ(kept.output, eof ? "HEAD\x1a" : "HEAD");
    }
}

TEST(Convert, EofMarksAreDroppedAndOneIsAppended) {
    ConvSettingScope scope(kFirstRun | ConvEof);
    // The marks inside the text and at its end go, the lone CR becomes CR LF, and one mark is
    // added. The literal is split because b is a hex digit and would extend \x1a.
    EXPECT_EQ(RunTextConv("a\x1a\x1a"
                          "b\r\x1a")
                  .output,
              "ab\r\n\x1a");
    EXPECT_EQ(RunTextConv("ab").output, "ab\x1a");
    // Copy mode never appends one.
    EXPECT_EQ(RunConv("ab", 0, 2, 0, kSjisText).output, "ab");
}

TEST(Convert, CodeSystemsToShiftJisWithCrLf) {
    struct Case {
        const char* name;
        int16_t convMode;
        FileTypeFlags flags;
        std::string in, out;
    } cases[] = {
        {"Shift-JIS with CR", kFirstRun, SJis | Mac | ModeSJis, "\x88\x9F\r\x82\xA0\rA\r",
         "\x88\x9F\r\n\x82\xA0\r\nA\r\n"},
        {"EUC with LF", kFirstRun, Euc | Unix | ModeEuc, "\xB0\xA1\xA4\xA2\nA\n\x8E\xB1\n",
         "\x88\x9F\x82\xA0\r\nA\r\n\xB1\r\n"},
        {"JIS", kFirstRun, Jis | ModeSJis, "a\x1b$B\x30\x21\x24\x22\x1b(B\n\x1b(I\x31\x1b(Bz",
         "a\x88\x9F\x82\xA0\r\n\xB1z"},
        {"light pass", ConvGaijiChar, kSjisText, "a\x1b$Bb\r\n\x88\x9F", "a$Bb\r\n\x88\x9F"},
    };
    for (const auto& c : cases) {
        ConvSettingScope scope(c.convMode);
        const ConvRun run = RunTextConv(c.in, c.flags);
        EXPECT_EQ(run.result, ConvDone) << c.name;
        EXPECT_EQ(run.output, c.out) << c.name;
    }
}

TEST(Convert, NothingIsSplitAtChunkBoundaries) {
    // The special sequence is placed on every position around the end of the
    // first 8,192-byte chunk.
    struct Case {
        const char* name;
        FileTypeFlags flags;
        std::string seq, out;
    } cases[] = {
        {"sjis pair", kSjisText, "\x82\xA0", "\x82\xA0"},
        {"euc pair", Euc | ModeEuc, "\xB0\xA1\xB0\xA1", "\x88\x9F\x88\x9F"},
        {"euc kana", Euc | ModeEuc, "\x8E\xB1", "\xB1"},
        {"CR LF", kSjisText, "\r\n", "\r\n"},
        {"lone CR", kSjisText, "\r", "\r\n"},
        {"kanji section", kSjisText, "\x1b$B\x24\x22\x24\x24\x1b(B", "\x82\xA0\x82\xA2"},
        {"euc supplementary", Euc | ModeEuc, "\x8F\xAB\xE3", "\x81\xAC"},
        {"euc supplementary in a run", Euc | ModeEuc, "\xA4\xA2\x8F\xAB\xE3\xA4\xA2",
         "\x82\xA0\x81\xAC\x82\xA0"},
    };
    ConvSettingScope scope(kFirstRun);
    for (const auto& c : cases) {
        // Prefix 8191 puts the first byte of the sequence at offset 8191, the last of the first
        // 8,192, and the rest behind the boundary; 8192 starts it exactly there. The closing z
        // shows that the text after the sequence is read normally again.
        for (int prefix = 8186; prefix <= 8193; ++prefix) {
            const std::string in = std::string(prefix, 'a') + c.seq + "z";
            const ConvRun run = RunTextConv(in, c.flags);
            ASSERT_EQ(run.result, ConvDone);
            EXPECT_EQ(run.output, std::string(prefix, 'a') + c.out + "z")
                << c.name << " after " << prefix << " bytes";
        }
    }
}

TEST(Convert, EucSupplementaryCharactersBecomeTheGetaMark) {
    // "、および" in EUC and in Shift-JIS.
    const std::string eucTail = "\xA1\xA2\xA4\xAA\xA4\xE8\xA4\xD3";
    const std::string sjisTail = "\x81\x41\x82\xA8\x82\xE6\x82\xD1";
    std::string eucLong, sjisLong;
    // This gives 800 bytes of two-byte characters on each side: if a 0x8F character took two bytes
    // instead of three, the pairs behind it would be read out of step.
    for (int k = 0; k < 200; ++k) {
        eucLong += "\xB4\xC1\xBB\xFA";  // 漢字
        sjisLong += "\x8A\xBF\x8E\x9A";
    }
    // Inside a run, A4 A2, 8F B0 A1, A4 A2 must give 82 A0, 81 AC, 82 A0. In the last row the
    // start mode is EUC, but 0x88 cannot begin an EUC character, so the run is read as Shift-JIS
    // and 8F AB stays a pair.
    struct Case {
        const char* name;
        FileTypeFlags flags;
        std::string in, out;
    } cases[] = {
        {"after ASCII", Euc | Unix | ModeEuc, "Torbj\x8F\xAB\xE3rn Granlund" + eucTail + "\n",
         "Torbj\x81\xACrn Granlund" + sjisTail + "\r\n"},
        {"inside a run", Euc | ModeEuc, "\xA4\xA2\x8F\xB0\xA1\xA4\xA2", "\x82\xA0\x81\xAC\x82\xA0"},
        {"two in a row, then a long run", Euc | ModeEuc,
         eucLong + "\x8F\xA1\xFE\x8F\xFE\xA1" + eucLong + " x" + eucLong,
         sjisLong + "\x81\xAC\x81\xAC" + sjisLong + " x" + sjisLong},
        // Outside EUC text 0x8F is a Shift-JIS lead: 将 and ｱ.
        {"Shift-JIS", SJis | ModeSJis,
         "a\x8F\xAB\xB1"
         "b",
         "a\x8F\xAB\xB1"
         "b"},
        {"Shift-JIS run in EUC text", Euc | SJis | ModeEuc, "\x88\x9F\x8F\xAB\xB1",
         "\x88\x9F\x8F\xAB\xB1"},
    };
    ConvSettingScope scope(kFirstRun);
    for (const auto& c : cases) {
        const ConvRun run = RunTextConv(c.in, c.flags);
        EXPECT_EQ(run.result, ConvDone) << c.name;
        EXPECT_EQ(run.output, c.out) << c.name;
    }
}

TEST(Convert, KanjiSectionContinuesInTheNextChunk) {
    ConvSettingScope scope(kFirstRun);
    // The three escape bytes put each pair at an odd offset, so one pair starts at 3 + 2 * 4094 =
    // 8191 and straddles the 8,192-byte mark. Both the pair and the kanji mode have to survive the
    // step to the next chunk.
    std::string in = "\x1b$B", out;
    for (int k = 0; k < 6000; ++k) {
        in += "\x24\x22";
        out += "\x82\xA0";
    }
    in += "\x1b(Bz";
    EXPECT_EQ(RunTextConv(in, Jis | ModeSJis).output, out + "z");
}

TEST(Convert, FoldingCarriesTheColumnAcrossChunks) {
    ConvSettingScope scope(kFirstRun, 100);
    // 8192 = 81 * 100 + 92, so the first 8,192 bytes end 92 columns into a line. A count restarted
    // there would put the next break 100 characters later instead of 8.
    const std::string in(20000, 'x');
    std::string expected;
    for (size_t k = 0; k < in.size(); k += 100) {
        if (k) expected += "\r\n";
        expected += in.substr(k, 100);
    }
    EXPECT_EQ(RunTextConv(in).output, expected);
}

TEST(Convert, KeepHeaderAndCopyMode) {
    ConvSettingScope scope(kFirstRun);
    std::string file(128, '\0');
    for (int k = 0; k < 128; ++k) file[k] = static_cast<char>(k * 7);
    std::string data;
    // 131 is odd, so 256 consecutive bytes take every value, among them CR, ESC and 0x1A, which a
    // text pass would change or drop.
    for (int k = 0; k < 20000; ++k) data += static_cast<char>((k * 131) & 0xFF);
    file += data + "trailing resource fork";
    // Taken from the data alone, so the trailing bytes lie outside the range and must not reach
    // the output.
    const auto size = static_cast<int32_t>(data.size());

    // Copy mode writes the range unchanged, converted or not.
    EXPECT_EQ(RunConv(file, 128, size, 0, 0, false).output, data);
    EXPECT_EQ(RunConv(file, 128, size, 0, 0, true).output, file.substr(0, 128) + data);
    // Text conversion keeps the header unchanged in front of the text.
    std::string textFile = file.substr(0, 128) + "a\rb" + "rsrc";
    const ConvRun run = RunConv(textFile, 128, 3, ConvModeText, kSjisText, true);
    EXPECT_EQ(run.output, file.substr(0, 128) + "a\r\nb");
}

TEST(Convert, ProgressCaptions) {
    ConvSettingScope scope(kFirstRun);
    RecordingHost host;
    const std::string data(20000, 'x');
    ASSERT_EQ(RunConv(data, 0, 20000, 0, 0).result, ConvDone);
    EXPECT_EQ(host.events, 3);
    EXPECT_EQ(host.captions, (std::vector<std::string>{" 0 %", " 40 %", " 81 %"}));
    EXPECT_EQ(host.captions2, host.captions);
    // Each figure is the share done before a chunk, rounded down: on the 200-wide frame 8192 * 200
    // / 20000 = 81.92 gives 81, and 16384 gives 163.84, so 163. No 100 % is shown.
    EXPECT_EQ(host.widths, (std::vector<int>{0, 81, 163}));
}

TEST(Convert, CancelDeletesTheOutput) {
    ConvSettingScope scope(kFirstRun);
    for (int stopAfter : {1, 2}) {
        // 1 stops the run at the first DoEvents call, 2 at the second, when one chunk is already
        // behind it.
        RecordingHost host(stopAfter);
        const ConvRun run = RunTextConv(std::string(20000, 'x'));
        EXPECT_EQ(run.result, ConvCancelled);
        EXPECT_FALSE(run.outputExists);
    }
}

TEST(Convert, WriteFailures) {
    ConvSettingScope scope(kFirstRun | ConvEof);
    struct Case {
        int err;
        int64_t after;  // bytes written before the fault
        ConvResult result;
    } cases[] = {{ENOSPC, 0, ConvDiskFull},
                 {ENOSPC, 8000, ConvDiskFull},
                 {EIO, 0, ConvFailed},
                 {EIO, 20000, ConvFailed}};
    for (const auto& c : cases) {
        // The hook sees how many bytes are already written. With 8000 the first write passes and a
        // later one fails, when part of the output exists.
        BinFileWriteFaultSet(
            [&](const std::string&, int64_t soFar) { return soFar >= c.after ? c.err : 0; });
        const ConvRun text = RunTextConv(std::string(20000, 'x'));
        const ConvRun copy = RunConv(std::string(20000, 'x'), 0, 20000, 0, 0);
        // The hook is global and refers to the loop's c, so it is removed before the next round.
        BinFileWriteFaultSet(nullptr);
        EXPECT_EQ(text.result, c.result) << c.err << " after " << c.after;
        EXPECT_FALSE(text.outputExists);
        // The text run writes 20,001 bytes, the last being the EOF mark, so a fault from 20,000 on
        // hits that mark. Copy mode adds no mark and ends before the fault applies.
        EXPECT_EQ(copy.result, c.after < 20000 ? c.result : ConvDone);
    }
}

TEST(Convert, ReadFailures) {
    ConvSettingScope scope(kFirstRun);
    // A range that runs past the end of the file is a failure, not padding.
    const ConvRun past = RunConv("abc", 0, 10, 0, 0);
    EXPECT_EQ(past.result, ConvFailed);
    EXPECT_FALSE(past.outputExists);

    const std::string dir = test::FreshDir("missing");
    // Called directly because RunConv creates both the input file and the output folder.
    EXPECT_EQ(TavloConv(SettingContextGet(), test::WinPath(dir + "/out"),
                        test::WinPath(dir + "/nothing"), 0, 1, ConvModeText, kSjisText, false),
              ConvFailed);
    // An output that cannot be created (its folder is missing) is no full disk.
    test::WriteFile(dir + "/in", "abc");
    EXPECT_EQ(TavloConv(SettingContextGet(), test::WinPath(dir + "/no/out"),
                        test::WinPath(dir + "/in"), 0, 3, ConvModeText, kSjisText, false),
              ConvFailed);
}

TEST(Convert, GaijiThatOverflowTheBufferFailTheFile) {
    ConvSettingScope scope(kFirstRun | ConvGaijiTable);
    test::GaijiMap(0xF0, 0x40, std::string(40, 'R'));
    std::string in;
    for (int k = 0; k < 1000; ++k) in += "\xF0\x40";
    const ConvRun run = RunTextConv(in, SJis | SJisGaiji | ModeSJis);
    EXPECT_EQ(run.result, ConvFailed);
    EXPECT_FALSE(run.outputExists);
    // Converted text that fits but whose folded form would not fails as well.
    {
        // The 12,000 converted bytes fit, but a line size of 1 adds a CR LF between characters,
        // about 36,000 bytes in all. This scope resets the table on entry and exit, so the long
        // mapping has to be added again below.
        ConvSettingScope fold(kFirstRun | ConvGaijiChar | ConvGaijiTable, 1);
        test::GaijiMap(0xF0, 0x40, "RRR");
        std::string many;
        for (int k = 0; k < 4000; ++k) many += "\xF0\x40";
        const ConvRun folded = RunTextConv(many, SJis | SJisGaiji | ModeSJis);
        EXPECT_EQ(folded.result, ConvFailed);
        EXPECT_FALSE(folded.outputExists);
    }
    test::GaijiMap(0xF0, 0x40, std::string(40, 'R'));
    // A smaller text with the same replacement fits and is converted.
    EXPECT_EQ(RunTextConv("\xF0\x40", SJis | SJisGaiji | ModeSJis).output, std::string(40, 'R'));
}

// Runs nkf on a file and returns its output, or nothing when nkf fails.
std::string Nkf(const std::string& options, const std::string& input) {
    const std::string dir = test::FreshDir("nkf");
    test::WriteFile(dir + "/in", input);
    const std::string cmd = "nkf " + options + " '" + dir + "/in' > '" + dir + "/out' 2>/dev/null";
    // The empty result stands for failure; the caller checks for it, so a failed nkf is not taken
    // for expected output.
    if (std::system(cmd.c_str()) != 0) return {};
    return test::ReadFile(dir + "/out");
}

// Every cell of the JIS X 0208 rows that are characters under both rule sets
// (1-8 and 16-84), one row per line, and a line of ASCII: in EUC form, or in JIS form with each
// line a kanji section of its own.
std::string X0208Rows(bool jis) {
    std::string text;
    for (int row = 1; row <= 84; ++row) {
        if (row > 8 && row < 16) continue;
        if (jis) text += "\x1b$B";
        for (int cell = 1; cell <= 94; ++cell) {
            const int bit = jis ? 0x20 : 0xA0;
            text += static_cast<char>(row + bit);
            text += static_cast<char>(cell + bit);
        }
        // The section is closed before the line feed, because line ends inside a kanji section are
        // dropped.
        text += jis ? "\x1b(B\n" : "\n";
    }
    return text + "ASCII line\n";
}

TEST(Convert, AgreesWithNkfOnTheWholeRepertoire) {
    if (std::system("nkf --version > /dev/null 2>&1") != 0) GTEST_SKIP() << "nkf not installed";
    std::string eucKana, jisKana, shiftKana;
    for (int b = 0xA0; b <= 0xDF; ++b) {
        eucKana += "\x8e"s + static_cast<char>(b);
        if (b % 16 == 15) eucKana += "\n";
    }
    // Katakana sections by ESC ( I and by SO/SI (0x20 is the kana 0xA0).
    jisKana = "\x1b(I";
    shiftKana = "\x0e";
    for (int b = 0x21; b <= 0x5F; ++b) {
        jisKana += static_cast<char>(b);
        shiftKana += static_cast<char>(b);
    }
    // The second section tries the codes around the kana range: 0x20, which gives A0, and 0x60 and
    // 0x7E, which give nothing.
    jisKana += "\x1b(B\n\x1b(I \x60\x7e\x1b(Bx\n";
    shiftKana += "\x0f\n";
    struct Case {
        const char* name;
        const char* nkfInput;
        FileTypeFlags flags;
        std::string text;
    } cases[] = {
        {"EUC rows", "-E", Euc | Unix | ModeEuc, X0208Rows(false)},
        {"JIS rows", "-J", Jis | Unix | ModeSJis, X0208Rows(true)},
        {"EUC katakana", "-E", Euc | Unix | ModeEuc, eucKana},
        {"JIS katakana by ESC ( I", "-J", Jis | Unix | ModeSJis, jisKana},
        {"JIS katakana by SO SI", "-J", Jis | Unix | ModeSJis, shiftKana},
    };
    for (const auto& c : cases) {
        // -x keeps half-width katakana, which nkf would otherwise widen, -s writes Shift-JIS and
        // -Lw writes CR LF.
        const std::string expected = Nkf(std::string(c.nkfInput) + " -x -s -Lw", c.text);
        ASSERT_FALSE(expected.empty()) << c.name;
        // None of these codes is a gaiji: both rule sets give the same text.
        for (int16_t mode : {kFirstRun, ConvJisEuc}) {
            ConvSettingScope scope(mode);
            EXPECT_EQ(RunTextConv(c.text, c.flags).output, expected) << c.name << " mode " << mode;
        }
    }
}

}  // namespace
}  // namespace tavlo

// The text/binary survey: buffer surveys (full and light) and the file
// survey over ranges, chunk boundaries and the binary allowance.
#include <gtest/gtest.h>

#include <string>

#include "engine/Survey.h"
#include "engine/file/SurveyFile.h"
#include "gaiji/SettingContext.h"
#include "settings/Setting.h"
#include "tests/engine/SurveyFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

using test::Bytes;
using test::BytesOf;
using test::ByteVec;
using test::SurveySettingScope;

constexpr int16_t Full = ConvJisEuc | ConvGaijiChar;  // the first-run default
constexpr int16_t FullStrict = ConvJisEuc;
constexpr int16_t Light = ConvGaijiChar;
constexpr int16_t LightStrict = 0;

// Writes the bytes to a fresh file and surveys `size` bytes from `offset`
// (the whole file when size is -1).
FileTypeFlags SurveyBytes(const std::string& bytes, int32_t offset = 0, int32_t size = -1) {
    const std::string dir = test::FreshDir("survey");
    test::WriteFile(dir + "/in.dat", bytes);
    FileTypeFlags flags = 0xFFFF;
    if (size < 0) size = static_cast<int32_t>(bytes.size()) - offset;
    EXPECT_TRUE(
        FileTypeChkSub(SettingContextGet(), test::WinPath(dir + "/in.dat"), offset, size, flags));
    return flags;
}

std::string Str(const ByteVec& v) {
    return std::string(v.begin(), v.end());
}

// Trailing text so the bytes of interest are not among the last two of the
// range, which are never classified.
const std::string kTail = "\r\n..";

struct FileRow {
    const char* what;
    int16_t convMode;
    std::string bytes;
    FileTypeFlags flags;
};

const FileRow kFileRows[] = {
    {"shift-jis with CR", Full,
     Str(Bytes({0x83, 0x65, 0x83, 0x58, 0x83, 0x67, 0x0D, 0x8A, 0xBF, 0x8E, 0x9A, 0x0D, 'a', 0x0D,
                'b', 'c'})),
     SJis | Mac | ModeSJis},
    {"half-width katakana only", Full, "\xB1\xB2\xB3 ABC\r\nOK", SJis | DOS | ModeSJis},
    {"euc with LF", Full,
     Str(Bytes({0xC6, 0xFC, 0xCB, 0xDC, 0xB8, 0xEC, 0x0A, 'a', 'b', 'c', 0x0A, 'd'})),
     Euc | Unix | ModeEuc},
    {"euc kana pair first", Full,
     Str(Bytes({0x8E, 0xB1, 0xB0, 0xA1, 0xC6, 0xFC, 'A', 0x0A, 'b', 'c'})), Euc | Unix | ModeEuc},
    {"jis kanji section", Full, "\x1B$B\x46\x7C\x4B\x5C\x1B(Babc\r\n" + kTail,
     Jis | DOS | ModeSJis},
    {"jis kana by escape", Full, "ab\x1B(I\x31\x32\x1B(Bcd\n" + kTail, Jis | Unix | DOS | ModeSJis},
    {"jis kana by shift codes", Full, "ab\x0E\x31\x32\x0F cd\r" + kTail,
     Jis | Mac | DOS | ModeSJis},
    {"kanji-out before any kanji-in", Full, "abc\x1B(Bdef\x1B$B\x30\x21\x1B(B" + kTail,
     Jis | DOS | ModeJisKanji},
    {"SI before any katakana-in", Full,
     "abc\x0F"
     "def" +
         kTail,
     Jis | DOS | ModeJisKana},
    {"line-end mix", Full, "a\r\nb\nc\rd\r\ne" + kTail, DOS | Unix | Mac | ModeSJis},
    {"cr lf only", Full, "line one\r\nline two\r\nthree", DOS | ModeSJis},
    {"0x1A inside is harmless in the full survey", Full,
     "ab\x1A"
     "cd" +
         kTail,
     DOS | ModeSJis},
    {"0x1A inside is binary in the light survey", Light,
     "ab\x1A"
     "cd" +
         kTail + std::string(30, 'x'),
     Bin | DOS | ModeSJis},
    {"light survey: ESC, SO, SI are binary", Light,
     "\x1B$B\x46\x7C\x1B(B\x0E\x31\x0F" + std::string(200, 'a') + kTail, Bin | DOS | ModeSJis},
    {"light survey reads euc as shift-jis", Light,
     Str(Bytes({0xC6, 0xFC, 0xCB, 0xDC, 0x0A})) + std::string(100, 'a'),
     SJis | SJisGaiji | Unix | ModeSJis},
    {"shift-jis gaiji, lenient", Full, "\xF0\x40\x82\xA0" + kTail,
     SJis | SJisGaiji | DOS | ModeSJis},
    {"shift-jis gaiji, lenient, light", Light, "\x88\x9E\x82\xA0" + kTail,
     SJis | SJisGaiji | DOS | ModeSJis},
    {"shift-jis gaiji, strict: binary bytes", FullStrict,
     "\xF0\x40\x82\xA0" + kTail + std::string(100, 'a'), Bin | SJis | DOS | ModeSJis},
    {"shift-jis gaiji, strict, light", LightStrict,
     "\x85\x40\x82\xA0" + kTail + std::string(100, 'a'), Bin | SJis | DOS | ModeSJis},
    {"jis gaiji, lenient", Full, "\x1B$B\x75\x21\x30\x21\x1B(B" + kTail,
     Jis | JisGaiji | DOS | ModeSJis},
    {"jis gaiji, strict, ends the pairs", FullStrict, "\x1B$B\x30\x21\x75\x21\x1B(B" + kTail,
     Jis | DOS | ModeSJis},
    {"euc gaiji, lenient", Full, Str(Bytes({0xFD, 0xA1, 0xB0, 0xA1, 0x0A, 'a', 'b'})),
     Euc | EucGaiji | Unix | ModeEuc},
    {"euc gaiji by arbitration", Full,
     Str(Bytes({0xC6, 0xFC, 0xC6, 0xFC, 0xA9, 0xA1, 0x0A, 'a', 'b'})),
     Euc | EucGaiji | Unix | ModeEuc},
    {"undecided ambiguous run sets no code bit", Full,
     Str(Bytes({0xB0, 0xA1, 0xB0, 0xA1, 'a', 'b', 'c'})), ModeSJis},
    {"ambiguous run after shift-jis", Full,
     Str(Bytes({0x82, 0xA0, 'a', 0xB0, 0x82, 0xA0, 'a', 'b', 'c'})), SJis | ModeSJis},
    {"plain ascii", Full, "Hello, world.\r\nOK", DOS | ModeSJis},
    {"eof mark at the end", Full, "abc\r\n\x1A", DOS | EofMark | ModeSJis},
    {"eof mark at the end, light", Light, "abc\r\n\x1A", DOS | EofMark | ModeSJis},
};

TEST(SurveyTest, FileSurveyRecognisesCodesLineEndsAndStartMode) {
    for (const FileRow& r : kFileRows) {
        SurveySettingScope scope(r.convMode, 3);
        EXPECT_EQ(SurveyBytes(r.bytes), r.flags) << std::hex << r.what;
    }
}

TEST(SurveyTest, EmptyRangeIsZeroWithoutOpeningTheFile) {
    SurveySettingScope scope(Full);
    FileTypeFlags flags = 0xFFFF;
    EXPECT_TRUE(FileTypeChkSub(SettingContextGet(), "Z:\\no\\such\\file.txt", 0, 0, flags));
    EXPECT_EQ(flags, 0);
}

TEST(SurveyTest, OneAndTwoByteRangesClassifyNothing) {
    for (int16_t mode : {Full, Light}) {
        SurveySettingScope scope(mode, 0);
        EXPECT_EQ(SurveyBytes(std::string(1, '\0')), ModeSJis);
        EXPECT_EQ(SurveyBytes(std::string(2, '\0')), ModeSJis);
        EXPECT_EQ(SurveyBytes("\x1A"), ModeSJis | EofMark);
        EXPECT_EQ(SurveyBytes(std::string("\x00\x1A", 2)), ModeSJis | EofMark);
        EXPECT_EQ(SurveyBytes("\xC6\xFC"), ModeSJis);
        // Three bytes: the first is classified.
        EXPECT_EQ(SurveyBytes(std::string(3, '\0')), 0);
    }
}

TEST(SurveyTest, MissingFileOrShortRangeIsReportedAsUnreadable) {
    SurveySettingScope scope(Full);
    FileTypeFlags flags = 0xFFFF;
    EXPECT_FALSE(FileTypeChkSub(SettingContextGet(), "Z:\\no\\such\\file.txt", 0, 10, flags));
    EXPECT_EQ(flags, 0);
    const std::string dir = test::FreshDir("short");
    test::WriteFile(dir + "/in.txt", "abcdef");
    flags = 0xFFFF;
    EXPECT_FALSE(
        FileTypeChkSub(SettingContextGet(), test::WinPath(dir + "/in.txt"), 0, 100, flags));
    EXPECT_EQ(flags, 0);
    flags = 0xFFFF;
    EXPECT_FALSE(FileTypeChkSub(SettingContextGet(), test::WinPath(dir + "/in.txt"), 4, 3, flags));
    EXPECT_EQ(flags, 0);
}

// --- Binary allowance ------------------------------------------------------------

// `total` bytes of ASCII with `binary` NUL bytes spread through it.
std::string WithNuls(int total, int binary) {
    std::string s(static_cast<size_t>(total), 'a');
    for (int k = 0; k < binary; ++k) s[static_cast<size_t>(10 + k * 7)] = '\0';
    return s;
}

struct AllowanceRow {
    int total;
    int16_t binRate;
    int binary;
    bool text;
};

const AllowanceRow kAllowanceRows[] = {
    {1000, 1, 10, true},
    {1000, 1, 11, false},
    {1000, 0, 1, false},
    {1000, 0, 0, true},
    {1000, 3, 30, true},
    {1000, 3, 31, false},
    {150, 1, 2, true},
    {150, 1, 3, false},
    // 2.5 rounds to 2 (half to even).
    {250, 1, 2, true},
    {250, 1, 3, false},
    {350, 1, 4, true},
    {350, 1, 5, false},
    {1000, 100, 140, true},
};

TEST(SurveyTest, BinaryAllowanceIsAPercentageOfTheRange) {
    for (int16_t mode : {Full, Light}) {
        for (const AllowanceRow& r : kAllowanceRows) {
            SurveySettingScope scope(mode, r.binRate);
            const FileTypeFlags f = SurveyBytes(WithNuls(r.total, r.binary));
            if (r.text) {
                EXPECT_EQ(f, (r.binary ? Bin : 0) | ModeSJis)
                    << r.total << " bytes, rate " << r.binRate << ", " << r.binary << " binary";
            } else {
                EXPECT_EQ(f, 0) << r.total << " bytes, rate " << r.binRate << ", " << r.binary
                                << " binary";
            }
        }
    }
}

TEST(SurveyTest, AllowanceCarriesAcrossChunks) {
    // 20,000 bytes at 1 %: 200 binary bytes tolerated, spread over three
    // chunks; the 201st makes the data binary.
    SurveySettingScope scope(Full, 1);
    std::string data(20000, 'a');
    for (int k = 0; k < 200; ++k) data[static_cast<size_t>(50 + k * 99)] = '\x01';
    EXPECT_EQ(SurveyBytes(data), Bin | ModeSJis);
    data[19990] = '\x01';
    EXPECT_EQ(SurveyBytes(data), 0);
}

TEST(SurveyTest, LargeBinRateDoesNotOverflowTheAllowance) {
    SurveySettingScope scope(Full, 32767);
    EXPECT_EQ(SurveyBytes(std::string(500, '\0')), Bin | ModeSJis);
}

// --- Ranges ----------------------------------------------------------------------

TEST(SurveyTest, RangeLimitsWhatIsSurveyedAndWhereEofMarkIsRead) {
    SurveySettingScope scope(Full, 0);
    // A 128-byte header of NULs (binary), then text.
    const std::string text = "\x82\xA0\x82\xA2 text\r\n\x1A";
    const std::string file = std::string(128, '\0') + text;
    EXPECT_EQ(SurveyBytes(file), 0);
    EXPECT_EQ(SurveyBytes(file, 128), SJis | DOS | EofMark | ModeSJis);
    // Shortened range: its last byte is not the file's last byte.
    EXPECT_EQ(SurveyBytes(file, 128, 6), SJis | ModeSJis);
    EXPECT_EQ(SurveyBytes("abc\x1A"
                          "def",
                          0, 4),
              EofMark | ModeSJis);
    // Binary bytes after the range do not count.
    EXPECT_EQ(SurveyBytes("abcdefgh" + std::string(20, '\0'), 0, 8), ModeSJis);
}

// --- Chunk boundaries --------------------------------------------------------------

TEST(SurveyTest, PairsAndCrLfStraddlingAChunkBoundaryStayWhole) {
    // With no binary byte tolerated, a pair split by the boundary would make
    // the data binary and a split CR LF would show as a lone CR.
    for (int16_t mode : {Full, Light}) {
        SurveySettingScope scope(mode, 0);
        for (int at = 8186; at <= 8194; ++at) {
            std::string sjis(16400, 'a');
            sjis[static_cast<size_t>(at)] = '\x82';
            sjis[static_cast<size_t>(at + 1)] = '\xA0';
            EXPECT_EQ(SurveyBytes(sjis), SJis | ModeSJis) << "sjis pair at " << at;

            std::string crlf(16400, 'a');
            crlf[static_cast<size_t>(at)] = '\r';
            crlf[static_cast<size_t>(at + 1)] = '\n';
            EXPECT_EQ(SurveyBytes(crlf), DOS | ModeSJis) << "cr lf at " << at;
        }
    }
    SurveySettingScope scope(Full, 0);
    for (int at = 8186; at <= 8194; ++at) {
        std::string euc(16400, 'a');
        euc[static_cast<size_t>(at)] = '\xFD';  // EUC only (lenient)
        euc[static_cast<size_t>(at + 1)] = '\xA1';
        EXPECT_EQ(SurveyBytes(euc), Euc | EucGaiji | ModeEuc) << "euc pair at " << at;
    }
}

TEST(SurveyTest, ExactChunkSizesAndTheRangeTail) {
    SurveySettingScope scope(Full, 0);
    // 8,192 and 8,193 bytes: the tail bytes of the range are never classified.
    std::string a(8192, 'a');
    a[8190] = '\0';
    a[8191] = '\0';
    EXPECT_EQ(SurveyBytes(a), ModeSJis);
    std::string b(8193, 'a');
    b[8189] = '\0';
    EXPECT_EQ(SurveyBytes(b), 0);
    b[8189] = 'a';
    b[8192] = '\0';
    EXPECT_EQ(SurveyBytes(b), ModeSJis);
}

TEST(SurveyTest, LetsTheHostProcessEventsBeforeEachChunk) {
    SurveySettingScope scope(Full);
    test::CountingHost host;
    SurveyBytes(std::string(20000, 'a'));
    EXPECT_EQ(host.events, 3);
    host.events = 0;
    SurveyBytes("ab");
    EXPECT_EQ(host.events, 0);
}

TEST(SurveyTest, StopsReadingAtTheFirstByteBeyondTheAllowance) {
    SurveySettingScope scope(Full, 0);
    test::CountingHost host;
    EXPECT_EQ(SurveyBytes(std::string(5, '\0') + std::string(40000, 'a')), 0);
    EXPECT_EQ(host.events, 1);
}

TEST(SurveyTest, JisModeIsNotCarriedIntoTheNextChunk) {
    // A kanji section that crosses the boundary: its pairs in the second
    // chunk read as printable ASCII, so the result is the same.
    SurveySettingScope scope(Full, 0);
    std::string data = std::string(8180, 'a') + "\x1B$B";
    while (data.size() < 8300) data += "\x30\x21";
    data += "\x1B(B\r\n..";
    EXPECT_EQ(SurveyBytes(data), Jis | DOS | ModeSJis);
}

// --- Buffer surveys ------------------------------------------------------------------

struct BufferResult {
    int16_t leftover;
    FileTypeFlags flags;
    int32_t allowance;
    int16_t result;
};

BufferResult BufferSurvey(bool full, const ByteVec& buf, FileTypeFlags flags = 0,
                          int32_t allowance = 0) {
    BufferResult r{-1, flags, allowance, 7};
    if (full) {
        TextBinaryChk3(SettingContextGet(), buf, r.leftover, r.flags, r.allowance, r.result);
    } else {
        TextBinaryChk3Lite(SettingContextGet(), buf, r.leftover, r.flags, r.allowance, r.result);
    }
    return r;
}

TEST(SurveyTest, BufferSurveyLeavesUpToTwoBytesOver) {
    SurveySettingScope scope(Full);
    for (bool full : {true, false}) {
        EXPECT_EQ(BufferSurvey(full, BytesOf("abcdef")).leftover, 2);
        // A pair at end reaches end + 1: one byte left over.
        EXPECT_EQ(BufferSurvey(full, Bytes({'a', 0x82, 0xA0, 'b'})).leftover, 1);
        EXPECT_EQ(BufferSurvey(full, Bytes({'a', 'b', 0x0D, 0x0A, 'c'})).leftover, 1);
        EXPECT_EQ(BufferSurvey(full, Bytes({'a', 'b', 0x0D, 0x0A})).leftover, 2);
        EXPECT_EQ(BufferSurvey(full, Bytes({'a', 0x0D, 0x0A, 'b'})).leftover, 1);
        EXPECT_EQ(BufferSurvey(full, Bytes({'a', 'b'})).leftover, 2);
        EXPECT_EQ(BufferSurvey(full, ByteVec{}).leftover, 0);
    }
}

TEST(SurveyTest, BufferSurveyKeepsAStartModeInHand) {
    SurveySettingScope scope(Full);
    const ByteVec euc = Bytes({0xC6, 0xFC, 'a', 'b', 'c'});
    EXPECT_EQ(BufferSurvey(true, euc).flags, Euc | ModeEuc);
    // A start mode from an earlier chunk stays.
    EXPECT_EQ(BufferSurvey(true, euc, ModeSJis | SJis).flags, SJis | Euc | ModeSJis);
    // Nothing met: the start mode stays empty (FileTypeChkSub fills it in).
    EXPECT_EQ(BufferSurvey(true, BytesOf("abcdef")).flags, 0);
    EXPECT_EQ(BufferSurvey(false, BytesOf("abcdef")).flags, 0);
    // An ambiguous run is skipped as the start mode in hand reads it.
    // Shift-JIS reads three bytes, EUC two; both stop at 0x80.
    const ByteVec amb = Bytes({0xB0, 0xA1, 0xB0, 0x80, 'x', 'y', 'z'});
    EXPECT_EQ(BufferSurvey(true, amb, ModeSJis, 5).flags, Bin | ModeSJis);
    // Read as EUC, the third byte starts a Shift-JIS run of its own.
    EXPECT_EQ(BufferSurvey(true, amb, ModeEuc, 5).flags, SJis | Bin | ModeEuc);
    // No mode in hand, no code met: the longer reading.
    EXPECT_EQ(BufferSurvey(true, amb, 0, 5).flags, Bin);
    EXPECT_EQ(BufferSurvey(true, amb, Euc, 5).flags, Euc | SJis | Bin | ModeSJis);
}

TEST(SurveyTest, BufferSurveyReportsBinaryAtOnce) {
    SurveySettingScope scope(Full);
    for (bool full : {true, false}) {
        const BufferResult r = BufferSurvey(full,
                                            BytesOf("ab\x01\x02"
                                                    "cdef"),
                                            0, 1);
        EXPECT_EQ(r.result, -1);
        EXPECT_EQ(r.allowance, 0);
        const BufferResult ok = BufferSurvey(full,
                                             BytesOf("ab\x01\x02"
                                                     "cdef"),
                                             0, 2);
        EXPECT_EQ(ok.result, 0);
        EXPECT_EQ(ok.allowance, 0);
        EXPECT_EQ(ok.flags, Bin);
    }
}

TEST(SurveyTest, KanjiInNearTheBufferEndScansNoPairs) {
    // A kanji-in at last index - 5 or later sets Jis only: the JIS pairs after
    // it are not taken as pairs but surveyed one by one (here as binary).
    SurveySettingScope scope(Full);
    const ByteVec late = Bytes({'a', 'b', 0x1B, 0x24, 0x42, 0x00, 0x00, 0x00});  // last - 5
    const BufferResult r = BufferSurvey(true, late, 0, 10);
    EXPECT_EQ(r.flags, Jis | Bin | ModeSJis);
    EXPECT_EQ(r.allowance, 9);
    const ByteVec early = Bytes({'a', 0x1B, 0x24, 0x42, 0x30, 0x21, 0x0D, 0x0A, 'z'});  // last - 7
    EXPECT_EQ(BufferSurvey(true, early, 0, 0).flags, Jis | DOS | ModeSJis);
}

}  // namespace
}  // namespace tavlo

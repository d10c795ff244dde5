// UTF-8 texts through the window's set-up, the run and the report: converted
// to Shift-JIS with CR LF when every character has a code page 932 form,
// otherwise left byte for byte as they were and named at the end of the run.
#include <gtest/gtest.h>

#include <string>

#include "jobs/Job.h"
#include "jobs/RunBatch.h"
#include "platform/Cp932.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "tests/jobs/FileFixture.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/jobs/WindowFixture.h"
#include "tests/jobs/WindowRunFixture.h"

namespace tavlo {
namespace {

// The heading of the message at the end of a run; the paths of the texts left alone follow it,
// after a CR LF.
const std::string kLeft =
    "次のUTF-8のﾃｷｽﾄはシフトJISに無い文字か制御文字を含むため、変換せずに残しました";

class Utf8TextTest : public test::WindowRunFixture {
protected:
    Utf8TextTest() : WindowRunFixture("utf8") {}
    // The input is set first because setting it also proposes an output name, which would
    // overwrite an output set earlier.
    RunResult Click(const std::string& in, const std::string& out) {
        form_.FieldTextSet(FieldId::InFile, in);
        form_.FieldTextSet(FieldId::OutFile, out);
        return form_.comTavlo_Click();
    }
    // Joins the texts of the boxes shown since the last call and empties the list, so each check
    // sees only the messages of its own run.
    std::string Told() {
        std::string text;
        for (const MsgBoxRequest& box : view_.Boxes.Shown) text += box.text;
        view_.Boxes.Shown.clear();
        return text;
    }
};

// The Shift-JIS form of a text whose line ends are already CR LF.
std::string Sjis(const std::string& text) {
    // Only the encoding changes here, so expected texts must already be written with CR LF.
    return Cp932Encode(text);
}

// Setting the input surveys the file, which fills the information line and ticks the conversion;
// the run then has to write the expected bytes and show no message.
TEST_F(Utf8TextTest, ConvertedWhenEveryCharacterHasAShiftJisForm) {
    struct Row {
        const char* what;
        std::string in, out, line;
    };
    // The line names the kind by its line ends: LF gives Unix, CR LF gives DOS, CR gives Mac, and
    // a text with none has no such word. The byte-order mark does not reach the output. Half-width
    // katakana take one byte each, so the four of the last row become B6 C0 B6 C5.
    const Row rows[] = {
        {"manual page", ".TH LS 1 \"2021年5月\"\n.SH 名前\nls \\- 一覧\n",
         Sjis(".TH LS 1 \"2021年5月\"\r\n.SH 名前\r\nls \\- 一覧\r\n"), "Unixﾃｷｽﾄ(UTF-8)  "},
        {"source code with Japanese comments", "int n; // 件数\nreturn n; /* 終わり */\n",
         Sjis("int n; // 件数\r\nreturn n; /* 終わり */\r\n"), "Unixﾃｷｽﾄ(UTF-8)  "},
        {"Notepad, CR LF and a byte-order mark", "\xEF\xBB\xBFメモ帳の文章。\r\n二行目\r\n",
         Sjis("メモ帳の文章。\r\n二行目\r\n"), "DOSﾃｷｽﾄ(UTF-8)  "},
        {"Notepad without the mark", "メモ帳の文章。\r\n", Sjis("メモ帳の文章。\r\n"),
         "DOSﾃｷｽﾄ(UTF-8)  "},
        {"short and kanji-dense", "日本語", "\x93\xFA\x96\x7B\x8C\xEA", "ﾃｷｽﾄ(UTF-8)  "},
        {"half-width katakana, CR", "ｶﾀｶﾅ 〜\r", "\xB6\xC0\xB6\xC5 \x81\x60\r\n",
         "Macﾃｷｽﾄ(UTF-8)  "},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The row's index gives each row its own file, c0.txt, c1.txt and so on, so no survey of
        // an earlier row can answer for it.
        const std::string rel = std::string("c") + std::to_string(&row - rows) + ".txt";
        Put(rel, row.in);
        form_.FieldTextSet(FieldId::InFile, Win(rel));
        EXPECT_EQ(form_.Controls().InfoLine, row.line);
        EXPECT_TRUE(form_.CheckValue(CheckId::TextCnv));
        ASSERT_EQ(Click(Win(rel), Win(rel + ".out")), RunDone);
        EXPECT_EQ(Read(rel + ".out"), row.out);
        EXPECT_EQ(Told(), "");
    }
}

TEST_F(Utf8TextTest, LeftAsItWasWhenACharacterHasNone) {
    struct Row {
        const char* what;
        std::string in;
        int32_t chkSize;
    };
    // The first three rows are caught by the survey. In the last, 日本語 and its line end take 10
    // bytes and the letters 100, so the emoji starts at byte 110, past the ChkSize of 50, and only
    // the run can find it.
    const Row rows[] = {
        {"emoji", "絵文字 😀\n", 0},
        {"umlaut among kanji", "Torbjörn Granlund、および\n", 0},
        {"a control byte the pass drops", "日本\x07語\n", 0},
        {"emoji after the surveyed part", std::string("日本語\n") + std::string(100, 'a') + "😀\n",
         50},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Setting.ChkSize = row.chkSize;
        const std::string folder = std::string("l") + std::to_string(&row - rows);
        Put(folder + "/a.txt", row.in);
        // With the limit of 50 the survey cannot see the emoji, so the information line and the
        // tick are checked only for the other rows.
        if (row.chkSize == 0) {
            form_.FieldTextSet(FieldId::InFile, Win(folder + "/a.txt"));
            EXPECT_FALSE(form_.CheckValue(CheckId::TextCnv));
            EXPECT_NE(form_.Controls().InfoLine.find("(UTF-8 変換不可)"), std::string::npos);
        }
        // Into another folder and in place: never rewritten, and named.
        ASSERT_EQ(Click(Win(folder), Win(folder + "-out")), RunDone);
        EXPECT_EQ(Read(folder + "-out/a.txt"), row.in);
        EXPECT_EQ(Told(), kLeft + "\r\n" + Native(folder + "/a.txt"));
        ASSERT_EQ(Click(Win(folder), Win(folder)), RunDone);
        EXPECT_EQ(Read(folder + "/a.txt"), row.in);
        // A backup would mean that the text had been rewritten, even with the same bytes.
        EXPECT_FALSE(Exists(folder + "/a.bak"));
        EXPECT_EQ(Told(), kLeft + "\r\n" + Native(folder + "/a.txt"));
        // A job asked to convert it all the same copies it.
        form_.Running = true;
        EXPECT_EQ(Tavlo(form_, Win(folder + "/b.txt"), Win(folder + "/a.txt"), JobTextCnv),
                  JobDone);
        // Tavlo was called directly and not through the button, so the test sets and clears the
        // running state itself.
        form_.Running = false;
        EXPECT_EQ(Read(folder + "/b.txt"), row.in);
    }
}

TEST_F(Utf8TextTest, AMacBinaryUtf8TextKeepsItsHeaderAndTheSurveyReportNamesTheCode) {
    test::MacBinarySpec spec;
    spec.name = "memo";
    spec.data = "日本語のメモ\n";
    Put("m.bin", test::MacBinaryFile(spec));
    form_.FieldTextSet(FieldId::InFile, Win("m.bin"));
    // Position 0 means that the line begins with this text, not merely that it holds it.
    EXPECT_EQ(form_.Controls().InfoLine.find("Unixﾃｷｽﾄ(UTF-8)  ﾀｲﾌﾟ："), 0u);
    form_.Running = true;
    ASSERT_EQ(Tavlo(form_, Win("kept.bin"), Win("m.bin"), JobTextCnv), JobDone);
    form_.Running = false;
    const std::string kept = Read("kept.bin");
    const std::string text = Sjis("日本語のメモ\r\n");
    // The output is the 128-byte header and the converted text, with no padding after it. The six
    // characters take two bytes each and CR LF two more, so 128 + 14 = 142 bytes.
    ASSERT_EQ(kept.size(), 128 + text.size());
    EXPECT_EQ(kept.substr(128), text);
    // The data fork length at offset 83 must follow the conversion: the UTF-8 source has 19 bytes,
    // the Shift-JIS text 14.
    EXPECT_EQ(test::HeaderNumber(kept, 83), text.size());

    // A secondary header longer than the step's buffer stays in front too.
    spec.secondary = std::string(65535, '\x01');
    Put("s.bin", test::MacBinaryFile(spec));
    form_.FieldTextSet(FieldId::InFile, Win("s.bin"));
    form_.Running = true;
    ASSERT_EQ(Tavlo(form_, Win("kept2.bin"), Win("s.bin"), JobTextCnv), JobDone);
    form_.Running = false;
    const std::string kept2 = Read("kept2.bin");
    // The secondary header is padded to a multiple of 128, so 65535 bytes take up 65536 and the
    // text starts at 128 + 65536 = 65664.
    ASSERT_EQ(kept2.size(), 128 + 65536 + text.size());
    EXPECT_EQ(kept2.substr(128, 65535), spec.secondary);
    EXPECT_EQ(kept2.substr(128 + 65536), text);

    Put("e.txt", "絵文字 😀\n");
    form_.FieldTextSet(FieldId::InFile, Win("e.txt"));
    const std::string report = form_.InfoReportText();
    EXPECT_NE(report.find("改行コードはUnix形式で、コード体系はUTF-8です。"), std::string::npos)
        << report;
    EXPECT_NE(
        report.find("シフトJISに無い文字か制御文字が含まれているため、テキスト変換はしません。"),
        std::string::npos)
        << report;
}

// With a UTF-8 output code every text is converted, one that is already
// Shift-JIS with CR LF too, and comes out as the Shift-JIS output decoded.
TEST_F(Utf8TextTest, Utf8OutputCodesRewriteEveryTextAsItsShiftJisOutputDecoded) {
    struct Row {
        const char* what;
        std::string in, out;  // out: the Shift-JIS output as UTF-8
        int16_t convMode, lineSize;
    };
    // With a LineSize of 4, あい fills a line at two columns each, and おｱｲ does so with 2 + 1 + 1.
    // The user-defined area maps in order: F040 is U+E000, and F9FC, the last of 10 lead bytes
    // with 188 characters each, is U+E000 + 1879 = U+E757. The last row sets one more bit in
    // ConvMode, and its output ends in 1A.
    const Row rows[] = {
        {"Shift-JIS, CR LF", Sjis("日本語\r\nｶﾅ\r\n"), "日本語\r\nｶﾅ\r\n", 0x000C, 0},
        {"EUC, LF", "\xC6\xFC\xCB\xDC\xB8\xEC\n", "日本語\r\n", 0x000C, 0},
        {"JIS, CR", "\x1b$B\x46\x7C\x4B\x5C\x38\x6C\x1b(B\r", "日本語\r\n", 0x000C, 0},
        {"UTF-8", "メモ\n", "メモ\r\n", 0x000C, 0},
        {"user-defined area", "\xF0\x40\xF9\xFC\r\n", "\uE000\uE757\r\n", 0x000C, 0},
        {"folded by display columns", Sjis("あいうえおｱｲ\r\n"), "あい\r\nうえ\r\nおｱｲ\r\n", 0x000C,
         4},
        {"end-of-file mark", Sjis("終\r\n"), "終\r\n\x1A", 0x000D, 0},
    };
    // Code 1 writes UTF-8 with LF, 2 with CR LF, and 3 with CR LF after a byte-order mark.
    for (const int16_t outCode : {1, 2, 3}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) + ", OutCode " + std::to_string(outCode));
            Setting.OutCode = outCode;
            Setting.ConvMode = row.convMode;
            Setting.LineSize = row.lineSize;
            const std::string rel = "o" + std::to_string(outCode) + std::to_string(&row - rows);
            Put(rel + ".txt", row.in);
            form_.FieldTextSet(FieldId::InFile, Win(rel + ".txt"));
            // Ticked even for the Shift-JIS text with CR LF, since the output code alone makes a
            // conversion necessary.
            EXPECT_TRUE(form_.CheckValue(CheckId::TextCnv));
            ASSERT_EQ(Click(Win(rel + ".txt"), Win(rel + ".out")), RunDone);
            std::string expected = row.out;
            // For code 1 each pass drops the CR of the first CR LF left, until none remains; for
            // the other codes the condition fails at once.
            for (size_t at; outCode == 1 && (at = expected.find("\r\n")) != std::string::npos;) {
                expected.erase(at, 1);
            }
            if (outCode == 3) expected = "\xEF\xBB\xBF" + expected;
            EXPECT_EQ(Read(rel + ".out"), expected);
            EXPECT_EQ(Read(rel + ".txt"), row.in);
        }
    }
    // A stored code the program does not know is Shift-JIS.
    Setting.OutCode = 7;
    // The loop left the mode and line size of its last row, which would add an end-of-file mark
    // here.
    Setting.ConvMode = 0x000C;
    Setting.LineSize = 0;
    Put("u.txt", "\xC6\xFC\n");
    ASSERT_EQ(Click(Win("u.txt"), Win("u.out")), RunDone);
    EXPECT_EQ(Read("u.out"), "\x93\xFA\r\n");
}

TEST_F(Utf8TextTest, ShiftJisEucAndJisTextsAreNotTakenForUtf8) {
    // The Shift-JIS and katakana texts start with a byte that cannot begin a UTF-8 character, and
    // in the EUC text C6 is followed by FC, which is no continuation byte. The JIS text is all
    // seven-bit and so valid UTF-8 as bytes; its escape sequences have to tell it apart.
    const std::string texts[] = {
        "\x93\xFA\x96\x7B\x8C\xEA\x82\xCC\x83\x81\x83\x82\n",  // Shift-JIS
        "\xC6\xFC\xCB\xDC\xB8\xEC\xA4\xCE\xA5\xE1\xA5\xE2\n",  // EUC
        "\x1b$B\x46\x7C\x4B\x5C\x38\x6C\x1b(B\n",              // JIS
        "\xB6\xC0\xB6\xC5\r",                                  // half-width katakana
    };
    for (const std::string& t : texts) {
        Put("x.txt", t);
        // Every round reuses the name x.txt, so a survey kept from the round before must be
        // dropped.
        form_.SurveyCacheValid = false;
        form_.FieldTextSet(FieldId::InFile, Win("x.txt"));
        EXPECT_EQ(form_.Controls().InfoLine.find("UTF-8"), std::string::npos) << t;
    }
}

}  // namespace
}  // namespace tavlo

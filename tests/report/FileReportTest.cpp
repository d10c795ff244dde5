// The report of one file, composed from given facts (no file system).
#include <gtest/gtest.h>

#include "report/ReportText.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

// Year, month, day of week, day, hour, minute, second.
SYSTEMTIME Time(uint16_t y, uint16_t mo, uint16_t dow, uint16_t d, uint16_t h, uint16_t mi,
                uint16_t s) {
    // The closing 0 is the milliseconds, which the report does not show.
    return SYSTEMTIME{y, mo, dow, d, h, mi, s, 0};
}

// The report reads its options from the global Setting, so SetUp builds it anew; a test that
// changes ChkSize or ConvMode then leaves nothing behind for the next.
class FileReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        Setting = SettingRecord{};
        // More than the 2,500 bytes of Memo, so the whole file counts as surveyed unless a test
        // lowers it.
        Setting.ChkSize = 10000;
        Setting.ConvMode = ConvJisEuc | ConvGaijiChar;
    }
    // The memo.txt facts: a 2,500-byte Shift-JIS text with CR LF line ends.
    static FileReportFacts Memo() {
        // Returned by value: each test changes its own copy of the facts.
        FileReportFacts r;
        r.path = "C:\\Data\\memo.txt";
        r.flags = SJis | DOS;
        r.timesKnown = true;
        r.created = Time(2003, 5, 6, 17, 13, 5, 9);
        // The third number is the day of the week, counted from Sunday as 0, so this date is shown
        // with 日.
        r.modified = Time(2003, 5, 0, 18, 9, 0, 0);
        r.attr = 0x20;
        r.size = 2500;
        return r;
    }
    // Ends with the blank line that separates the facts from the survey. The tests compare whole
    // text, so every blank and line end here counts.
    static constexpr const char* kMemoHead =
        "--- [C:\\Data\\memo.txt]の調査結果 ---\r\n"
        "作成日時:2003/05/17(土) 13:05:09\r\n"
        "更新日時:2003/05/18(日) 09:00:00\r\n"
        "属性    :通常ファイル \r\n"
        "サイズ  :2,500 Byte\r\n"
        "\r\n";
};

TEST_F(FileReportTest, DateTextWritesWeekdayAndTwoDigitFields) {
    // The weekday is taken from its field: 6 gives 土, 5 gives 金 and 0 gives 日. Years are padded to
    // four digits, so 999 becomes 0999.
    EXPECT_EQ(DateText(Time(2003, 5, 6, 17, 13, 5, 9)), "2003/05/17(土) 13:05:09");
    EXPECT_EQ(DateText(Time(1904, 1, 5, 1, 0, 0, 0)), "1904/01/01(金) 00:00:00");
    EXPECT_EQ(DateText(Time(999, 12, 0, 31, 23, 59, 59)), "0999/12/31(日) 23:59:59");
}

TEST_F(FileReportTest, WholeFileSurveyedGivesTheExampleReport) {
    EXPECT_EQ(FileReportText(Memo()),
              std::string(kMemoHead) +
                  "全データの調査結果、このファイルはテキストファイルです。\r\n"
                  "改行コードはDOS/Windows形式で、コード体系はシフトJISです。\r\n");
}

// 1,000 of 2,500 bytes is 40.0%. As the rest was not looked at, the verdict is also worded as a
// guess, と思われます, instead of です.
TEST_F(FileReportTest, PartialSurveyStandsOnItsOwnLine) {
    Setting.ChkSize = 1000;
    EXPECT_EQ(FileReportText(Memo()),
              std::string(kMemoHead) +
                  "先頭から 1,000 Byte (40.0％)の調査結果、このファイルは\r\n"
                  "テキストファイルと思われます。\r\n"
                  "改行コードはDOS/Windows形式で、コード体系はシフトJISです。\r\n");
}

// Zero means no limit, and a limit equal to the size already covers the whole file, so 2500 must
// not give the partial wording.
TEST_F(FileReportTest, ChkSizeZeroOrAtLeastTheSizeSurveysAll) {
    for (int32_t chk : {0, 2500, 9999999}) {
        Setting.ChkSize = chk;
        EXPECT_NE(FileReportText(Memo()).find(
                      "全データの調査結果、このファイルはテキストファイルです。\r\n"),
                  std::string::npos)
            << chk;
    }
}

TEST_F(FileReportTest, EmptyFileEndsAfterTheSizeLine) {
    FileReportFacts r = Memo();
    r.size = 0;
    r.kind = KindMacBinary;  // not even the MacBinary block
    // Unknown times leave out both date lines, not just their values.
    r.timesKnown = false;
    // Two attributes are written one after the other, each followed by a blank, so the line also
    // ends with one.
    r.attr = 0x01 | 0x02;
    EXPECT_EQ(FileReportText(r),
              "--- [C:\\Data\\memo.txt]の調査結果 ---\r\n"
              "属性    :読み取り専用ファイル 隠しファイル \r\n"
              "サイズ  :0 Byte\r\n");
}

TEST_F(FileReportTest, AttributeZeroLeavesTheLineOut) {
    FileReportFacts r = Memo();
    r.attr = 0;
    EXPECT_EQ(FileReportText(r).find("属性"), std::string::npos);
}

TEST_F(FileReportTest, BinaryFile) {
    FileReportFacts r = Memo();
    // With no flag set the file is binary, and the report stops after the verdict, without
    // sentences on line ends or code systems.
    r.flags = 0;
    r.size = 1234567;
    // Needed here: the size is far above the 10000 from SetUp, which would give the wording of a
    // partial survey.
    Setting.ChkSize = 0;
    EXPECT_TRUE(FileReportText(r).ends_with(
        "サイズ  :1,234,567 Byte\r\n\r\n"
        "全データの調査結果、このファイルはバイナリーファイルです。\r\n"));
}

// Line ends and code systems: the sentences after the first survey line.
struct SentenceCase {
    FileTypeFlags flags;
    int16_t convMode;
    const char* sentences;
};

// Takes Memo, kMemoHead and the reset of Setting from the fixture and adds one case as its
// parameter.
class SentenceTest : public FileReportTest, public ::testing::WithParamInterface<SentenceCase> {};

TEST_P(SentenceTest, FollowsTheFlags) {
    const SentenceCase& c = GetParam();
    // Runs after SetUp, so the case's options replace the usual ones.
    Setting.ConvMode = c.convMode;
    FileReportFacts r = Memo();
    r.flags = c.flags;
    const std::string lead =
        std::string(kMemoHead) + "全データの調査結果、このファイルはテキストファイルです。\r\n";
    const std::string text = FileReportText(r);
    // Stops the test when the opening differs. Otherwise the cut below would start at the wrong
    // place, or throw if the text were shorter than the opening.
    ASSERT_EQ(text.substr(0, lead.size()), lead);
    EXPECT_EQ(text.substr(lead.size()), c.sentences);
}

// The code system is named only when ConvJisEuc is on; the cases with kGaijiOnly therefore get the
// line-end sentence alone.
constexpr int16_t kJE = ConvJisEuc | ConvGaijiChar;
constexpr int16_t kGaijiOnly = ConvGaijiChar;

// The end-of-file sentence appears only when option and file disagree: ConvEof without a mark says
// it is missing, a mark without ConvEof says it is there, and both together say nothing. Bin adds
// a sentence before the others, and for each recognition option that is off a closing caution
// names it; with kJE there is none. Line ends are listed as DOS, Mac, Unix, and a mix of them
// moves the code system to a line of its own when that is reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, SentenceTest,
    ::testing::Values(
        SentenceCase{SJis | DOS, kGaijiOnly, "改行コードはDOS/Windows形式です。\r\n"},
        SentenceCase{SJis | DOS | Mac, kGaijiOnly,
                     "改行コードはDOS/Windows形式とMacintosh形式が混在しています。\r\n"},
        SentenceCase{SJis | Mac, kJE,
                     "改行コードはMacintosh形式で、コード体系はシフトJISです。\r\n"},
        SentenceCase{Euc | Unix, kJE, "改行コードはUnix形式で、コード体系はEUCコードです。\r\n"},
        SentenceCase{Jis | Unix | Mac, kJE,
                     "改行コードはMacintosh形式とUnix形式が混在しており、\r\n"
                     "コード体系はJISコードです。\r\n"},
        SentenceCase{SJis | Jis | Euc | DOS | Mac | Unix, kJE,
                     "改行コードはDOS/Windows形式とMacintosh形式とUnix形式が混在しており、\r\n"
                     "シフトJISとJISコードとEUCコードが混在しています。\r\n"},
        SentenceCase{Jis | Euc | DOS | Unix, kJE,
                     "改行コードはDOS/Windows形式とUnix形式が混在しており、\r\n"
                     "JISｺｰﾄﾞとEUCコードが混在しています。\r\n"},
        SentenceCase{SJis | Jis, kJE,
                     "改行コードは含まれておらず、シフトJISとJISコードが混在しています。\r\n"},
        SentenceCase{SJis | Euc | DOS, kJE,
                     "改行コードはDOS/Windows形式で、シフトJISとEUCコードが混在しています。\r\n"},
        SentenceCase{Jis | DOS, kJE,
                     "改行コードはDOS/Windows形式で、コード体系はJISコードです。\r\n"},
        SentenceCase{DOS, kJE,
                     "改行コードはDOS/Windows形式で、コード体系はASCIIコードのみです。\r\n"},
        SentenceCase{SJis, kGaijiOnly, "改行コードは含まれていません。\r\n"},
        SentenceCase{SJis | DOS | SJisGaiji, kJE,
                     "改行コードはDOS/Windows形式で、コード体系はシフトJISです。\r\n"
                     "また、このテキストには外字が含まれています。\r\n"},
        SentenceCase{SJis | DOS, kJE | ConvEof,
                     "改行コードはDOS/Windows形式で、コード体系はシフトJISです。\r\n"
                     "ファイルの終端にはEOFがありません。\r\n"},
        SentenceCase{SJis | DOS | EofMark, kJE,
                     "改行コードはDOS/Windows形式で、コード体系はシフトJISです。\r\n"
                     "ファイルの終端にはEOFが付いています。\r\n"},
        SentenceCase{SJis | DOS | EofMark, kJE | ConvEof,
                     "改行コードはDOS/Windows形式で、コード体系はシフトJISです。\r\n"},
        SentenceCase{
            SJis | DOS | Bin, 0,
            "ただし、このファイルには 3％以下のバイナリーデータが含まれています。\r\n"
            "改行コードはDOS/Windows形式です。\r\n"
            "\r\n"
            "　動作設定の[JIS/EUCを認識する]と[外字を文字扱いする]にチェックが無いので、\r\n"
            "他の文字コードや外字コードが含まれている可能性もあります。\r\n"},
        SentenceCase{SJis | DOS | Bin, ConvJisEuc,
                     "ただし、このファイルには 3％以下のバイナリーデータが含まれています。\r\n"
                     "改行コードはDOS/Windows形式で、コード体系はシフトJISです。\r\n"
                     "\r\n"
                     "　動作設定の[外字を文字扱いする]にチェックが無いので、\r\n"
                     "外字コードが含まれている可能性もあります。\r\n"},
        SentenceCase{SJis | DOS | Bin, kJE,
                     "ただし、このファイルには 3％以下のバイナリーデータが含まれています。\r\n"
                     "改行コードはDOS/Windows形式で、コード体系はシフトJISです。\r\n"}));

TEST_F(FileReportTest, MacBinaryBlockNamesTheExtension) {
    FileReportFacts r = Memo();
    r.kind = KindMacBinary;
    r.flags = SJis | Mac;
    r.info.FileName = "メモ";
    // 2372 is the file's 2,500 bytes less 128, the length of a MacBinary header.
    r.info.DataForkLen = 2372;
    r.info.RsrcForkLen = 0;
    r.info.FileType = "TEXT";
    r.info.Creator = "ttxt";
    r.info.Created = Time(2003, 5, 6, 17, 13, 5, 9);
    r.info.Modified = Time(2003, 5, 0, 18, 9, 0, 0);
    r.suffixFound = true;
    r.suffixExt = "txt";
    r.suffixDesc = "Text Data";
    // Starts with an empty line that sets it apart from the survey sentences before it.
    const std::string block =
        "\r\nこのファイルにはMacBinaryが付加されています。\r\n"
        "以下は Macintosh での情報です。\r\n"
        "作成日時          :2003/05/17(土) 13:05:09\r\n"
        "更新日時          :2003/05/18(日) 09:00:00\r\n"
        "データフォーク    :2,372 Byte\r\n"
        "リソースフォーク  :0 Byte\r\n"
        "ファイルタイプ    :[TEXT]\r\n"
        "ファイルクリエータ:[ttxt]\r\n";
    // The original name is the very last line and has no line end, unlike the lines before it.
    const std::string name = "オリジナルのファイル名は[メモ]です。";
    const struct {
        bool found;
        const char* ext;
        const char* desc;
        const char* line;
    } rows[] = {
        {true, "txt", "Text Data", "対応する拡張子は[.txt] (Text Data)です。\r\n"},
        {true, "", "", "対応する拡張子は[無し]です。\r\n"},
        {false, "", "", "対応する拡張子は登録されていません。\r\n"},
    };
    // A type that is found but has an empty extension gives 無し, which differs from a type that is
    // not registered at all. The extension line stands between the block and the original name, so
    // checking the end of the text fixes the order of all three.
    for (const auto& row : rows) {
        r.suffixFound = row.found;
        r.suffixExt = row.ext;
        r.suffixDesc = row.desc;
        const std::string text = FileReportText(r);
        ASSERT_GE(text.size(), block.size());
        EXPECT_TRUE(text.ends_with(block + row.line + name)) << text;
    }
}

}  // namespace
}  // namespace tavlo

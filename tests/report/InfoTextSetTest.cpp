// The report of the main window's input over real files.
#include <gtest/gtest.h>

#include "engine/file/EngineHost.h"
#include "jobs/EntryList.h"
#include "platform/FileTime.h"
#include "report/ReportText.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/jobs/WindowFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

using test::WinPath;
using test::WriteFile;

// Drives a headless main window over real files in a fresh directory and compares the report it
// leaves in InfoText with the expected Japanese text. Tests write a file under its native path,
// hand InfoTextSet the Windows form of that path and read InfoText; the last two go through
// InfoReportText, which reports on LastInput and the target list. SetUp puts the global Setting
// and SuffixTableCurrent back to their defaults, so a changed ChkSize or FileMode does not reach
// the next test.
class InfoTextSetTest : public ::testing::Test {
protected:
    test::HeadlessWindow w;
    MainController& form = w.window;
    std::string dir = test::FreshDir("report");

    void SetUp() override {
        Setting = SettingRecord{};
        SuffixTableDefault(SuffixTableCurrent);
    }
    // A file written during the test has no time known beforehand, so the expected lines are built
    // from the times the file really has. The access time is fetched with them but does not appear
    // in the report.
    std::string Dates(const std::string& path) {
        SYSTEMTIME c, m, a;
        EXPECT_EQ(FileTimeGet(path, c, m, a), 0);
        return "作成日時:" + DateText(c) + "\r\n更新日時:" + DateText(m) + "\r\n";
    }
};

// 2,500 bytes of Shift-JIS text with CR LF line ends.
std::string MemoText() {
    std::string line = "\x93\xfa\x96\x7b\x8c\xea text\r\n";  // 日本語
    std::string text;
    while (text.size() + line.size() <= 2500) text += line;
    // A line is 6 + 5 + 2 = 13 bytes, so 192 lines give 2,496 bytes and four x fill the rest. The
    // text therefore ends without a line end.
    return text + std::string(2500 - text.size(), 'x');
}

TEST_F(InfoTextSetTest, PlainTextFile) {
    WriteFile(dir + "/memo.txt", MemoText());
    const std::string path = WinPath(dir + "/memo.txt");
    form.InfoTextSet(path);
    // The heading names the file as a person on this host reads it.
    EXPECT_EQ(form.InfoText, "--- [" + dir + "/memo.txt]の調査結果 ---\r\n" + Dates(path) +
                                 "属性    :通常ファイル \r\n"
                                 "サイズ  :2,500 Byte\r\n"
                                 "\r\n"
                                 "全データの調査結果、このファイルはテキストファイルです。\r\n"
                                 "改行コードはDOS/Windows形式で、コード体系はシフトJISです。\r\n");
}

TEST_F(InfoTextSetTest, MacBinaryFileComparesChkSizeWithTheWholeFile) {
    test::MacBinarySpec spec;
    spec.name = "\x83\x81\x83\x82";  // メモ
    spec.data = std::string(900, 'a');
    // A CR at 9, 19 and so on up to 899 makes 90 lines of ten bytes. The z added next brings the
    // data fork to 901 bytes, the size expected further down.
    for (size_t i = 9; i < spec.data.size(); i += 10) spec.data[i] = '\r';
    spec.data += "z";
    spec.created = test::MacSeconds(2003, 5, 17, 13, 5, 9);
    spec.modified = test::MacSeconds(2003, 5, 18, 9, 0, 0);
    test::MacBinaryWrite(dir + "/memo.bin", spec);  // 128 + 1,024 bytes
    // The file is 1,152 bytes with its header and padding, and 1,000 / 1,152 is 86.8 %. Measured
    // against the 901 bytes of the data fork alone, the limit would cover everything and the
    // partial-check wording would not appear.
    Setting.ChkSize = 1000;
    const std::string path = WinPath(dir + "/memo.bin");
    form.InfoTextSet(path);
    const std::string& text = form.InfoText;
    EXPECT_NE(text.find("先頭から 1,000 Byte "
                        "(86.8％)の調査結果、このファイルは\r\nテキストファイルと思われます。\r\n"
                        "改行コードはMacintosh形式で、コード体系はASCIIコードのみです。\r\n"),
              std::string::npos)
        << text;
    EXPECT_TRUE(
        text.ends_with("\r\nこのファイルにはMacBinaryが付加されています。\r\n"
                       "以下は Macintosh での情報です。\r\n"
                       "作成日時          :2003/05/17(土) 13:05:09\r\n"
                       "更新日時          :2003/05/18(日) 09:00:00\r\n"
                       "データフォーク    :901 Byte\r\n"
                       "リソースフォーク  :0 Byte\r\n"
                       "ファイルタイプ    :[TEXT]\r\n"
                       "ファイルクリエータ:[ttxt]\r\n"
                       "対応する拡張子は[.txt] (Text Data)です。\r\n"
                       "オリジナルのファイル名は[メモ]です。"))
        << text;
}

TEST_F(InfoTextSetTest, NamesThatGiveOneSentenceOrNothing) {
    const std::string folder = WinPath(dir);
    const std::string folderMessage =
        "[入力ﾌｧｲﾙ]にフォルダが設定されています。\r\n"
        "フォルダを指定するには[フォルダ選択を有効にする]にチェックが必要です。";
    const struct {
        std::string path;
        int16_t fileMode;
        std::string text;
    } rows[] = {
        {"", 0x75, ""},
        {folder + "\\missing.txt", 0x75, "読込みできません。"},
        {"memo.txt", 0x75, "読込みできません。"},  // relative
        {folder, 0x75 & ~FileSelDir, folderMessage},
        {folder, 0x75, ""},  // an empty target list
    };
    for (const auto& row : rows) {
        Setting.FileMode = row.fileMode;
        // The last row needs an empty list: with FileSelDir on, a folder gives no message of its
        // own, and without targets the report is empty.
        form.TargetList.clear();
        form.InfoTextSet(row.path);
        EXPECT_EQ(form.InfoText, row.text) << row.path;
    }
}

TEST_F(InfoTextSetTest, ReportButtonSaysWhenThereIsNothing) {
    form.LastInput = "";
    EXPECT_EQ(form.InfoReportText(), "調査結果はありません");
    EXPECT_EQ(form.InfoText, "調査結果はありません");
}

TEST_F(InfoTextSetTest, WildcardPatternListsItsTargets) {
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        WriteFile(dir + "/" + name, "line\nline");  // lone LF
    // This file already has CR LF line ends, so it matches the pattern but is no target; that is
    // why three are counted and not four.
    WriteFile(dir + "/d.txt", "done\r\ndone");      // needs nothing
    const std::string pattern = WinPath(dir) + "\\*.txt";
    // Setting the field is enough to fill the target list and LastInput; no separate InfoTextSet
    // call is made.
    form.FieldTextSet(FieldId::InFile, pattern);
    ASSERT_EQ(form.TargetCount(), 3);
    EXPECT_EQ(form.LastInput, pattern);
    const std::string text = form.InfoReportText();
    const std::string head = "--- [" + dir + "/*.txt]の調査結果 ---\r\n" +
                             "以下の 3 個のファイルが変換対象となります。\r\n\r\n"
                             "テキスト変換\r\n"
                             "｜  MacBinary除去\r\n"
                             "↓  ↓\r\n";
    ASSERT_TRUE(text.starts_with(head)) << text;
    EXPECT_EQ(text.substr(head.size()), TargetListText(form.TargetList));
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        // The marks stand under the two column headings: ○ for text conversion, － for MacBinary
        // removal, which these plain files do not need.
        EXPECT_NE(text.find("○  －  " + dir + "/" + name + "\r\n"), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace tavlo

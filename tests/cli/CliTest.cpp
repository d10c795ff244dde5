// tavlo-cli from the outside: runs over folders, patterns and lists, the
// report and the list, settings, messages and exit statuses.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "macformat/AppleSingle.h"
#include "platform/Cp932.h"
#include "tests/cli/CliRunner.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo::test {
namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

// Shift-JIS 日本語 and テキスト; the same words in EUC.
const std::string kNihongo = "\x93\xfa\x96\x7b\x8c\xea";
const std::string kText = "\x83\x65\x83\x4c\x83\x58\x83\x67";
const std::string kNihongoEuc = "\xc6\xfc\xcb\xdc\xb8\xec";
const std::string kMemo = "\x83\x81\x83\x82";  // メモ, the Macintosh name
const std::string kMemoUtf8 = "メモ";

const std::string kMacText = kNihongo + "\r" + kText + "\rend";  // Shift-JIS, lone CR
const std::string kMacTextOut = kNihongo + "\r\n" + kText + "\r\nend";
const std::string kEucText = kNihongoEuc + "\n" + kNihongoEuc + "\nend";  // EUC, lone LF
const std::string kEucTextOut = kNihongo + "\r\n" + kNihongo + "\r\nend";

std::string MacBinaryText() {
    MacBinarySpec spec;
    spec.name = kMemo;
    spec.data = kMacText;
    return MacBinaryFile(spec);
}

class CliTest : public ::testing::Test {
protected:
    CliRunner cli{"cli"};
    // A file below the work folder, as the messages and reports name it.
    std::string W(const std::string& rel) const { return cli.work + "/" + rel; }
    void Put(const std::string& rel, const std::string& bytes) const {
        fs::create_directories(fs::path(W(rel)).parent_path());
        WriteFile(W(rel), bytes);
    }
    std::string Get(const std::string& rel) const { return ReadFile(W(rel)); }
    bool Has(const std::string& rel) const { return fs::exists(W(rel)); }
    Files TmpFiles() const { return FolderFiles(cli.tmp); }
};

TEST_F(CliTest, FolderTreeIsConvertedWithItsSubFolders) {
    Put("in/a.txt", kMacText);
    Put("in/sub/b.txt", kEucText);
    Put("in/sub/deep/m.bin", MacBinaryText());
    const CliResult r = cli.Run({"in", "-o", "out"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");  // no messages, and no progress bar off a terminal
    EXPECT_EQ(FolderFiles(W("out")), (Files{{"a.txt", kMacTextOut},
                                            {"sub/b.txt", kEucTextOut},
                                            {"sub/deep/" + kMemoUtf8 + ".txt", kMacTextOut}}));
    EXPECT_EQ(Get("in/a.txt"), kMacText);  // sources untouched
    EXPECT_TRUE(TmpFiles().empty());

    // Without FileSubDir only the top folder is converted.
    const CliResult top = cli.Run({"in", "-o", "top", "--set", "FileMode=0x55"});
    ASSERT_EQ(top.status, 0) << top.err;
    EXPECT_EQ(FolderFiles(W("top")), (Files{{"a.txt", kMacTextOut}}));
}

TEST_F(CliTest, WildcardPatternConvertsTheMatchesUnderTheirOwnNames) {
    Put("in/a.txt", kMacText);
    Put("in/b.txt", kEucText);
    Put("in/m.bin", MacBinaryText());
    const CliResult r = cli.Run({"in/*.txt", "-o", "out"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(FolderFiles(W("out")), (Files{{"a.txt", kMacTextOut}, {"b.txt", kEucTextOut}}));

    const CliResult noFolder = cli.Run({"in/*.txt", "-o", "in/a.txt"});
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_EQ(noFolder.err, "tavlo-cli: 出力ﾌｫﾙﾀﾞ [" + W("in/a.txt") + "] が不正です\n");
}

TEST_F(CliTest, ListWithAMissingEntryConvertsNothing) {
    Put("a.txt", kMacText);
    Put("c.txt", kEucText);
    const CliResult r =
        cli.Run({"a.txt", "missing.txt", "c.txt", "-o", "oa.txt", "-o", "om.txt", "-o", "oc.txt"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tavlo-cli: 入力ﾌｧｲﾙ [" + W("missing.txt") + "] が見つかりません\n");
    EXPECT_FALSE(Has("oa.txt"));
    EXPECT_FALSE(Has("oc.txt"));

    Put("missing.txt", kMacText);
    const CliResult ok =
        cli.Run({"a.txt", "missing.txt", "c.txt", "-o", "oa.txt", "-o", "om.txt", "-o", "oc.txt"});
    ASSERT_EQ(ok.status, 0) << ok.err;
    EXPECT_EQ(Get("oa.txt"), kMacTextOut);
    EXPECT_EQ(Get("om.txt"), kMacTextOut);
    EXPECT_EQ(Get("oc.txt"), kEucTextOut);
}

TEST_F(CliTest, CountMismatchIsReportedBeforeAnythingIsConverted) {
    Put("a.txt", kMacText);
    Put("b.txt", kMacText);
    const std::string message = "tavlo-cli: 入力ﾌｧｲﾙと出力ﾌｧｲﾙの数が一致しません\n";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"a.txt", "b.txt", "-o", "x.txt"},
          std::vector<std::string>{"a.txt", "-o", "x.txt", "-o", "y.txt"}}) {
        const CliResult r = cli.Run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, message);
        EXPECT_FALSE(Has("x.txt"));
    }
}

TEST_F(CliTest, SingleFileGetsTheProposedNameOrTheGivenOne) {
    Put("m.bin", MacBinaryText());
    const CliResult r = cli.Run({"m.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Get(kMemoUtf8 + ".txt"), kMacTextOut);

    // Check boxes by hand: the header is kept (its fork lengths rewritten)
    // around the converted text, or the data fork is copied as it is.
    const CliResult kept = cli.Run({W("m.bin"), "-o", W("kept.bin"), "--keep-header"});
    ASSERT_EQ(kept.status, 0) << kept.err;
    const std::string out = Get("kept.bin");
    ASSERT_EQ(out.size(), 128 + kMacTextOut.size());
    EXPECT_EQ(out.substr(128), kMacTextOut);
    EXPECT_EQ(HeaderNumber(out, 83), kMacTextOut.size());

    const CliResult raw = cli.Run({"m.bin", "-o", "raw.txt", "--strip", "--no-text"});
    ASSERT_EQ(raw.status, 0) << raw.err;
    EXPECT_EQ(Get("raw.txt"), kMacText);

    const CliResult batch = cli.Run({"m.bin", "m.bin", "-o", "1", "-o", "2", "--strip"});
    EXPECT_EQ(batch.status, 64);
    EXPECT_FALSE(Has("1"));
}

// --set RsrcKeep=1 keeps the resource fork beside the proposed output; a
// value the key does not take is refused before anything is converted.
TEST_F(CliTest, TheResourceForkIsKeptBesideTheOutputWhenAsked) {
    MacBinarySpec spec;
    spec.name = kMemo;
    spec.data = kMacText;
    spec.rsrc = std::string(300, '\x5a') + "fork end";
    Put("r/m.bin", MacBinaryFile(spec));
    const CliResult refused = cli.Run({"r/m.bin", "--set", "RsrcKeep=2"});
    EXPECT_EQ(refused.status, 64);
    EXPECT_FALSE(Has("r/" + kMemoUtf8 + ".txt"));
    const CliResult r = cli.Run({"r/m.bin", "--set", "RsrcKeep=1"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Get("r/" + kMemoUtf8 + ".txt"), kMacTextOut);
    const std::string sidecar = Get("r/._" + kMemoUtf8 + ".txt");
    tavlo::AppleSingleFile file;
    ASSERT_EQ(
        AppleSingleRead({reinterpret_cast<const uint8_t*>(sidecar.data()), sidecar.size()}, file),
        AppleSingleError::None);
    ASSERT_TRUE(file.rsrcFork);
    EXPECT_EQ(sidecar.substr(file.rsrcFork->offset, file.rsrcFork->length), spec.rsrc);
    ASSERT_TRUE(file.finder);
    EXPECT_EQ(file.finder->type, FourCCOf("TEXT"));
}

TEST_F(CliTest, ExitStatusFollowsTheRunResult) {
    Put("a.txt", kMacText);
    Put("done.txt", kMacTextOut);
    fs::create_directories(W("folder"));
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } rows[] = {
        {{"nothing.txt"}, 1, "tavlo-cli: 入力ﾌｧｲﾙ [" + W("nothing.txt") + "] が見つかりません\n"},
        {{"a.txt", "-o", "folder"}, 2, "tavlo-cli: 出力ﾌｧｲﾙ [" + W("folder") + "] が不正です\n"},
        {{"a.txt", "-o", "b.txt", "--no-text", "--keep-header"},
         3,
         "tavlo-cli: 変換設定がされていません\n"},
        {{"done.txt", "-o", "b.txt", "--no-text"}, 3, "tavlo-cli: 変換設定がされていません\n"},
        {{"in/*.txt", "-o", "x*"},
         2,
         "tavlo-cli: [" + W("x*") + "] 出力ﾌｧｲﾙにﾜｲﾙﾄﾞｶｰﾄﾞは指定できません\n"},
    };
    for (const auto& row : rows) {
        const CliResult r = cli.Run(row.args);
        EXPECT_EQ(r.status, row.status) << row.args[0];
        EXPECT_EQ(r.err, row.err);
    }
    EXPECT_FALSE(Has("b.txt"));

    // A file that needs nothing is copied in a command-line run.
    Put("dos.txt", kMacTextOut);
    const CliResult copy = cli.Run({"dos.txt", "-o", "copy.txt"});
    EXPECT_EQ(copy.status, 0) << copy.err;
    EXPECT_EQ(Get("copy.txt"), kMacTextOut);
}

TEST_F(CliTest, ReportAndListWriteNothing) {
    Put("in/a.txt", kMacText);
    Put("in/m.bin", MacBinaryText());
    Put("in/dos.txt", kMacTextOut);
    const Files before = FolderFiles(cli.work);

    const CliResult report = cli.Run({"--report", "in/m.bin"});
    ASSERT_EQ(report.status, 0) << report.err;
    EXPECT_TRUE(report.out.starts_with("--- [" + W("in/m.bin") + "]の調査結果 ---\n"))
        << report.out;
    EXPECT_NE(report.out.find("オリジナルのファイル名は[メモ]です。\n"), std::string::npos)
        << report.out;
    EXPECT_EQ(report.out.find('\r'), std::string::npos);

    const CliResult missing = cli.Run({"--report", "in/none.txt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.out, "読込みできません。\n");

    const CliResult list = cli.Run({"--list", "in"});
    ASSERT_EQ(list.status, 0) << list.err;
    EXPECT_NE(list.out.find("○  －  " + W("in/a.txt") + " -> " + W("in/a.txt") + "\n"),
              std::string::npos)
        << list.out;
    EXPECT_NE(
        list.out.find("○  ○  " + W("in/m.bin") + " -> " + W("in/" + kMemoUtf8 + ".txt") + "\n"),
        std::string::npos)
        << list.out;
    EXPECT_EQ(list.out.find("dos.txt"), std::string::npos);  // needs nothing, so no target
    EXPECT_NE(list.out.find("一括  ﾌｫﾙﾀﾞ：1  ﾌｧｲﾙ：2／3\n"), std::string::npos) << list.out;

    // A pattern run writes its matches under their own names into the output
    // folder (proposed: the pattern's folder), never under the Macintosh name.
    const CliResult pattern = cli.Run({"--list", "in/*.bin", "in/a.txt"});
    ASSERT_EQ(pattern.status, 0) << pattern.err;
    EXPECT_EQ(pattern.out, "○  ○  " + W("in/m.bin") + " -> " + W("in/m.bin") + "\n" + "○  －  " +
                               W("in/a.txt") + " -> " + W("in/a.txt") + "\n" + "出力: \"" +
                               W("in/") + "\",\"" + W("in/a.txt") + "\"\n" +
                               "一括  ﾌｫﾙﾀﾞ：0  ﾌｧｲﾙ：2／2\n");

    EXPECT_EQ(FolderFiles(cli.work), before);
}

TEST_F(CliTest, SettingsAreOverriddenForTheRunAndSavedOnlyWhenAsked) {
    Put("a.txt", kMacText);
    const std::string ini = cli.config + "/Tavlo/Tavlo.ini";
    const CliResult eof = cli.Run({"a.txt", "-o", "eof.txt", "--set", "ConvMode=0x0D"});
    ASSERT_EQ(eof.status, 0) << eof.err;
    EXPECT_EQ(Get("eof.txt"), kMacTextOut + "\x1a");
    // Nothing is stored without --save-settings, not even on a first start.
    EXPECT_FALSE(std::filesystem::exists(ini));

    const CliResult save = cli.Run({"--set", "convmode=13", "--save-settings"});
    ASSERT_EQ(save.status, 0) << save.err;
    EXPECT_NE(ReadFile(ini).find("ConvMode=13"), std::string::npos) << ReadFile(ini);
    const CliResult again = cli.Run({"a.txt", "-o", "again.txt"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(Get("again.txt"), kMacTextOut + "\x1a");
    // A negative line width is no folding, as the operation-settings window has it.
    // The output code for a run: UTF-8 with a byte-order mark, what else the
    // stored settings say kept.
    const CliResult utf8 = cli.Run({"a.txt", "-o", "utf8.txt", "--set", "OutCode=3"});
    ASSERT_EQ(utf8.status, 0) << utf8.err;
    EXPECT_EQ(Get("utf8.txt"), "\xEF\xBB\xBF" + Cp932Decode(kMacTextOut + "\x1a"));
    const CliResult negative =
        cli.Run({"--set", "LineSize=72", "--set", "LineSize=-1", "--save-settings"});
    ASSERT_EQ(negative.status, 0) << negative.err;
    EXPECT_NE(ReadFile(ini).find("LineSize=0\n"), std::string::npos) << ReadFile(ini);

    const struct {
        std::string set;
        std::string err;
    } refused[] = {
        {"Colour=1", "tavlo-cli: 不明な設定名です: Colour"},
        {"ChkSize=50", "tavlo-cli: 設定 ChkSize の値が不正です: \"50\""},
        {"BinRate=101", "tavlo-cli: 設定 BinRate の値が不正です: \"101\""},
        {"LineSize=32768", "tavlo-cli: 設定 LineSize の値が不正です: \"32768\""},
        {"LineSize=-32769", "tavlo-cli: 設定 LineSize の値が不正です: \"-32769\""},
        {"FileMode=0x10000", "tavlo-cli: 設定 FileMode の値が不正です: \"0x10000\""},
        {"ConvMode=twelve", "tavlo-cli: 設定 ConvMode の値が不正です: \"twelve\""},
        {"OutCode=4", "tavlo-cli: 設定 OutCode の値が不正です: \"4\""},
        {"ChkSize", "tavlo-cli: --set には 設定名=値 の形で指定してください: ChkSize"},
        {"Version=new", "tavlo-cli: 設定 Version の値が不正です: \"new\""},
    };
    // Every field of the record is a key, the version text too.
    const CliResult version = cli.Run({"a.txt", "-o", "version.txt", "--set", "Version=2.4"});
    EXPECT_EQ(version.status, 0) << version.err;

    for (const auto& row : refused) {
        const CliResult r = cli.Run({"a.txt", "-o", "refused.txt", "--set", row.set});
        EXPECT_EQ(r.status, 64) << row.set;
        EXPECT_TRUE(r.err.starts_with(row.err)) << r.err;
        EXPECT_FALSE(Has("refused.txt"));
    }
}

TEST_F(CliTest, SettingsThatCannotBeStoredAreReported) {
    Put("a.txt", kMacText);
    // A folder in the settings file's place refuses the write.
    const std::string ini = cli.config + "/Tavlo/Tavlo.ini";
    fs::create_directories(ini);
    const CliResult r = cli.Run({"a.txt", "-o", "b.txt", "--save-settings"});
    EXPECT_EQ(r.status, 74);
    EXPECT_EQ(r.err, "tavlo-cli: 設定ﾌｧｲﾙ [" + ini + "] に設定を保存できませんでした\n");
    EXPECT_EQ(Get("b.txt"), kMacTextOut);  // the conversion itself went through
    // A failed run keeps its own status.
    EXPECT_EQ(cli.Run({"none.txt", "--save-settings"}).status, 1);
}

TEST_F(CliTest, GaijiTableSetForTheRunIsLoaded) {
    Put("g.txt",
        "a\xf0\x40"
        "b\rxx");  // a gaiji between a and b
    Put("gaiji/table.txt", "Default=**\r\n");
    const CliResult r = cli.Run({"g.txt", "-o", "out.txt", "--set", "ConvMode=0x1C", "--set",
                                 "GaijiTable=gaiji/table.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Get("out.txt"), "a**b\r\nxx");
}

TEST_F(CliTest, HelpVersionAndBadOptions) {
    const CliResult version = cli.Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tavlo-cli (Tavlo) 2.9\n");

    const CliResult help = cli.Run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"-o, --output", "--text", "--no-text", "--strip", "--keep-header", "--report", "--list",
          "--set", "--save-settings", "--help", "--version", "130", "OutCode"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    EXPECT_NE(help.out.find("使い方"), std::string::npos);
    // The exit statuses listed are exactly those tavlo-cli can end with (a
    // failed job arrives as an input problem, a cancel only by Ctrl-C).
    std::vector<int> statuses;
    const size_t section = help.out.find("終了コード:");
    ASSERT_NE(section, std::string::npos);
    std::istringstream lines(help.out.substr(section));
    for (std::string line; std::getline(lines, line);) {
        int status = -1;
        char blank = 0;
        std::istringstream words(line);
        if (words >> status && words.get(blank) && blank == ' ') statuses.push_back(status);
    }
    EXPECT_EQ(statuses, (std::vector<int>{0, 1, 2, 3, 64, 74, 130}));

    const CliResult bad = cli.Run({"--frobnicate"});
    EXPECT_EQ(bad.status, 64);
    EXPECT_EQ(bad.err, "tavlo-cli: 不明なオプションです: --frobnicate\n");
    EXPECT_EQ(cli.Run({}).status, 64);
}

TEST_F(CliTest, TextsAreWrittenInTheTerminalsEncoding) {
    // An EUC-JP terminal, with the locale built for the test.
    const std::string locales = FreshDir("locales");
    const std::string build =
        "localedef -i ja_JP -f EUC-JP " + locales + "/ja_JP.EUC-JP >/dev/null 2>&1";
    if (std::system(build.c_str()) != 0) GTEST_SKIP() << "no ja_JP locale source to build from";
    cli.env = {{"LOCPATH", locales}, {"LC_ALL", "ja_JP.EUC-JP"}};
    const CliResult missing = cli.Run({"nothing.txt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              "tavlo-cli: \xc6\xfe\xce\xcf\x8e\xcc\x8e\xa7\x8e\xb2\x8e\xd9 [" + W("nothing.txt") +
                  "] \xa4\xac\xb8\xab\xa4\xc4\xa4\xab\xa4\xea\xa4\xde\xa4\xbb\xa4\xf3\n");
    const CliResult report = cli.Run({"--report", "nothing.txt"});
    EXPECT_EQ(report.out,
              "\xc6\xc9\xb9\xfe\xa4\xdf\xa4\xc7\xa4\xad\xa4\xde\xa4\xbb\xa4\xf3\xa1\xa3\n");

    // The plain C locale is taken as UTF-8.
    cli.env = {{"LC_ALL", "C"}};
    EXPECT_EQ(cli.Run({"--report", "nothing.txt"}).out, "読込みできません。\n");
}

bool AnyOutput(const std::string& work) {
    return fs::exists(work + "/out") && !fs::is_empty(work + "/out");
}

TEST_F(CliTest, CtrlCAbandonsTheRunAndLeavesOnlyWholeFiles) {
    const std::string text = std::string(2000, 'a') + "\r" + std::string(2000, 'b') + "\rend";
    const std::string converted =
        std::string(2000, 'a') + "\r\n" + std::string(2000, 'b') + "\r\nend";
    for (int i = 0; i < 3000; ++i) Put("in/f" + std::to_string(i) + ".txt", text);
    const CliResult r = cli.RunInterrupted(
        {"in", "-o", "out", "--set", "SfxSetWidth=4321", "--save-settings"}, AnyOutput);
    EXPECT_EQ(r.status, 130) << r.err;
    // As closing the window during a run: the run stops, the settings are saved.
    EXPECT_NE(ReadFile(cli.config + "/Tavlo/Tavlo.ini").find("SfxSetWidth=4321"),
              std::string::npos);
    const Files out = FolderFiles(W("out"));
    EXPECT_LT(out.size(), 3000u);
    for (const auto& [name, bytes] : out) EXPECT_EQ(bytes, converted) << name;
    EXPECT_TRUE(TmpFiles().empty());
}

std::string Repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

bool WholeOutput(const std::string& work) {
    std::error_code ec;
    return fs::file_size(work + "/out.txt", ec) == 5 * 600000;
}

// Ctrl-C once the output is whole has nothing left to stop: the run's own
// status is reported. A large store makes the saving at the end take long
// enough for the signal to arrive before the program has ended.
TEST_F(CliTest, CtrlCAfterTheOutputIsWholeReportsTheFinishedRun) {
    Put("in.txt", Repeated("abc\r", 600000));
    fs::create_directories(cli.config + "/Tavlo");
    WriteFile(cli.config + "/Tavlo/Tavlo.ini", "[Other]\nbig=" + std::string(5000000, 'x') + "\n");
    const CliResult r = cli.RunInterrupted(
        {"in.txt", "-o", "out.txt", "--set", "SfxSetWidth=4321", "--save-settings"}, WholeOutput);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(Get("out.txt") == Repeated("abc\r\n", 600000));
    EXPECT_TRUE(r.err.empty() ||
                r.err == "tavlo-cli: Ctrl-C を受け付けましたが、変換はすでに終わっていました。\n")
        << r.err;
    EXPECT_NE(ReadFile(cli.config + "/Tavlo/Tavlo.ini").find("SfxSetWidth=4321"),
              std::string::npos);
    EXPECT_TRUE(TmpFiles().empty());
}

TEST_F(CliTest, SamplesConvert) {
    fs::create_directories(W("s"));
    for (const char* name : {"mac-text.bin", "mac-picture.bin", "euc-text.txt", "jis-text.txt"}) {
        fs::copy_file(std::string(TAVLO_SAMPLES_DIR) + "/" + name, W(std::string("s/") + name),
                      fs::copy_options::overwrite_existing);
    }
    const CliResult r = cli.Run({"s", "-o", "out"});
    ASSERT_EQ(r.status, 0) << r.err;
    const Files out = FolderFiles(W("out"));
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].first, "euc-text.txt");
    EXPECT_EQ(out[1].first, "jis-text.txt");
    EXPECT_EQ(out[2].first, "picture.pct");
    EXPECT_EQ(out[3].first, kMemoUtf8 + ".txt");
    // The three texts say the same, now all Shift-JIS with CR LF.
    EXPECT_EQ(out[0].second, out[1].second);
    EXPECT_EQ(out[0].second, out[3].second);
    EXPECT_EQ(out[0].second.find("\n\n"), std::string::npos);
    EXPECT_EQ(out[2].second.size(), 512u + 18u + 256u);  // the data fork alone
}

}  // namespace
}  // namespace tavlo::test

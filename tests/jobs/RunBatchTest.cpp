// Runs over the main window's fields: validation messages, single files,
// lists, patterns, folder trees, cancellation and job failures.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "jobs/RunBatch.h"
#include "platform/BinFile.h"
#include "platform/DriveMap.h"
#include "platform/FolderLock.h"
#include "platform/PathText.h"
#include "platform/TempFile.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "tests/jobs/FileFixture.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/jobs/WindowFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

const std::string kCr = "Hello\rWorld\r";
const std::string kCrLf = "Hello\r\nWorld\r\n";

std::string MacText(const std::string& name) {
    return test::MacBinaryFile(name, kCr);
}

// The number of files this process holds open.
int OpenFileCount() {
    return static_cast<int>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

// Gives a file a fixed last-write time, so that two versions of it look the
// same to the survey's cache.
void TimeFix(const std::string& path) {
    const timespec times[2] = {{1700000000, 0}, {1700000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

class RunBatchTest : public test::FileFixture {
protected:
    RunBatchTest() : FileFixture("run") {}
    void SetUp() override {
        saved_ = Setting;
        Setting = SettingRecord{};  // FileMode 0x0075: .bak, Mac name, folders, sub-folders
        SuffixTableDefault(SuffixTableCurrent);
    }
    void TearDown() override {
        BinFileWriteFaultSet(nullptr);
        TempFileCrossDeviceForce(false);
        Setting = saved_;
        SuffixTableCurrent.clear();
    }

    // Types both fields as a user would: the input first (the set-up then
    // proposes an output), then the output.
    void Fields(const std::string& in, const std::string& out) {
        form_.FieldTextSet(FieldId::InFile, in);
        form_.FieldTextSet(FieldId::OutFile, out);
    }
    RunResult Click(const std::string& in, const std::string& out) {
        Fields(in, out);
        return form_.comTavlo_Click();
    }
    // The one message box of a failed run.
    void ExpectMessage(const std::string& text) {
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0].text, text);
        EXPECT_EQ(messages_[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages_[0].icon, MsgIcon::Exclamation);
        messages_.clear();
    }
    void ExpectIdle() {
        EXPECT_FALSE(form_.Running);
        EXPECT_EQ(form_.RunKind, RunSingle);
        EXPECT_TRUE(form_.FieldEnabled(FieldId::InFile));
        EXPECT_TRUE(form_.Controls().Enabled(MainControl::comTavlo));
    }

    SettingRecord saved_;
    test::HeadlessWindow w_;
    MainController& form_ = w_.window;
    HeadlessMainView& view_ = w_.view;
    std::vector<MsgBoxRequest>& messages_ = w_.view.Boxes.Shown;
};

TEST_F(RunBatchTest, SingleFileIsConvertedAndTheFieldsComeBack) {
    const std::string in = Put("a.txt", kCr);
    const std::string out = Win("out/b.txt");
    EXPECT_EQ(Click(in, out), RunDone);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Read("out/b.txt"), kCrLf);  // the output folder was made
    EXPECT_EQ(Read("a.txt"), kCr);
    EXPECT_EQ(view_.BeepCount, 1);
    EXPECT_EQ(view_.Focus, MainControl::cmdExit);
    EXPECT_EQ(form_.FieldText(FieldId::InFile), in);
    EXPECT_EQ(form_.FieldText(FieldId::OutFile), out);
    EXPECT_TRUE(form_.CheckValue(CheckId::TextCnv));  // the set-up ran again
    ExpectIdle();
}

struct MessageCase {
    const char* what;
    std::string in;
    std::string out;
    std::string message;
    RunResult result;
    MainControl focus;
};

TEST_F(RunBatchTest, ValidationMessages) {
    const std::string a = Put("a.txt", kCr);
    const std::string b = Put("b.txt", kCr);
    Put("data/x.txt", kCr);
    fs::create_directories(Native("folder"));
    const std::string folder = Win("folder");
    const std::string missing = Win("missing.txt");
    const std::string longName = Win(std::string(256, 'n'));
    const std::string q = "\"";
    // Messages quote every path as a person on this host reads it.
    const std::string shownMissing = Native("missing.txt");
    const MessageCase cases[] = {
        {"empty input", "   ", "x", "入力ﾌｧｲﾙが指定されていません", RunInputFault,
         MainControl::txtInFile},
        {"missing input", missing, Win("o.txt"), "入力ﾌｧｲﾙ [" + shownMissing + "] が見つかりません",
         RunInputFault, MainControl::txtInFile},
        {"relative input", "a.txt", Win("o.txt"), "入力ﾌｧｲﾙ [a.txt] が見つかりません",
         RunInputFault, MainControl::txtInFile},
        {"long input name", longName, Win("o.txt"),
         "入力ﾌｧｲﾙ [" + Native(std::string(256, 'n')) + "] が見つかりません", RunInputFault,
         MainControl::txtInFile},
        {"long output name", a, longName, "出力ﾌｧｲﾙ/ﾌｫﾙﾀﾞ名が長すぎます", RunOutputFault,
         MainControl::txtOutFile},
        {"file onto a folder", a, folder, "出力ﾌｧｲﾙ [" + Native("folder") + "] が不正です",
         RunOutputFault, MainControl::txtOutFile},
        {"empty output", a, "", "出力ﾌｧｲﾙ [] が不正です", RunOutputFault, MainControl::txtOutFile},
        {"wildcard output", a, Win("*.txt"),
         "[" + Native("*.txt") + "] 出力ﾌｧｲﾙにﾜｲﾙﾄﾞｶｰﾄﾞは指定できません", RunOutputFault,
         MainControl::txtOutFile},
        {"pattern onto a file", Win("data") + "\\*.txt", b,
         "出力ﾌｫﾙﾀﾞ [" + Native("b.txt") + "] が不正です", RunOutputFault, MainControl::txtOutFile},
        {"pattern without folder", "*.txt", folder, "[*.txt] ﾊﾟｽ（ﾌｫﾙﾀﾞ名）が指定されていません",
         RunInputFault, MainControl::txtInFile},
        {"wildcard in the folder part", Win("da*") + "\\x.txt", folder,
         "[" + Native("da*/x.txt") + "] ﾜｲﾙﾄﾞｶｰﾄﾞはﾊﾟｽの途中で使用できません", RunInputFault,
         MainControl::txtInFile},
        {"pattern in a missing folder", Win("none") + "\\*.txt", folder,
         "入力ﾌｧｲﾙ [" + Native("none/*.txt") + "] が不正です", RunInputFault,
         MainControl::txtInFile},
        {"three inputs, two outputs", q + a + "\",\"" + b + "\",\"" + a + q,
         q + Win("o1") + "\",\"" + Win("o2") + q, "入力ﾌｧｲﾙと出力ﾌｧｲﾙの数が一致しません",
         RunInputFault, MainControl::txtInFile},
        {"second entry missing", q + a + "\",\"" + missing + q,
         q + Win("o1.txt") + "\",\"" + Win("o2.txt") + q,
         "入力ﾌｧｲﾙ [" + shownMissing + "] が見つかりません", RunInputFault, MainControl::txtInFile},
        {"empty entry in a list", q + a + "\",,\"" + b + q,
         q + Win("o1") + "\",\"\",\"" + Win("o2") + q, "入力ﾌｧｲﾙ [] が不正です", RunInputFault,
         MainControl::txtInFile},
    };
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.what);
        view_.Focus = MainControl::comTavlo;
        EXPECT_EQ(Click(c.in, c.out), c.result);
        ExpectMessage(c.message);
        EXPECT_EQ(view_.Focus, c.focus);
        ExpectIdle();
    }
    // Validation comes first: nothing was converted.
    EXPECT_FALSE(Exists("o1"));
    EXPECT_FALSE(Exists("o1.txt"));
    EXPECT_EQ(view_.BeepCount, 0);
}

TEST_F(RunBatchTest, NoConversionChosen) {
    const std::string in = Put("dos.txt", kCrLf);
    Fields(in, Win("copy.txt"));
    EXPECT_FALSE(form_.CheckValue(CheckId::TextCnv));
    EXPECT_EQ(form_.comTavlo_Click(), RunNoConversion);
    ExpectMessage("変換設定がされていません");
    EXPECT_EQ(view_.Focus, MainControl::chkTextCnv);
    EXPECT_FALSE(Exists("copy.txt"));
    // A command-line run of a single file copies it with mode 0.
    Fields(in, Win("copy.txt"));
    form_.RunKind = RunCommandLine;
    EXPECT_EQ(Tavlo_Click_Etc(form_, false), RunDone);
    EXPECT_EQ(Read("copy.txt"), kCrLf);
    EXPECT_EQ(form_.FieldText(FieldId::OutFile), Win("copy.txt"));
    ExpectIdle();
}

// The ticks the user sets after the set-up are the ones the run uses: the
// run writes the input field again with the same text, which sets nothing
// up. Each box both ways, against what the set-up proposed.
TEST_F(RunBatchTest, TicksSetByHandReachASingleFileRun) {
    Setting.FileMode = 0x0074;  // no backups
    // Text with a few control bytes: text to the survey, with the Bin flag.
    std::string controls;
    for (int i = 0; i < 100; ++i) controls += "Hello\r\n";
    for (int i = 0; i < 40; ++i) controls += "a line of plain text\x01\r\n";
    const std::string mac = MacText("Memo");
    const struct Row {
        const char* what;
        std::string file, bytes;
        bool proposedText, proposedStrip;  // the set-up's ticks
        bool text, strip;                  // the user's
        RunResult result;
        std::optional<std::string> output;  // none: no output written
    } rows[] = {
        {"controls in place, both cleared", "c.dat", controls, true, false, false, false,
         RunNoConversion, std::nullopt},
        {"lone CR, text cleared", "m.bin", mac, true, true, false, true, RunDone, kCr},
        {"MacBinary, both cleared", "m.bin", mac, true, true, false, false, RunNoConversion,
         std::nullopt},
        {"MacBinary, header kept", "m.bin", mac, true, true, true, false, RunDone, std::nullopt},
        {"needs nothing, text ticked", "dos.txt", kCrLf, false, false, true, false, RunDone, kCrLf},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string in = Put(row.file, row.bytes);
        const bool inPlace = row.file == std::string("c.dat");
        const std::string out = inPlace ? in : Win("out-" + std::string(row.file));
        std::filesystem::remove(Native("out-" + std::string(row.file)));
        Fields(in, out);
        ASSERT_EQ(form_.CheckValue(CheckId::TextCnv), row.proposedText);
        ASSERT_EQ(form_.CheckValue(CheckId::MBCut), row.proposedStrip);
        form_.chkTextCnv_Click(row.text);
        form_.chkMBCut_Click(row.strip);
        EXPECT_EQ(form_.comTavlo_Click(), row.result);
        if (row.result == RunNoConversion) {
            ExpectMessage("変換設定がされていません");
            EXPECT_EQ(Read(row.file), row.bytes);
            if (!inPlace) {
                EXPECT_FALSE(Exists("out-" + std::string(row.file)));
            }
            continue;
        }
        EXPECT_TRUE(messages_.empty());
        const std::string written = Read("out-" + std::string(row.file));
        if (row.output) {
            EXPECT_EQ(written, *row.output);
        } else {
            // The header stays in front of the converted text.
            EXPECT_EQ(written.substr(0, 65), mac.substr(0, 65));
            EXPECT_NE(written.find("Hello\r\nWorld\r\n"), std::string::npos);
        }
    }
    // A folder still gets one set-up per file: the text is converted, the
    // file with control bytes that follows or precedes it is not copied
    // with the text's ticks.
    Setting.FileMode = 0x0075;
    Put("mixed/a.txt", kCr);
    Put("mixed/b.dat", std::string("\x00\x01\x02\xff\xfe", 5) + std::string(200, '\0'));
    Put("mixed/m.bin", mac);
    EXPECT_EQ(Click(Win("mixed"), Win("mixed-out")), RunDone);
    EXPECT_EQ(Read("mixed-out/a.txt"), kCrLf);
    EXPECT_EQ(Read("mixed-out/b.dat"),
              std::string("\x00\x01\x02\xff\xfe", 5) + std::string(200, '\0'));
    EXPECT_EQ(Read("mixed-out/Memo.txt"), kCrLf);
}

TEST_F(RunBatchTest, QuotedListPairsInputsWithOutputs) {
    const std::string a = Put("in/a.txt", kCr);
    const std::string m = Put("in/m.bin", MacText("Memo"));
    const std::string out = "\"" + Win("o/a2.txt") + "\",\"" + Win("o/m2.txt") + "\"";
    EXPECT_EQ(Click("\"" + a + "\", \"" + m + "\"", out), RunDone);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Read("o/a2.txt"), kCrLf);
    EXPECT_EQ(Read("o/m2.txt"), kCrLf);  // header removed, text converted
    EXPECT_EQ(form_.FieldText(FieldId::OutFile), out);
}

TEST_F(RunBatchTest, PatternRunKeepsTheInputNames) {
    Put("in/a.txt", kCr);
    Put("in/m.txt", MacText("Memo"));
    Put("in/skip.doc", kCr);
    Put("in/sub.txt/c.txt", kCr);  // a folder that matches the pattern
    EXPECT_EQ(Click(Win("in") + "\\*.txt", Win("out")), RunDone);
    EXPECT_EQ(Read("out/a.txt"), kCrLf);
    EXPECT_EQ(Read("out/m.txt"), kCrLf);  // no Macintosh name in a pattern run
    EXPECT_FALSE(Exists("out/Memo.txt"));
    EXPECT_FALSE(Exists("out/skip.doc"));
    EXPECT_EQ(Read("out/sub.txt/c.txt"), kCrLf);

    Setting.FileMode &= ~FileSelDir;
    EXPECT_EQ(Click(Win("in") + "\\*.txt", Win("out2")), RunDone);
    EXPECT_TRUE(Exists("out2/a.txt"));
    EXPECT_FALSE(Exists("out2/sub.txt"));
}

TEST_F(RunBatchTest, FolderRunWalksTheTree) {
    Put("tree/a.txt", kCr);
    Put("tree/m.bin", MacText("Memo"));
    Put("tree/dos.txt", kCrLf);  // needs nothing: copied in a batch
    Put("tree/sub/b.txt", kCr);
    Put("tree/sub/deep/c.txt", kCr);
    Setting.FileMode &= ~FileSubDir;
    EXPECT_EQ(Click(Win("tree"), Win("top")), RunDone);
    EXPECT_EQ(Read("top/a.txt"), kCrLf);
    EXPECT_EQ(Read("top/Memo.txt"), kCrLf);  // the set-up's Macintosh name
    EXPECT_EQ(Read("top/dos.txt"), kCrLf);
    EXPECT_FALSE(Exists("top/sub"));

    Setting.FileMode |= FileSubDir;
    EXPECT_EQ(Click(Win("tree") + "\\", Win("all") + "\\"), RunDone);
    EXPECT_EQ(Read("all/sub/b.txt"), kCrLf);
    EXPECT_EQ(Read("all/sub/deep/c.txt"), kCrLf);
    EXPECT_EQ(view_.BeepCount, 2);
    EXPECT_EQ(form_.FieldText(FieldId::InFile), Win("tree") + "\\");

    // Without folder entries a folder passes and converts nothing.
    Setting.FileMode &= ~FileSelDir;
    EXPECT_EQ(Click(Win("tree"), Win("none")), RunDone);
    EXPECT_FALSE(Exists("none"));
    EXPECT_EQ(view_.BeepCount, 3);
    EXPECT_TRUE(messages_.empty());
}

// A host file named "..\..\victim\v.txt" inside the input folder: taken
// into the walk, its Windows path would name a file outside the folder,
// which the run would convert and, with source deletion on, delete.
TEST_F(RunBatchTest, FolderAndPatternRunsLeaveNamesHoldingABackslashOut) {
    Setting.FileMode |= FileMotoDelete;
    for (const std::string in : {"tree", "tree\\*.*"}) {
        SCOPED_TRACE(in);
        Put("victim/v.txt", kCr);
        Put("tree/..\\victim\\v.txt", kCr);
        Put("tree/a.txt", kCr);
        EXPECT_EQ(Click(Win("") + "\\" + in, Win("out")), RunDone);
        EXPECT_TRUE(messages_.empty());
        EXPECT_EQ(Read("victim/v.txt"), kCr);
        EXPECT_EQ(Read("tree/..\\victim\\v.txt"), kCr);
        EXPECT_EQ(Read("out/a.txt"), kCrLf);
        EXPECT_FALSE(Exists("out/v.txt"));
        EXPECT_FALSE(Exists("tree/a.txt"));  // the source of a converted file goes
    }
}

// The files below a folder, or the folders, by their paths relative to it.
std::set<std::string> TreeList(const std::string& native, bool folders) {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(native)) {
        if (e.is_directory() == folders) names.insert(fs::relative(e.path(), native).string());
    }
    return names;
}

// An output folder inside the input tree exists before the input is listed;
// the walk must not take it for input, wherever it lies and however it is
// spelt, or each pass converts the outputs again one folder deeper.
TEST_F(RunBatchTest, OutputFolderInsideTheInputIsNotWalked) {
    struct Row {
        const char* what;
        std::string in, inTail;    // input entry: folder and what is typed after it
        std::string out, outTail;  // output as typed
        std::string outTree;       // where the outputs land
        bool outMade;              // output folder there before, with a file of an earlier run
        bool viaLink;              // output typed as a link to outTree
    };
    const Row rows[] = {
        {"folder, output a direct child", "tree", "", "tree/out", "", "tree/out", false, false},
        {"folder, output deeper", "tree", "", "tree/sub/out", "", "tree/sub/out", false, false},
        {"folder, trailing backslashes", "tree", "\\", "tree/out", "\\", "tree/out", true, false},
        {"folder, output through a link", "tree", "", "link", "", "tree/out", true, true},
        {"pattern, output a direct child", "tree", "\\*.*", "tree/out", "", "tree/out", true,
         false},
        {"pattern, output deeper", "tree", "\\*.*", "tree/sub/out", "", "tree/sub/out", true,
         false},
    };
    const std::set<std::string> inputs = {"a.txt", "sub/b.txt", "sub/deep/c.txt"};
    // A walk into its own output sets up ever new input paths; the close
    // handler stops it long before the paths grow too long.
    std::set<std::string> seen;
    view_.OnDoEvents = [&] {
        seen.insert(form_.FieldText(FieldId::InFile));
        if (seen.size() > 10) form_.Running = false;
    };
    int n = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        seen.clear();
        const std::string base = "row" + std::to_string(n++) + "/";
        for (const std::string& f : inputs) Put(base + "tree/" + f, kCr);
        std::set<std::string> outputs = inputs;
        if (r.outMade) {
            Put(base + r.outTree + "/old.txt", kCrLf);
            outputs.insert("old.txt");
        }
        if (r.viaLink) fs::create_directory_symlink(Native(base + r.outTree), Native(base + r.out));
        EXPECT_EQ(Click(Win(base + r.in) + r.inTail, Win(base + r.out) + r.outTail), RunDone);
        EXPECT_TRUE(messages_.empty());
        messages_.clear();
        // Every input once in the output tree, and no folder but the copies
        // of the input's own sub-folders.
        const std::string outTree = Native(base + r.outTree);
        EXPECT_EQ(TreeList(outTree, false), outputs);
        EXPECT_EQ(TreeList(outTree, true), (std::set<std::string>{"sub", "sub/deep"}));
        for (const std::string& f : inputs) {
            EXPECT_EQ(test::ReadFile(outTree + "/" + f), kCrLf) << f;
            EXPECT_EQ(Read(base + "tree/" + f), kCr) << f;
        }
        if (r.outMade) {
            EXPECT_EQ(test::ReadFile(outTree + "/old.txt"), kCrLf);
        }
    }
}

// A run writes only inside the folders the user named: linked folders are
// not walked, and an output sub-folder that is a link stops the run.
TEST_F(RunBatchTest, FolderRunsNeverGoThroughALink) {
    Put("elsewhere/a.txt", kCr);
    Put("elsewhere/a.bak", "older");
    const std::set<std::string> elsewhere = {"a.bak", "a.txt"};
    Put("in/top.txt", kCr);
    fs::create_directory_symlink(Native("elsewhere"), Native("in/docs"));
    // In place: the files of the folder get their .bak, the linked one is
    // left alone.
    EXPECT_EQ(Click(Win("in"), Win("in")), RunDone);
    EXPECT_EQ(Read("in/top.txt"), kCrLf);
    EXPECT_EQ(Read("in/top.bak"), kCr);
    EXPECT_EQ(TreeList(Native("elsewhere"), false), elsewhere);
    EXPECT_EQ(Read("elsewhere/a.txt"), kCr);
    EXPECT_EQ(Read("elsewhere/a.bak"), "older");
    // A pattern that matches the linked folder does not walk it either.
    EXPECT_EQ(Click(Win("in") + "\\*.*", Win("pat")), RunDone);
    EXPECT_EQ(TreeList(Native("pat"), false), (std::set<std::string>{"top.bak", "top.txt"}));
    EXPECT_FALSE(Exists("pat/docs"));
    EXPECT_TRUE(messages_.empty());

    // An output sub-folder that is a link: nothing is written through it.
    Put("src/sub/a.txt", kCr);
    fs::create_directories(Native("dst"));
    fs::create_directory_symlink(Native("elsewhere"), Native("dst/sub"));
    EXPECT_EQ(Click(Win("src"), Win("dst")), RunOutputFault);
    ExpectMessage("出力ﾌｫﾙﾀﾞ [" + Native("dst/sub") + "] が不正です");
    EXPECT_EQ(Click(Win("src") + "\\*.*", Win("dst")), RunOutputFault);
    ExpectMessage("出力ﾌｫﾙﾀﾞ [" + Native("dst/sub") + "] が不正です");
    EXPECT_EQ(TreeList(Native("elsewhere"), false), elsewhere);
    EXPECT_EQ(Read("elsewhere/a.txt"), kCr);
    EXPECT_EQ(Read("elsewhere/a.bak"), "older");
}

TEST_F(RunBatchTest, ClosingTheWindowCancelsTheRun) {
    for (int i = 0; i < 4; ++i) Put("many/f" + std::to_string(i) + ".txt", kCr);
    int files = 0;
    view_.OnDoEvents = [&] {
        // The close handler clears Running once the first file has been set up.
        if (form_.Running && form_.FieldText(FieldId::InFile).find("many") != std::string::npos &&
            ++files == 2)
            form_.Running = false;
    };
    EXPECT_EQ(Click(Win("many"), Win("done")), RunCancelled);
    EXPECT_EQ(view_.CloseCount, 1);
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(view_.BeepCount, 0);
    ExpectIdle();
}

// Between the set-up that surveys a file and its job, the file can change
// under its name. The job converts what the name leads to at its turn, even
// when the change keeps the size and the time the survey's cache compares;
// and no input stays open once the set-up or the run is over.
TEST_F(RunBatchTest, TheJobConvertsWhatTheNameLeadsToAtItsTurn) {
    const std::string before = kCr, after = "Hallo\rWelt!\r";
    struct Row {
        const char* what;
        std::function<void(const std::string& path)> change;
    };
    const Row rows[] = {
        {"replaced by a rename",
         [&](const std::string& path) {
             test::WriteFile(path + ".new", after);
             TimeFix(path + ".new");
             ASSERT_EQ(rename((path + ".new").c_str(), path.c_str()), 0);
         }},
        {"rewritten in place",
         [&](const std::string& path) {
             const int fd = open(path.c_str(), O_WRONLY);
             ASSERT_GE(fd, 0);
             ASSERT_EQ(pwrite(fd, after.data(), after.size(), 0),
                       static_cast<ssize_t>(after.size()));
             close(fd);
             TimeFix(path);
         }},
        {"replaced by a link to another file",
         [&](const std::string& path) {
             test::WriteFile(path + ".other", after);
             TimeFix(path + ".other");
             ASSERT_EQ(unlink(path.c_str()), 0);
             ASSERT_EQ(symlink((path + ".other").c_str(), path.c_str()), 0);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string folder = std::string("in-") + std::to_string(&row - rows);
        Put(folder + "/a.txt", before);
        TimeFix(Native(folder + "/a.txt"));
        const int open = OpenFileCount();
        bool changed = false;
        form_.SetupFollowUp = [&] {
            if (!form_.Running || changed ||
                form_.FieldText(FieldId::InFile) != Win(folder + "/a.txt")) {
                return;
            }
            changed = true;
            row.change(Native(folder + "/a.txt"));
        };
        Fields(Win(folder), Win("out-" + folder));
        // The folder's set-up surveyed the file already; as after the
        // settings window, the run surveys it again, just before its job.
        form_.SurveyCacheValid = false;
        EXPECT_EQ(form_.comTavlo_Click(), RunDone);
        form_.SetupFollowUp = nullptr;
        EXPECT_TRUE(changed);
        EXPECT_EQ(Read("out-" + folder + "/a.txt"), "Hallo\r\nWelt!\r\n");
        EXPECT_EQ(OpenFileCount(), open);
    }
    // Idle, the set-up surveys a file without keeping it open.
    const std::string idle = Put("idle.txt", kCr);
    const int open = OpenFileCount();
    form_.FieldTextSet(FieldId::InFile, idle);
    EXPECT_EQ(form_.Controls().InfoLine, "Macﾃｷｽﾄ  ");
    EXPECT_EQ(OpenFileCount(), open);
}

TEST_F(RunBatchTest, JobFailuresBecomeMessages) {
    const std::string in = Put("a.txt", kCr);
    for (int err : {EIO, ENOSPC}) {
        BinFileWriteFaultSet([err](const std::string&, int64_t) { return err; });
        EXPECT_EQ(Click(in, Win("o.txt")), RunInputFault);
        ExpectMessage(err == EIO ? std::string("変換出来ませんでした")
                                 : "作業領域(" + test::TestRoot() + "/tmp" +
                                       "ﾄﾞﾗｲﾌﾞ)の空き容量不足の為、変換できませんでした");
    }
    BinFileWriteFaultSet(nullptr);
    EXPECT_FALSE(Exists("o.txt"));
    // The copy beside the output, when TMP lies on another file system,
    // meets a full disk there: the output's own folder is named.
    TempFileCrossDeviceForce(true);
    const std::string folder = Native();
    BinFileWriteFaultSet([folder](const std::string& path, int64_t) {
        return path.starts_with(folder + "/TVL") ? ENOSPC : 0;
    });
    EXPECT_EQ(Click(in, Win("o.txt")), RunOutputFault);
    ExpectMessage("出力先(" + Native() + "ﾄﾞﾗｲﾌﾞ)の空き容量不足の為、変換できませんでした");
    TempFileCrossDeviceForce(false);
    BinFileWriteFaultSet(nullptr);
    EXPECT_FALSE(Exists("o.txt"));
    // An output folder that is a file, or an output without a folder part.
    Put("file", "x");
    EXPECT_EQ(Click(in, Win("file") + "\\o.txt"), RunOutputFault);
    ExpectMessage("出力ﾌｧｲﾙのﾊﾟｽが不正です");
    EXPECT_EQ(Click(in, "o.txt"), RunOutputFault);
    ExpectMessage("出力ﾌｧｲﾙのﾊﾟｽが不正です");
    // A TMP where no working file can be made is named, with the reason.
    const std::string tmp = std::getenv("TMP");
    setenv("TMP", Native("file").c_str(), 1);
    EXPECT_EQ(Click(in, Win("o.txt")), RunInputFault);
    setenv("TMP", tmp.c_str(), 1);
    ExpectMessage("作業領域(" + Native("file") +
                  ")に作業ﾌｧｲﾙを作成できないため、変換できませんでした");
    EXPECT_FALSE(Exists("o.txt"));
}

// An output or backup never takes the name of an input the run has still
// to convert: it takes the next free name, whichever comes first.
TEST_F(RunBatchTest, NoOutputOrBackupTakesTheNameOfAnInputStillToConvert) {
    const std::string fromA = kCr, fromB = "Hallo\rWelt!\r";
    for (const int fileMode : {0x74, 0x75}) {  // backups off, .bak
        SCOPED_TRACE(fileMode);
        const std::string folder = "f" + std::to_string(fileMode);
        Setting.FileMode = static_cast<int16_t>(fileMode);
        Put(folder + "/a.bin", test::MacBinaryFile("b.txt", fromA));
        Put(folder + "/b.txt", fromB);
        // In place, the folder's order either way.
        EXPECT_EQ(Click(Win(folder), Win(folder)), RunDone);
        EXPECT_EQ(Read(folder + "/b.txt"), "Hallo\r\nWelt!\r\n");
        EXPECT_EQ(Read(folder + "/b(2).txt"), kCrLf);
        // And a list that names them in that order.
        const std::string list = "l" + std::to_string(fileMode);
        const std::string a = Put(list + "/a.bin", test::MacBinaryFile("b.txt", fromA));
        const std::string b = Put(list + "/b.txt", fromB);
        EXPECT_EQ(Click("\"" + a + "\",\"" + b + "\"", "\"" + b + "\",\"" + b + "\""), RunDone);
        EXPECT_EQ(Read(list + "/b.txt"), "Hallo\r\nWelt!\r\n");
        EXPECT_EQ(Read(list + "/b(2).txt"), kCrLf);
    }
    // A list whose first file's output lies in a folder the list converts
    // later, in place.
    Setting.FileMode = 0x74;
    const std::string first = Put("x/a.bin", test::MacBinaryFile("b.txt", fromA));
    Put("x/dir/b.txt", fromB);
    EXPECT_EQ(Click("\"" + first + "\",\"" + Win("x/dir") + "\"",
                    "\"" + Win("x/dir/b.txt") + "\",\"" + Win("x/dir") + "\""),
              RunDone);
    EXPECT_EQ(Read("x/dir/b.txt"), "Hallo\r\nWelt!\r\n");
    EXPECT_EQ(Read("x/dir/b(2).txt"), kCrLf);
    // The backup of memo.txt would be memo.bak, the list's next input.
    Setting = SettingRecord{};
    const std::string txt = Put("m/memo.txt", kCr);
    const std::string bak = Put("m/memo.bak", fromB);
    EXPECT_EQ(Click("\"" + txt + "\",\"" + bak + "\"", "\"" + txt + "\",\"" + bak + "\""), RunDone);
    EXPECT_EQ(Read("m/memo.txt"), kCrLf);
    EXPECT_EQ(Read("m/memo(2).bak"), kCr);
    EXPECT_EQ(Read("m/memo.bak"), "Hallo\r\nWelt!\r\n");
}

// A run on an output folder another run is writing into is refused before it
// writes anything there; once that run is over the folder is free again.
TEST_F(RunBatchTest, AnOutputFolderAnotherRunWritesIntoIsRefused) {
    Setting.FileMode = 0x74;  // in place, no backups: the case that lost files
    Put("f/a.txt", kCr);
    Put("f/b.txt", kCr);
    struct stat st {};
    ASSERT_EQ(stat(Native("f").c_str(), &st), 0);
    {
        FolderLocks other;
        ASSERT_EQ(other.Hold(st), FolderLocks::Result::Held);
        EXPECT_EQ(Click(Win("f"), Win("f")), RunOutputFault);
        ExpectMessage("出力ﾌｫﾙﾀﾞ [" + Native("f") +
                      "] には他のTavloが変換中のため、変換できませんでした");
        EXPECT_EQ(Read("f/a.txt"), kCr);
        EXPECT_EQ(Read("f/b.txt"), kCr);
    }
    EXPECT_EQ(Click(Win("f"), Win("f")), RunDone);
    EXPECT_EQ(Read("f/a.txt"), kCrLf);
    EXPECT_EQ(Read("f/b.txt"), kCrLf);
    // One run holds its folder once, however many files it writes there.
    FolderLocks after;
    EXPECT_EQ(after.Hold(st), FolderLocks::Result::Held);
}

// A file replaced by another of the same size within the same second (the
// same time stamp) is surveyed again: the old survey's MacBinary header is
// never applied to the new plain text.
TEST_F(RunBatchTest, AFileReplacedWithinTheSameSecondIsSurveyedAgain) {
    const std::string mac = MacText("Memo");
    const std::string in = Put("c/x.bin", mac);
    TimeFix(Native("c/x.bin"));
    form_.FieldTextSet(FieldId::InFile, in);
    ASSERT_TRUE(form_.SurveyCacheValid);
    std::string plain, converted;
    for (size_t i = 0; i + 2 <= mac.size(); i += 2) plain += "x\r", converted += "x\r\n";
    ASSERT_EQ(plain.size(), mac.size());
    test::WriteFile(Native("c/x.new"), plain);
    TimeFix(Native("c/x.new"));
    ASSERT_EQ(rename(Native("c/x.new").c_str(), Native("c/x.bin").c_str()), 0);
    EXPECT_EQ(Click(in, Win("c/out.txt")), RunDone);
    EXPECT_EQ(Read("c/out.txt"), converted);
}

// FIFOs, sockets and device nodes in an input folder are never opened: the
// run converts the rest and names them at its end.
TEST_F(RunBatchTest, SpecialFilesInAFolderAreSkippedAndNamed) {
    Put("s/a.txt", kCr);
    Put("s/z.txt", kCr);
    ASSERT_EQ(mkfifo(Native("s/pipe.txt").c_str(), 0644), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(sock, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = Native("s/sock.txt");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    for (const std::string& in : {Win("s"), Win("s") + "\\*.txt"}) {
        SCOPED_TRACE(in);
        fs::remove_all(Native("o"));
        EXPECT_EQ(Click(in, Win("o")), RunDone);
        EXPECT_EQ(Read("o/a.txt"), kCrLf);
        EXPECT_EQ(Read("o/z.txt"), kCrLf);
        EXPECT_FALSE(Exists("o/pipe.txt"));
        EXPECT_FALSE(Exists("o/sock.txt"));
        ASSERT_EQ(messages_.size(), 1u);
        const std::string& text = messages_[0].text;
        EXPECT_TRUE(text.starts_with("次のﾌｧｲﾙは通常のﾌｧｲﾙではない")) << text;
        EXPECT_NE(text.find("\r\n" + Native("s/pipe.txt")), std::string::npos) << text;
        EXPECT_NE(text.find("\r\n" + Native("s/sock.txt")), std::string::npos) << text;
        EXPECT_EQ(messages_[0].icon, MsgIcon::Information);
        messages_.clear();
    }
    close(sock);
}

// Makes `levels` nested folders of 200-byte names below `base`, with a file
// at the bottom, by descriptors: the whole path is longer than the host's
// path limit. Returns the first level's name.
std::string DeepTreeMake(const std::string& base, int levels) {
    const std::string name(200, 'd');
    int fd = open(base.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < levels && fd >= 0; ++i) {
        mkdirat(fd, name.c_str(), 0755);
        const int next = openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
        close(fd);
        fd = next;
    }
    if (fd >= 0) {
        const int file = openat(fd, "deep.txt", O_WRONLY | O_CREAT, 0644);
        if (file >= 0) {
            (void)!write(file, "deep\r", 5);
            close(file);
        }
        close(fd);
    }
    return name;
}

// Removes a tree below a folder descriptor, however deep.
void DeepTreeRemove(int fd) {
    DIR* dir = fdopendir(fd);
    if (!dir) return;
    std::vector<std::pair<std::string, bool>> entries;
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        if (name != "." && name != "..") entries.emplace_back(name, e->d_type == DT_DIR);
    }
    for (const auto& [name, folder] : entries) {
        if (folder) {
            const int sub = openat(dirfd(dir), name.c_str(), O_RDONLY | O_DIRECTORY);
            if (sub >= 0) DeepTreeRemove(sub);
        }
        unlinkat(dirfd(dir), name.c_str(), folder ? AT_REMOVEDIR : 0);
    }
    closedir(dir);
}

// A tree deeper than the host's paths allow is not cut short in silence: the
// run stops with a message naming the folder it cannot enter.
TEST_F(RunBatchTest, AFolderTreeTooDeepForTheHostIsAnInputFault) {
    Put("deep/top.txt", kCr);
    DeepTreeMake(Native("deep"), 24);
    EXPECT_EQ(Click(Win("deep"), Win("out")), RunInputFault);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].text.starts_with("入力ﾌｫﾙﾀﾞ [" + Native("deep") + "/"))
        << messages_[0].text;
    EXPECT_TRUE(messages_[0].text.ends_with("] は階層が深すぎるため、変換できませんでした"))
        << messages_[0].text;
    DeepTreeRemove(open(Native("deep").c_str(), O_RDONLY | O_DIRECTORY));
}

}  // namespace
}  // namespace tavlo

// The main window's handlers under the headless view: start-up with files on
// the command line, closing during a run, drops, the file dialogs, the
// settings, report and help buttons, and native paths where a person reads
// or types them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QSettings>
#include <filesystem>
#include <functional>
#include <memory>

#include "jobs/HeadlessMainView.h"
#include "jobs/MainController.h"
#include "platform/Help.h"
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

// A value the settings store holds now.
std::string Stored(const std::string& key) {
    QSettings ini(QSettings::IniFormat, QSettings::UserScope, "Tavlo", "Tavlo");
    return ini.value("Setting/" + QString::fromStdString(key)).toString().toStdString();
}

class MainControllerTest : public test::FileFixture {
protected:
    MainControllerTest() : FileFixture("window") {}
    void SetUp() override { saved_ = Setting; }
    void TearDown() override {
        Setting = saved_;
        SuffixTableCurrent.clear();
        HelpFileSet("");
    }
    // Loads the window as the program starts: the settings from the store,
    // then the options a test wants.
    void Load(test::HeadlessWindow& w, const std::vector<std::string>& arguments,
              int16_t execMode = 0) {
        w.window.Form_Load(arguments);
        Setting.ExecMode = execMode;
        Setting.FileMode = 0x0075;  // .bak, Macintosh names, folders with sub-folders
    }
    size_t MessageCount() const { return w_.view.Boxes.Shown.size(); }

    SettingRecord saved_;
    test::HeadlessWindow w_;
    MainController& window_ = w_.window;
    HeadlessMainView& view_ = w_.view;
};

TEST_F(MainControllerTest, OneArgumentWithoutAutoRunIsOnlySetUp) {
    Put("in/m.bin", MacText("Memo"));
    Load(w_, {Native("in/m.bin")});
    EXPECT_EQ(window_.RunKind, RunCommandLine);
    EXPECT_EQ(w_.dialogs.Filter, "全てのﾌｧｲﾙ(*.*)|*.*");
    window_.Form_Activate();

    EXPECT_EQ(window_.FieldText(FieldId::InFile), Win("in/m.bin"));
    EXPECT_EQ(view_.FieldShown(FieldId::InFile).text, Native("in/m.bin"));
    EXPECT_EQ(view_.FieldShown(FieldId::InFile).caret, CharCount(Native("in/m.bin")));
    EXPECT_EQ(view_.FieldShown(FieldId::OutFile).text, Native("in/Memo.txt"));
    EXPECT_EQ(view_.InfoLine, "Macﾃｷｽﾄ  ﾀｲﾌﾟ：TEXT  ｸﾘｴｰﾀｰ：ttxt");
    EXPECT_TRUE(view_.CheckShown(CheckId::MBCut));
    EXPECT_TRUE(view_.EnabledShown(MainControl::chkMBCut));  // set up as outside a run
    EXPECT_FALSE(Exists("in/Memo.txt"));
    EXPECT_EQ(window_.RunKind, RunSingle);
    EXPECT_EQ(view_.BeepCount, 0);

    // Only the first activation acts.
    window_.FieldTextSet(FieldId::InFile, "");
    window_.Form_Activate();
    EXPECT_EQ(window_.FieldText(FieldId::InFile), "");
}

TEST_F(MainControllerTest, AutoRunFromTheCommandLine) {
    Put("a.bin", MacText("One"));
    Put("b.bin", MacText("Two"));
    const struct {
        const char* what;
        std::vector<std::string> args;
        int16_t execMode;
        std::vector<std::string> messages;
        int beeps;
        bool closedByItself;
    } rows[] = {
        {"two files, auto-run", {Native("a.bin"), Native("b.bin")}, ExecAutoRun, {}, 1, false},
        {"a missing file",
         {Native("a.bin"), Native("none.bin")},
         ExecAutoRun,
         {"入力ﾌｧｲﾙ [" + Native("none.bin") + "] が見つかりません"},
         0,
         false},
        {"two files, auto-run and auto-exit",
         {Native("a.bin"), Native("b.bin")},
         ExecAutoRun | ExecAutoExit,
         {},
         1,
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove(Native("One.txt"));
        fs::remove(Native("Two.txt"));
        auto w = std::make_unique<test::HeadlessWindow>();
        std::string listed;  // the input field when the run begins
        w->view.OnDoEvents = [&] {
            if (listed.empty()) listed = w->view.FieldShown(FieldId::InFile).text;
        };
        Load(*w, row.args, row.execMode);
        w->window.Form_Activate();

        EXPECT_EQ(listed, "\"" + row.args[0] + "\",\"" + row.args[1] + "\"");
        EXPECT_EQ(w->MessageTexts(), row.messages);
        EXPECT_EQ(w->view.BeepCount, row.beeps);
        const bool converted = row.messages.empty();
        EXPECT_EQ(Exists("One.txt") && Read("Two.txt") == kCrLf, converted);
        EXPECT_FALSE(w->window.Running);
        EXPECT_EQ(w->window.RunKind, RunSingle);
        EXPECT_EQ(w->window.Closed(), row.closedByItself);
        // Closing afterwards asks nothing.
        w->window.cmdExit_Click();
        EXPECT_TRUE(w->window.Closed());
        EXPECT_EQ(w->view.CloseCount, 1);
        EXPECT_EQ(w->view.Boxes.Shown.size(), row.messages.size());
    }
}

TEST_F(MainControllerTest, ArgumentsAreSpelledAsStored) {
    Put("in/Memo.txt", kCr);
    Put("in/plain", kCr);
    fs::create_directories(Native("in/Sub"));
    const struct {
        std::string arg, input;
    } rows[] = {
        // Another spelling of the name (this host's counterpart of an 8.3
        // name) is shown with the stored one.
        {Native("IN/MEMO.TXT"), Win("in/Memo.txt")},
        {Native("in/sub"), Win("in/Sub")},
        {Native("in/*.TXT"), Win("in/*.TXT")},  // patterns as given
        {Native("in/none.txt"), Win("in/none.txt")},
        // The search finds "plain" for "plain.", which names no file here:
        // a name that cannot be spelled becomes an empty entry.
        {Native("in/plain."), ""},
    };
    for (const auto& row : rows) {
        test::HeadlessWindow w;
        Load(w, {row.arg});
        w.window.Form_Activate();
        EXPECT_EQ(w.window.FieldText(FieldId::InFile), row.input) << row.arg;
    }
}

TEST_F(MainControllerTest, ClosingDuringALongFolderRun) {
    for (int i = 0; i < 5; ++i) Put("many/f" + std::to_string(i) + ".txt", kCr);
    for (const MsgAnswer answer : {MsgAnswer::Yes, MsgAnswer::No}) {
        const bool yes = answer == MsgAnswer::Yes;
        SCOPED_TRACE(yes ? "Yes" : "No");
        const std::string out = yes ? "stopped" : "finished";
        auto w = std::make_unique<test::HeadlessWindow>();
        Load(*w, {});
        Setting.LineSize = yes ? 66 : 0;  // saved when the window goes
        w->window.FieldTextSet(FieldId::InFile, Win("many"));
        w->window.FieldTextSet(FieldId::OutFile, Win(out));
        // The user closes the window while the second file is converted.
        bool closeAllowed = true;
        w->view.OnDoEvents = [&] {
            if (w->view.ProgressVisible &&
                w->window.FieldText(FieldId::InFile).ends_with("f1.txt") &&
                w->view.Boxes.Shown.empty()) {
                w->view.Boxes.Answers = {answer};
                closeAllowed = w->window.Form_Unload();
            }
        };
        const RunResult r = w->window.comTavlo_Click();

        EXPECT_FALSE(closeAllowed);  // the window stays while the run ends
        ASSERT_EQ(w->view.Boxes.Shown.size(), 1u);
        EXPECT_EQ(w->view.Boxes.Shown[0],
                  (MsgBoxRequest{"変換作業中ですが中断しますか？", MsgButtons::YesNo,
                                 MsgIcon::Question, MsgAnswer::No}));
        const size_t converted =
            fs::exists(Native(out))
                ? static_cast<size_t>(std::distance(fs::directory_iterator(Native(out)), {}))
                : 0;
        if (yes) {
            // The file in progress is abandoned, the run closes the window
            // and the settings are saved.
            EXPECT_EQ(r, RunCancelled);
            EXPECT_LT(converted, 5u);
            EXPECT_TRUE(w->window.Closed());
            EXPECT_EQ(w->view.CloseCount, 1);
            EXPECT_EQ(Stored("LineSize"), "66");
            // A closed window is not filled again.
            EXPECT_TRUE(w->window.FieldText(FieldId::InFile).ends_with("f1.txt"));
        } else {
            EXPECT_EQ(r, RunDone);
            EXPECT_EQ(converted, 5u);
            EXPECT_FALSE(w->window.Closed());
            EXPECT_EQ(w->view.CloseCount, 0);
            EXPECT_EQ(w->window.FieldText(FieldId::InFile), Win("many"));  // fields put back
        }
    }
}

TEST_F(MainControllerTest, DropsOnFieldsAndLabels) {
    const std::string a = Put("a.txt", kCr);
    Put("b.txt", kCr);
    Put("c.txt", kCr);
    Load(w_, {});
    window_.lblInFile_OLEDragDrop({Native("a.txt")});
    EXPECT_EQ(window_.FieldText(FieldId::InFile), a);
    EXPECT_EQ(view_.FieldShown(FieldId::InFile).caret, CharCount(Native("a.txt")));
    EXPECT_EQ(view_.InfoLine, "Macﾃｷｽﾄ  ");  // the set-up ran

    window_.txtOutFile_OLEDragDrop({Native("x.txt"), Native("y.txt")});
    EXPECT_EQ(window_.FieldText(FieldId::OutFile),
              "\"" + Win("x.txt") + "\",\"" + Win("y.txt") + "\"");
    EXPECT_EQ(view_.FieldShown(FieldId::OutFile).text,
              "\"" + Native("x.txt") + "\",\"" + Native("y.txt") + "\"");
    window_.txtInFile_OLEDragDrop({});  // a drop without files
    EXPECT_EQ(window_.FieldText(FieldId::InFile), a);

    // During a run the fields are disabled: three files dropped on the
    // output label, or on the input field, change nothing.
    window_.FieldTextSet(FieldId::OutFile, Win("o.txt"));
    std::string outDuring, inDuring;
    view_.OnDoEvents = [&] {
        if (!window_.Running || !outDuring.empty()) return;
        const std::vector<std::string> three = {Native("a.txt"), Native("b.txt"), Native("c.txt")};
        outDuring = window_.FieldText(FieldId::OutFile);
        inDuring = window_.FieldText(FieldId::InFile);
        window_.lblOutFile_OLEDragDrop(three);
        window_.txtInFile_OLEDragDrop(three);
        EXPECT_EQ(window_.FieldText(FieldId::OutFile), outDuring);
        EXPECT_EQ(window_.FieldText(FieldId::InFile), inDuring);
    };
    EXPECT_EQ(window_.comTavlo_Click(), RunDone);
    EXPECT_EQ(outDuring, Win("o.txt"));
    EXPECT_EQ(Read("o.txt"), kCrLf);
}

TEST_F(MainControllerTest, FileDialogsFillTheFields) {
    Put("a.txt", kCr);
    Put("b.txt", kCr);
    Load(w_, {});
    int setups = 0;
    window_.SetupFollowUp = [&] { ++setups; };

    // The dialog starts from the first entry of a list; two files come
    // back as a quoted list of two entries.
    window_.FieldTextSet(FieldId::InFile, "\"" + Win("a.txt") + "\",\"" + Win("none") + "\"");
    w_.dialog.Results = {{true, {Native("a.txt"), Native("b.txt")}, 1}};
    setups = 0;
    window_.comInFile_Click();
    ASSERT_EQ(w_.dialog.Requests.size(), 1u);
    const FileDialogRequest& in = w_.dialog.Requests[0];
    EXPECT_FALSE(in.save);
    EXPECT_EQ(in.owner, getpid());
    EXPECT_EQ(in.title, "入力ﾌｧｲﾙの選択");
    EXPECT_EQ(in.filters, (std::vector<FileFilter>{{"全てのﾌｧｲﾙ(*.*)", "*.*"}}));
    EXPECT_EQ(in.folder, Native());
    EXPECT_EQ(in.name, "a.txt");
    EXPECT_TRUE(in.multiSelect && in.fileMustExist && in.hideReadOnly);
    EXPECT_FALSE(in.pathMustExist);
    EXPECT_EQ(window_.FieldText(FieldId::InFile),
              "\"" + Win("a.txt") + "\",\"" + Win("b.txt") + "\"");
    EXPECT_EQ(view_.FieldShown(FieldId::InFile).caret,
              CharCount(view_.FieldShown(FieldId::InFile).text));
    EXPECT_EQ(setups, 1);
    EXPECT_EQ(window_.TargetCount(), 2);

    // Cancelled: the field stays, nothing is set up.
    window_.comInFile_Click();
    EXPECT_EQ(window_.FieldText(FieldId::InFile),
              "\"" + Win("a.txt") + "\",\"" + Win("b.txt") + "\"");
    EXPECT_EQ(setups, 1);

    // The save dialog for the output field, whose first non-blank character
    // decides whether it is a list. Whatever filter another window left in
    // the shared object is offered again.
    w_.dialogs.Filter = "ﾃｷｽﾄﾌｧｲﾙ(*.txt)|*.txt|全てのﾌｧｲﾙ(*.*)|*.*";
    w_.dialogs.FilterIndex = 2;
    window_.FieldTextSet(FieldId::OutFile, "  \"" + Win("o1.txt") + "\",\"" + Win("o2.txt") + "\"");
    w_.dialog.Results = {{true, {Native("out.txt")}, 2}};
    setups = 0;
    window_.comOutFile_Click();
    const FileDialogRequest& out = w_.dialog.Requests.back();
    EXPECT_TRUE(out.save);
    EXPECT_EQ(out.title, "出力ﾌｧｲﾙの選択");
    EXPECT_EQ(out.name, "o1.txt");
    EXPECT_EQ(out.filters.size(), 2u);
    EXPECT_EQ(out.filterIndex, 2);
    EXPECT_TRUE(out.multiSelect && out.pathMustExist && out.hideReadOnly);
    EXPECT_FALSE(out.fileMustExist);
    EXPECT_EQ(window_.FieldText(FieldId::OutFile), Win("out.txt"));
    EXPECT_EQ(setups, 0);
}

TEST_F(MainControllerTest, EveryInputChangeSetsUpOnce) {
    const std::string dos = Put("dos.txt", kCrLf);
    Load(w_, {});
    int setups = 0;
    window_.SetupFollowUp = [&] { ++setups; };
    window_.FieldTextSet(FieldId::InFile, dos);
    EXPECT_EQ(setups, 1);
    // The same text again, written or typed, is no change: a tick the
    // user set after the set-up stands.
    window_.chkTextCnv_Click(true);
    window_.FieldTextSet(FieldId::InFile, dos);
    w_.Type(FieldId::InFile, Native("dos.txt"));
    EXPECT_EQ(setups, 1);
    EXPECT_TRUE(window_.CheckValue(CheckId::TextCnv));
    w_.Type(FieldId::InFile, Native("dos.tx"));
    EXPECT_EQ(setups, 2);
    window_.txtInFile_Change(Native("dos.txt"), 4);
    EXPECT_EQ(window_.FieldText(FieldId::InFile), dos);
    EXPECT_EQ(window_.FieldCaret(FieldId::InFile), 4);  // the caret stays where it was
    EXPECT_EQ(view_.FieldShown(FieldId::InFile).caret, 4);
    EXPECT_EQ(setups, 3);
    window_.FieldTextSet(FieldId::OutFile, dos);
    w_.Type(FieldId::OutFile, Native("copy.txt"));
    EXPECT_EQ(setups, 3);
    EXPECT_EQ(window_.FieldText(FieldId::OutFile), Win("copy.txt"));
    EXPECT_FALSE(window_.CheckValue(CheckId::TextCnv));

    // The settings window may change what the file needs: afterwards the
    // survey is made afresh and the set-up runs again.
    view_.OnSettingsWindow = [] { Setting.ConvMode |= ConvEof; };
    window_.comVirsion_Click();
    EXPECT_EQ(view_.SettingsShownCount, 1);
    EXPECT_EQ(setups, 4);
    EXPECT_TRUE(window_.CheckValue(CheckId::TextCnv));
    EXPECT_TRUE(view_.CheckShown(CheckId::TextCnv));

    // A tick by the user is kept for the run.
    window_.chkMBCut_Click(true);
    EXPECT_TRUE(window_.CheckValue(CheckId::MBCut));
}

// Settings that change the survey's verdict: after the settings window the
// file is surveyed afresh, not taken from the cache, and the information
// line and the ticks follow.
TEST_F(MainControllerTest, TheSettingsWindowsSurveyChangesReachTheWindow) {
    // 40 control bytes in about 1.8 kB: text within 3 per cent, binary
    // within 1; the first 500 bytes hold none of them.
    std::string bytes;
    for (int i = 0; i < 200; ++i) bytes += "Hello\r";
    for (int i = 0; i < 40; ++i) bytes += "a line of text\x01\r";
    const std::string path = Put("ctl.dat", bytes);
    Load(w_, {});
    struct Row {
        const char* what;
        std::function<void()> change;
        std::string info;
        bool text;
    };
    const Row rows[] = {
        {"as stored", [] {}, "Macﾃｷｽﾄ  ", true},
        {"BinRate 1", [] { Setting.BinRate = 1; }, "ﾊﾞｲﾅﾘｰ  ", false},
        {"BinRate 3", [] { Setting.BinRate = 3; }, "Macﾃｷｽﾄ  ", true},
        {"ChkSize 500", [] { Setting.ChkSize = 500; }, "Macﾃｷｽﾄ  ", true},
        {"ChkSize 500, BinRate 1", [] { Setting.BinRate = 1; }, "Macﾃｷｽﾄ  ", true},
    };
    Setting.BinRate = 3;
    Setting.ChkSize = 10000;
    window_.FieldTextSet(FieldId::InFile, path);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        view_.OnSettingsWindow = row.change;
        window_.comVirsion_Click();
        EXPECT_EQ(view_.InfoLine, row.info);
        EXPECT_EQ(window_.CheckValue(CheckId::TextCnv), row.text);
        EXPECT_EQ(view_.CheckShown(CheckId::TextCnv), row.text);
    }
}

TEST_F(MainControllerTest, NativePathsInFieldsMessagesAndTheReport) {
    Put("in/a.txt", kCr);
    Put("in/b.txt", kCr);
    Load(w_, {});
    w_.Type(FieldId::InFile, "\"" + Native("in/a.txt") + "\", \"" + Native("in/none.txt") + "\"");
    EXPECT_EQ(window_.FieldText(FieldId::InFile),
              "\"" + Win("in/a.txt") + "\", \"" + Win("in/none.txt") + "\"");
    EXPECT_EQ(view_.FieldShown(FieldId::OutFile).text,
              "\"" + Native("in/a.txt") + "\",\"" + Native("in/none.txt") + "\"");
    EXPECT_EQ(window_.comTavlo_Click(), RunInputFault);
    EXPECT_EQ(w_.MessageTexts(), std::vector<std::string>{"入力ﾌｧｲﾙ [" + Native("in/none.txt") +
                                                          "] が見つかりません"});

    // The report of a pattern names it and its files natively.
    w_.Type(FieldId::InFile, Native("in") + "/*.txt");
    window_.lblInfo_DblClick();
    ASSERT_EQ(view_.Reports.size(), 1u);
    const HeadlessMainView::Report& report = view_.Reports[0];
    EXPECT_TRUE(report.text.starts_with("--- [" + Native("in") + "/*.txt]の調査結果 ---\r\n"))
        << report.text;
    EXPECT_NE(report.text.find("○  －  " + Native("in/b.txt") + "\r\n"), std::string::npos);
    EXPECT_EQ(report.fileName, "調査結果");
    EXPECT_EQ(report.caption, "調査結果");

    // A list's heading names every entry natively, its quotes and blanks
    // as typed.
    const std::string list = "\"" + Native("in/a.txt") + "\", \"" + Native("in/b.txt") + "\"";
    w_.Type(FieldId::InFile, list);
    window_.cmdInfo_Click();
    ASSERT_EQ(view_.Reports.size(), 2u);
    EXPECT_TRUE(view_.Reports[1].text.starts_with("--- [" + list + "]の調査結果 ---\r\n"))
        << view_.Reports[1].text;
    EXPECT_EQ(view_.Reports[1].text.find(Win("in")), std::string::npos);

    // Nothing to report, and the report button disabled during a run.
    window_.FieldTextSet(FieldId::InFile, "");
    window_.cmdInfo_Click();
    EXPECT_EQ(view_.Reports.back().text, "調査結果はありません");
    window_.AllEnabled(false);
    window_.lblInfolbl_DblClick();
    EXPECT_EQ(view_.Reports.size(), 3u);
}

TEST_F(MainControllerTest, HelpAndExitButtons) {
    Load(w_, {});
    HelpFileSet(Win("program/Tavlo.HLP"));
    window_.cmdHelp_Click();
    ASSERT_EQ(view_.HelpCalls.size(), 1u);
    EXPECT_EQ(view_.HelpCalls[0].owner, getpid());
    EXPECT_EQ(view_.HelpCalls[0].file, Native("program/Tavlo.HLP"));
    EXPECT_EQ(view_.HelpCalls[0].context, 1);
    view_.HelpError = "開けません";
    window_.cmdHelp_Click();
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(view_.Boxes.Shown[0].icon, MsgIcon::None);

    // Exit while idle: the settings are saved and the window closes, once.
    Setting.LineSize = 72;
    window_.cmdExit_Click();
    EXPECT_TRUE(window_.Closed());
    EXPECT_EQ(Stored("LineSize"), "72");
    window_.CloseRequest();
    EXPECT_EQ(view_.CloseCount, 1);
    EXPECT_EQ(MessageCount(), 1u);
}

TEST_F(MainControllerTest, EveryControlStaysDisabledDuringASingleFileRun) {
    Put("m.bin", MacText("Memo"));
    Put("plain.txt", kCr);
    for (const char* name : {"m.bin", "plain.txt"}) {
        SCOPED_TRACE(name);
        test::HeadlessWindow w;
        Load(w, {});
        w.window.FieldTextSet(FieldId::InFile, Win(name));
        // The run sets the window up for its file again while it runs.
        std::vector<int> enabledDuringJob;
        w.view.OnDoEvents = [&] {
            if (!w.view.ProgressVisible) return;
            for (int i = 0; i < kMainControlCount; ++i)
                if (w.view.EnabledShown(static_cast<MainControl>(i))) enabledDuringJob.push_back(i);
        };
        EXPECT_EQ(w.window.comTavlo_Click(), RunDone);
        EXPECT_TRUE(enabledDuringJob.empty());
        EXPECT_TRUE(w.view.EnabledShown(MainControl::chkTextCnv));
        EXPECT_EQ(w.view.EnabledShown(MainControl::chkMBCut), std::string(name) == "m.bin");
    }
}

// Settings that cannot be stored are lost when the program ends: closing
// says so, and the window still goes.
TEST_F(MainControllerTest, ClosingTellsOfSettingsThatCannotBeStored) {
    Load(w_, {});
    const std::string file = QSettings(QSettings::IniFormat, QSettings::UserScope, "Tavlo", "Tavlo")
                                 .fileName()
                                 .toStdString();
    // A folder in the file's place refuses every write, whoever runs this.
    fs::remove(file);
    fs::create_directories(file);
    window_.cmdExit_Click();
    fs::remove_all(file);
    EXPECT_TRUE(window_.Closed());
    EXPECT_EQ(view_.CloseCount, 1);
    ASSERT_EQ(MessageCount(), 1u);
    EXPECT_EQ(view_.Boxes.Shown[0],
              (MsgBoxRequest{"設定ﾌｧｲﾙ [" + file + "] に設定を保存できませんでした", MsgButtons::Ok,
                             MsgIcon::Exclamation, MsgAnswer::Ok}));
}

TEST_F(MainControllerTest, AllEnabledReachesEveryControl) {
    window_.AllEnabled(false);
    for (int i = 0; i < kMainControlCount; ++i) {
        const auto c = static_cast<MainControl>(i);
        EXPECT_FALSE(view_.EnabledShown(c)) << i;
        EXPECT_FALSE(window_.Controls().Enabled(c)) << i;
    }
    window_.CheckEnabledSet(CheckId::MBCut, true);
    EXPECT_TRUE(view_.EnabledShown(MainControl::chkMBCut));
    EXPECT_FALSE(view_.EnabledShown(MainControl::chkTextCnv));
}

}  // namespace
}  // namespace tavlo

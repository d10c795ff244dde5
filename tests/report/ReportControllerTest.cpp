// The report window's handlers under a headless view: loading with the
// display limit, copying, and saving through the shared save dialog with
// every check of the chosen file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>

#include "platform/BinFile.h"
#include "platform/ComDlg.h"
#include "platform/Cp932.h"
#include "platform/FileSys.h"
#include "report/ReportController.h"
#include "report/ReportView.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

// Clicks the buttons of a ReportController whose view only records, whose save dialog is scripted
// and whose files are real ones in a fresh directory. A test queues dialog answers with Choose,
// loads the report through View or sets it in Save, then checks the message boxes, the clipboard
// and the bytes on disk. Paths are chosen in native form, while TextSelect returns them in Windows
// form and messages show them in native form again.
constexpr int64_t kHandle = 4242;
const std::string kReport =
    "--- [/home/a/memo.txt]の調査結果 ---\r\nサイズ  :2,500 Byte\r\n\r\n"
    "オリジナルのファイル名は[memo]です。";  // the last line has no line end

class FakeReportView : public ReportView {
public:
    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override { return Boxes.Answer(box); }
    void CaptionShow(const std::string& caption) override { Caption = caption; }
    void ReportTextShow(const std::string& text) override { Shown = text; }
    void ClipboardTextPut(const std::string& text) override { Clipboard.push_back(text); }
    int64_t WindowHandle() const override { return kHandle; }
    // Returns as soon as WhileShown has run, so View comes back without a user. Whatever must hold
    // while the window is open has to be checked inside WhileShown.
    void ModalShow() override {
        ++ModalCount;
        if (WhileShown) WhileShown();
    }
    void Close() override { ++CloseCount; }

    MsgBoxRecorder Boxes;
    // Starts as the window's own title, so a test can tell a caption left alone from one set to an
    // empty string.
    std::string Caption = "レポート表示";
    std::string Shown;
    std::vector<std::string> Clipboard;
    std::function<void()> WhileShown;
    int ModalCount = 0;
    int CloseCount = 0;
};

MsgBoxRequest Plain(const std::string& text) {
    return {text, MsgButtons::Ok, MsgIcon::None, MsgAnswer::Ok};
}

class ReportControllerTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = test::FreshDir("report"); }
    // The fault hook is global. Clearing it here also covers a test that an ASSERT ends early;
    // otherwise writes in later tests would fail too.
    void TearDown() override { BinFileWriteFaultSet(nullptr); }

    std::string Native(const std::string& name) const { return dir_ + "/" + name; }
    std::string Win(const std::string& name) const { return test::WinPath(Native(name)); }
    // The save dialog's answer: the native paths chosen under a filter.
    void Choose(std::vector<std::string> paths, int32_t filterIndex = 1) {
        // Each call queues one answer and each dialog uses one up. A dialog opened with none left
        // counts as cancelled.
        dialogs_.Results.push_back({true, std::move(paths), filterIndex});
    }
    // Loads the report as the main window hands it over, then saves it.
    void Save() {
        // The fields are set directly instead of through View, so no modal window opens and no
        // display-limit message mixes with the boxes a test counts.
        report_.ReportText = kReport;
        report_.ReportName = "調査結果";
        report_.cmdFileOut_Click();
    }
    std::string Cp932File(const std::string& text) const { return Cp932Encode(text); }

    std::string dir_;
    FakeReportView view_;
    FileDialogScript dialogs_;
    // Keep this order of members: the dialog is given the script, and the controller is given the
    // view and the dialog, so each must be declared after what it uses.
    clsComDlg dlg_{&dialogs_};
    ReportController report_{view_, dlg_};
};

TEST_F(ReportControllerTest, ViewLoadsTheReportAndShowsTheWindowModally) {
    // Runs from within View, which shows that caption and text are already in place when the
    // window opens. The ModalCount check below makes sure that this block ran at all.
    view_.WhileShown = [this] {
        EXPECT_EQ(view_.Caption, "調査結果");
        EXPECT_EQ(view_.Shown, kReport);
        report_.cmdOK_Click();
    };
    report_.View(kReport, "調査結果", "調査結果");
    EXPECT_EQ(view_.ModalCount, 1);
    EXPECT_EQ(view_.CloseCount, 1);
    EXPECT_EQ(report_.ReportText, kReport);
    EXPECT_EQ(report_.ReportName, "調査結果");
    EXPECT_TRUE(view_.Boxes.Shown.empty());

    // An empty title keeps the window's own.
    FakeReportView other;
    ReportController untitled(other, dlg_);
    untitled.View("x", "調査結果", "");
    EXPECT_EQ(other.Caption, "レポート表示");
}

TEST_F(ReportControllerTest, ALongReportIsCutForDisplayOnlyCopyAndSaveTakeItWhole) {
    // 32,767 bytes, then a double-byte character across the limit.
    const std::string longReport = std::string(32767, 'a') + "漢字の続き";
    report_.View(longReport, "調査結果", "調査結果");
    // The limit is 32,768 bytes and 漢 would take bytes 32,768 and 32,769, so the whole character
    // is dropped and one byte of room stays unused.
    EXPECT_EQ(view_.Shown, std::string(32767, 'a'));
    ASSERT_EQ(view_.Boxes.Shown.size(), 1u);
    EXPECT_EQ(view_.Boxes.Shown[0].icon, MsgIcon::Exclamation);
    // Searching backwards from position 0 can match only at the start, so this checks the
    // beginning of the message.
    EXPECT_EQ(view_.Boxes.Shown[0].text.rfind("表示内容が限界に達しました。\r\n", 0), 0u);

    report_.cmdCopy_Click();
    ASSERT_EQ(view_.Clipboard.size(), 1u);
    EXPECT_EQ(view_.Clipboard[0], longReport);

    Choose({Native("long")});
    report_.cmdFileOut_Click();
    // The chosen name had no suffix and the default filter index 1 added .txt. The file holds the
    // full report in Shift-JIS, including the part the window did not show.
    EXPECT_EQ(test::ReadFile(Native("long.txt")), Cp932File(longReport));
    EXPECT_EQ(view_.CloseCount, 0);
}

TEST_F(ReportControllerTest, CopyPutsExactlyTheReportOnTheClipboardEachTime) {
    report_.View(kReport, "調査結果", "調査結果");
    report_.cmdCopy_Click();
    report_.cmdCopy_Click();
    EXPECT_EQ(view_.Clipboard, (std::vector<std::string>{kReport, kReport}));
    EXPECT_EQ(view_.CloseCount, 0);
}

TEST_F(ReportControllerTest, TheSaveDialogIsTheTextFileDialogWithTheProposedName) {
    // The dialog object is shared, so its last filter carries over. The request below must still
    // ask for filter 1, or a name typed without a suffix would be saved without .txt.
    dlg_.FilterIndex = 2;  // left by another window's dialog
    Save();
    ASSERT_EQ(dialogs_.Requests.size(), 1u);
    const FileDialogRequest& r = dialogs_.Requests[0];
    EXPECT_TRUE(r.save);
    EXPECT_EQ(r.owner, kHandle);
    EXPECT_EQ(r.title, "出力ﾌｧｲﾙの選択");
    EXPECT_EQ(r.filters,
              (std::vector<FileFilter>{{"ﾃｷｽﾄﾌｧｲﾙ(*.txt)", "*.txt"}, {"全てのﾌｧｲﾙ(*.*)", "*.*"}}));
    EXPECT_EQ(r.filterIndex, 1);
    EXPECT_EQ(r.folder, "");  // the platform's default folder
    EXPECT_EQ(r.name, "調査結果");
    EXPECT_TRUE(r.multiSelect && r.pathMustExist && r.hideReadOnly);
    EXPECT_FALSE(r.fileMustExist || r.overwritePrompt);  // the window asks itself
    EXPECT_EQ(dlg_.Flags, 0x280A04);
    // Cancelled: nothing written, nothing asked.
    EXPECT_TRUE(view_.Boxes.Shown.empty());
    EXPECT_EQ(view_.CloseCount, 0);
}

TEST_F(ReportControllerTest, TheTextFileFilterAddsTxtUnlessTheNameHasIt) {
    // Under filter 1 a trailing dot is not doubled, an existing .TXT counts in any letter case,
    // and another suffix is kept with .txt added after it: memo.doc becomes memo.doc.txt. Under
    // filter 2 the name stays as typed.
    struct {
        std::string typed;
        int32_t filterIndex;
        std::string saved;
    } rows[] = {
        {"memo", 1, "memo.txt"},         {"memo.", 1, "memo.txt"}, {"memo.TXT", 1, "memo.TXT"},
        {"memo.doc", 1, "memo.doc.txt"}, {"memo", 2, "memo"},      {"memo.doc", 2, "memo.doc"},
        {"調査結果", 1, "調査結果.txt"},
    };
    for (const auto& r : rows) {
        Choose({Native(r.typed)}, r.filterIndex);
        EXPECT_EQ(report_.TextSelect(kHandle, "調査結果"), Win(r.saved)) << r.typed;
    }
    EXPECT_EQ(report_.TextSelect(kHandle, "調査結果"), "");  // cancelled
}

TEST_F(ReportControllerTest, OfSeveralFilesChosenTheFirstIsTaken) {
    // The dialog allows several files to be selected, so the controller has to cope with more than
    // one. The suffix rule still applies to the first: a becomes a.txt.
    Choose({Native("a"), Native("b.txt")});
    EXPECT_EQ(report_.TextSelect(kHandle, "調査結果"), Win("a.txt"));
}

TEST_F(ReportControllerTest, EachFileCheckTellsWhyAndKeepsTheWindowOpen) {
    mkdir(Native("folder.txt").c_str(), 0777);
    test::WriteFile(Native("locked.txt"), "locked");
    ASSERT_TRUE(AttrSet(Win("locked.txt"), kAttrReadOnly));
    // A leading dot is what makes a file hidden on this host.
    test::WriteFile(Native(".hidden.txt"), "hidden");
    struct {
        std::string chosen;
        MsgBoxRequest box;
    } rows[] = {
        {"missing/x.txt", Plain("パスが見つかりません。")},
        {"folder.txt", Plain("[" + Native("folder.txt") + "]はディレクトリです。")},
        {"locked.txt", Plain("[" + Native("locked.txt") + "]は読取専用ファイルです。")},
        {".hidden.txt", Plain("[" + Native(".hidden.txt") + "]は隠しファイルです。")},
    };
    for (const auto& r : rows) {
        view_.Boxes.Shown.clear();
        Choose({Native(r.chosen)});
        Save();
        // Exactly one box also means that no overwrite question is asked for the locked and hidden
        // files, although both exist: these checks end the save first.
        ASSERT_EQ(view_.Boxes.Shown.size(), 1u) << r.chosen;
        EXPECT_EQ(view_.Boxes.Shown[0], r.box);
    }
    EXPECT_EQ(test::ReadFile(Native("locked.txt")), "locked");
    EXPECT_EQ(test::ReadFile(Native(".hidden.txt")), "hidden");
    EXPECT_EQ(view_.CloseCount, 0);
}

TEST_F(ReportControllerTest, ANewFileIsWrittenWithoutAQuestion) {
    Choose({Native("new")});
    Save();
    EXPECT_TRUE(view_.Boxes.Shown.empty());
    EXPECT_EQ(test::ReadFile(Native("new.txt")), Cp932File(kReport));
}

TEST_F(ReportControllerTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees) {
    test::WriteFile(Native("memo.txt"), "old");
    const MsgBoxRequest question{"[" + Native("memo.txt") + "]は既に存在します。上書きしますか？",
                                 MsgButtons::YesNo, MsgIcon::None, MsgAnswer::No};
    // Answers are used in order: the first save is refused and leaves the old text, the second is
    // agreed to and replaces it.
    view_.Boxes.Answers = {MsgAnswer::No, MsgAnswer::Yes};
    Choose({Native("memo")});
    Save();
    EXPECT_EQ(test::ReadFile(Native("memo.txt")), "old");
    Choose({Native("memo")});
    Save();
    EXPECT_EQ(test::ReadFile(Native("memo.txt")), Cp932File(kReport));
    EXPECT_EQ(view_.Boxes.Shown, (std::vector<MsgBoxRequest>{question, question}));
    EXPECT_EQ(view_.CloseCount, 0);
}

TEST_F(ReportControllerTest, AFailedWriteIsToldAndTheOldFileKept) {
    test::WriteFile(Native("memo.txt"), "old");
    view_.Boxes.DefaultAnswer = MsgAnswer::Yes;
    // The hook lets the first bytes through and reports a full disk once more than 10 are written,
    // so the failure comes in the middle of the report and not at opening.
    BinFileWriteFaultSet(
        [](const std::string&, int64_t written) { return written > 10 ? ENOSPC : 0; });
    Choose({Native("memo.txt")});
    Save();
    ASSERT_EQ(view_.Boxes.Shown.size(), 2u);  // the overwrite question, then the failure
    EXPECT_EQ(view_.Boxes.Shown[1],
              (MsgBoxRequest{Native("memo.txt") + " の書き込みに失敗しました。", MsgButtons::Ok,
                             MsgIcon::Exclamation, MsgAnswer::Ok}));
    // The old text survives a write that had already begun, so the existing file must not be
    // touched before the new content is complete.
    EXPECT_EQ(test::ReadFile(Native("memo.txt")), "old");
    EXPECT_EQ(view_.CloseCount, 0);

    // A folder part that names a file passes the check; the write fails.
    BinFileWriteFaultSet(nullptr);
    test::WriteFile(Native("plain"), "plain");
    view_.Boxes.Shown.clear();
    Choose({Native("plain/x.txt")});
    Save();
    // The target itself does not exist, so there is no overwrite question and the write failure is
    // the only box.
    ASSERT_EQ(view_.Boxes.Shown.size(), 1u);
    EXPECT_EQ(view_.Boxes.Shown[0],
              (MsgBoxRequest{Native("plain/x.txt") + " の書き込みに失敗しました。", MsgButtons::Ok,
                             MsgIcon::Exclamation, MsgAnswer::Ok}));
    EXPECT_EQ(test::ReadFile(Native("plain")), "plain");
}

}  // namespace
}  // namespace tavlo

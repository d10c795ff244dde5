// The gaiji settings window's logic over the headless view: opening, the
// option and the controls it enables, typing, drops and the file dialog into
// the path field, and what "戻る" and "キャンセル" do to the settings and the
// gaiji table in force, with real definition files.
#include <gtest/gtest.h>

#include "gaiji/GaiSetForm.h"
#include "gaiji/GaijiTable.h"
#include "gaiji/HeadlessGaiSetView.h"
#include "platform/ComDlg.h"
#include "platform/Utf8.h"
#include "settings/Setting.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

using C = GaiSetControl;

// The replacement in force for a Shift-JIS code, "" when it is not listed.
std::string Lookup(int code) {
    const int16_t i = GaijiTableSearch(uint8_t(code >> 8), uint8_t(code & 0xFF));
    return i == 0 ? "" : GaijiCodeTable[size_t(i)].Replacement;
}

class GaiSetFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Setting;
        dir_ = test::FreshDir("gaiset");
        table_ = dir_ + "/GaiTbl.txt";
        test::WriteFile(table_, "Code=SJIS\r\nF040,A\r\n");
        other_ = dir_ + "/別の表.txt";
        test::WriteFile(other_, "Code=SJIS\r\nF040,B\r\n");
        Setting.GaijiTable = test::WinPath(table_);
        Setting.ConvMode = 0x000C;
        GaijiTableReset();
        view_.Owner = {2000, 1000, 7000, 5000};
    }
    void TearDown() override {
        Setting = saved_;
        GaijiTableReset();
    }
    void Load() { form_.Form_Load(); }
    // Carets count characters.
    static int Length(const std::string& s) { return int(Utf8ToU32(s).size()); }

    SettingRecord saved_;
    std::string dir_, table_, other_;
    HeadlessGaiSetView view_;
    FileDialogScript script_;
    clsComDlg dialogs_{&script_};
    GaiSetForm form_{view_, dialogs_};
};

TEST_F(GaiSetFormTest, OpensWithTheStoredPathAndTheOptionsState) {
    Load();
    EXPECT_EQ(view_.Frame, (TwipRect{2312, 1312, 6000, 2400}));
    EXPECT_FALSE(view_.Ticked);
    EXPECT_FALSE(view_.EnabledShown(C::txtGaijiTable));
    EXPECT_FALSE(view_.EnabledShown(C::cmdGaijiTable));
    EXPECT_EQ(view_.Path, table_);  // native, though disabled
    ASSERT_FALSE(view_.Carets.empty());
    EXPECT_EQ(view_.Carets.back(), Length(table_));

    form_.chkGaijiConv_Click(true);
    EXPECT_TRUE(view_.EnabledShown(C::txtGaijiTable));
    EXPECT_TRUE(view_.EnabledShown(C::cmdGaijiTable));
    form_.chkGaijiConv_Click(false);
    EXPECT_FALSE(view_.EnabledShown(C::cmdGaijiTable));

    Setting.ConvMode = 0x001C;
    HeadlessGaiSetView ticked;
    GaiSetForm again(ticked, dialogs_);
    again.Form_Load();
    EXPECT_TRUE(ticked.Ticked);
    EXPECT_TRUE(ticked.EnabledShown(C::txtGaijiTable));
}

TEST_F(GaiSetFormTest, TypingScrollsToTheEndAndKeepsTheCaret) {
    Setting.ConvMode = 0x001C;
    Load();
    view_.Carets.clear();
    const std::string typed = dir_ + "/外字.txt";
    form_.txtGaijiTable_Change(typed, 3);
    EXPECT_EQ(view_.Carets, (std::vector<int>{0, Length(typed), 3}));
    EXPECT_EQ(form_.State().Path, test::WinPath(typed));
}

TEST_F(GaiSetFormTest, ADropTakesTheFirstFileOnlyWhileTheFieldIsEnabled) {
    Load();
    form_.txtGaijiTable_OLEDragDrop({other_});  // disabled: nothing
    EXPECT_EQ(view_.Path, table_);
    form_.chkGaijiConv_Click(true);
    form_.txtGaijiTable_OLEDragDrop({});
    EXPECT_EQ(view_.Path, table_);
    form_.txtGaijiTable_OLEDragDrop({other_, table_});
    EXPECT_EQ(view_.Path, other_);
    EXPECT_EQ(view_.Carets.back(), Length(other_));
    form_.cmdExit_Click();
    EXPECT_EQ(Setting.GaijiTable, test::WinPath(other_));
    EXPECT_EQ(Lookup(0xF040), "B");
}

TEST_F(GaiSetFormTest, TheDialogStartsFromThePathAndKeepsTheProgramsFilter) {
    dialogs_.Filter = "全てのﾌｧｲﾙ(*.*)|*.*|ﾃｷｽﾄ(*.txt)|*.txt";
    dialogs_.FilterIndex = 2;
    Setting.ConvMode = 0x001C;
    Load();
    // A quoted path is offered without its quotes; a cancelled dialog
    // leaves the field as it was.
    form_.txtGaijiTable_Change("\"" + table_ + "\" rest", 0);
    form_.cmdGaijiTable_Click();
    ASSERT_EQ(script_.Requests.size(), 1u);
    const FileDialogRequest& r = script_.Requests[0];
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.owner, 4242);
    EXPECT_EQ(r.title, "定義ﾌｧｲﾙの選択");
    EXPECT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filterIndex, 2);
    EXPECT_EQ(r.folder, dir_);
    EXPECT_EQ(r.name, "GaiTbl.txt");
    EXPECT_TRUE(r.multiSelect && r.fileMustExist && r.hideReadOnly);
    EXPECT_EQ(dialogs_.Flags, 2626052);
    EXPECT_EQ(form_.State().PathShown, "\"" + table_ + "\" rest");
    EXPECT_EQ(view_.Path, table_);  // nothing shown anew

    // A choice replaces the whole text; of several files the first one.
    script_.Results.push_back({true, {other_}, 1});
    form_.cmdGaijiTable_Click();
    EXPECT_EQ(view_.Path, other_);
    EXPECT_EQ(view_.Carets.back(), Length(other_));
    EXPECT_EQ(dialogs_.FilterIndex, 1);
    script_.Results.push_back({true, {table_, other_}, 1});
    form_.cmdGaijiTable_Click();
    EXPECT_EQ(view_.Path, table_);
    EXPECT_EQ(form_.State().Path, test::WinPath(table_));
}

TEST_F(GaiSetFormTest, ExitStoresBothSettingsAndAlwaysReloads) {
    Setting.ConvMode = 0x001D;
    Load();
    form_.chkGaijiConv_Click(false);
    form_.cmdExit_Click();
    EXPECT_EQ(view_.Closes, std::vector<bool>{true});
    EXPECT_EQ(Setting.ConvMode, 0x000D);  // only ConvGaijiTable cleared
    EXPECT_EQ(Setting.GaijiTable, test::WinPath(table_));
    EXPECT_EQ(Lookup(0xF040), "A");  // reloaded although the option is off

    // Ticked, with a path that names no file: the table keeps its default
    // entry alone, and nothing is said.
    HeadlessGaiSetView view;
    GaiSetForm form(view, dialogs_);
    form.Form_Load();
    form.chkGaijiConv_Click(true);
    form.txtGaijiTable_Change(dir_ + "/none.txt", 0);
    form.cmdExit_Click();
    EXPECT_EQ(Setting.ConvMode, 0x001D);
    EXPECT_EQ(Setting.GaijiTable, test::WinPath(dir_ + "/none.txt"));
    EXPECT_EQ(GaijiCodeTable.size(), 1u);
    EXPECT_EQ(GaijiCodeTable[0].Replacement, GaijiDefaultReplacement);
}

TEST_F(GaiSetFormTest, AnUntouchedPathIsKeptAsStored) {
    // A path no host folder holds is shown and stored exactly as it is.
    Setting.GaijiTable = "Q:\\Tavlo\\GaiTbl.txt";
    Load();
    EXPECT_EQ(view_.Path, "Q:\\Tavlo\\GaiTbl.txt");
    form_.cmdExit_Click();
    EXPECT_EQ(Setting.GaijiTable, "Q:\\Tavlo\\GaiTbl.txt");
}

TEST_F(GaiSetFormTest, CancelChangesNothing) {
    Load();
    form_.chkGaijiConv_Click(true);
    form_.txtGaijiTable_Change(other_, 0);
    form_.cmdCancel_Click();
    EXPECT_EQ(view_.Closes, std::vector<bool>{false});
    EXPECT_EQ(Setting.ConvMode, 0x000C);
    EXPECT_EQ(Setting.GaijiTable, test::WinPath(table_));
    EXPECT_EQ(Lookup(0xF040), "");  // not loaded
    form_.cmdExit_Click();          // a closed window does nothing more
    EXPECT_EQ(Setting.ConvMode, 0x000C);
}

}  // namespace
}  // namespace tavlo

// The operation-settings window's handlers under a fake view: what opening
// shows for a record, what "戻る" writes (each bit alone), refusals, and
// that "キャンセル" keeps what a window opened from here has accepted.
#include <gtest/gtest.h>

#include "settings/Setting.h"
#include "settings/Setup2Controller.h"
#include "settings/SetupController.h"
#include "tests/settings/FakeViews.h"

namespace tavlo {
namespace {

// Runs a SetupController against a FakeSetupView and checks the bits it reads from and writes to
// the shared record Setting. Form_Load turns the record's words into controls, the click and
// change handlers alter those controls, and cmdExit_Click merges them back, touching only the bits
// this window owns. That merge matters because cmdDSetup_Click can open the detail window, whose
// own acceptance writes to the same record while this window is still open. The fake lists the
// windows opened in Opened and the closings in Closes, with true for accepted and false for
// cancelled.
class SetupControllerTest : public test::SettingFixture {
protected:
    test::FakeSetupView view;
    SetupController form{view};
};

struct LoadCase {
    const char* what;
    // Put into Setting before loading. The words are bit masks; lineSize is a plain number that
    // may be negative.
    int16_t execMode, fileMode, convMode, lineSize;
    SetupControls shown;
};

// Field order of SetupControls: auto, backup, option, options enabled, source
// delete, Mac name, 拡張子 enabled, JIS/EUC, gaiji, 変換 enabled, line size.
const LoadCase kLoads[] = {
    {"nothing set",
     0,
     0,
     0,
     0,
     {false, false, 0, false, false, false, false, false, false, false, "0"}},
    {"first-run record",
     0,
     0x0075,
     0x000C,
     0,
     {false, true, 0, true, false, true, true, true, true, true, "0"}},
    {"trash only",
     0,
     FileBackupTrash,
     0,
     72,
     {false, true, 1, true, false, false, false, false, false, false, "72"}},
    {"both backup bits: .bak chosen",
     0,
     FileBackupBak | FileBackupTrash,
     0,
     0,
     {false, true, 0, true, false, false, false, false, false, false, "0"}},
    {"auto run alone ticks the box",
     ExecAutoRun,
     FileMotoDelete,
     ConvGaijiChar,
     -5,
     {true, false, 0, false, true, false, false, false, true, true, "-5"}},
    {"auto exit alone does not",
     ExecAutoExit,
     FileMacName,
     ConvJisEuc,
     32767,
     {false, false, 0, false, false, true, true, true, false, false, "32767"}},
};

// The backup option is 1 only when the trash bit stands alone, and the auto box follows
// ExecAutoRun without regard to ExecAutoExit. A negative line size is shown as stored, here "-5";
// it becomes 0 only on acceptance.
TEST_F(SetupControllerTest, OpeningShowsTheRecordWithWhatItsBoxesEnable) {
    for (const LoadCase& c : kLoads) {
        SCOPED_TRACE(c.what);
        Setting.ExecMode = c.execMode;
        Setting.FileMode = c.fileMode;
        Setting.ConvMode = c.convMode;
        Setting.LineSize = c.lineSize;
        test::FakeSetupView v;
        SetupController f(v);
        f.Form_Load();
        EXPECT_EQ(v.Shown, c.shown);
        // The controller's own state and the copy handed to the view must agree, or a later click
        // would start from something the user does not see.
        EXPECT_EQ(f.Controls(), c.shown);
        EXPECT_TRUE(v.Closes.empty());
    }
}

// The window goes 312 twips right of and below its opener's corner, then is held on the 15360 by
// 11520 screen. An opener at 1000, 2000 gives 1312, 2312; one at 14000 would give 14312, past
// 15360 - 6000, so left becomes 9360; one at -3000 gives -2688, which becomes 0.
TEST_F(SetupControllerTest, OpensBesideItsOpenerAndStaysOnTheScreen) {
    struct Case {
        TwipRect owner;
        int32_t left, top;
    } cases[] = {
        {{1000, 2000, 7200, 4320}, 1312, 2312},
        {{14000, 10000, 7200, 4320}, 15360 - 6000, 11520 - 4000},  // the lower right corner
        {{-3000, -2000, 7200, 4320}, 0, 0},
    };
    for (const Case& c : cases) {
        test::FakeSetupView v;
        v.Owner = c.owner;
        SetupController f(v);
        f.Form_Load();
        EXPECT_EQ(v.Frame.left, c.left);
        EXPECT_EQ(v.Frame.top, c.top);
    }
}

TEST_F(SetupControllerTest, BoxesEnableTheirControlsAtOnceAndTheBackupChoiceIsKept) {
    Setting.FileMode = 0;
    Setting.ConvMode = 0;
    form.Form_Load();
    form.chkBackupMode_Click(true);
    EXPECT_TRUE(view.Shown.optBackupModeEnabled);
    form.optBackupMode_Click(1);
    // Unticking greys the options without resetting them, so ticking again brings back the earlier
    // choice.
    form.chkBackupMode_Click(false);
    EXPECT_FALSE(view.Shown.optBackupModeEnabled);
    EXPECT_EQ(view.Shown.optBackupMode, 1);
    form.optBackupMode_Click(0);  // greyed: cannot be chosen
    form.chkBackupMode_Click(true);
    EXPECT_EQ(view.Shown.optBackupMode, 1);

    // The file name box governs the extension button and the gaiji box the gaiji setup button,
    // each in both directions.
    form.chkFileName_Click(true);
    EXPECT_TRUE(view.Shown.cmdSuffixEnabled);
    form.chkGaijiConv_Click(true);
    EXPECT_TRUE(view.Shown.cmdGaijiSetupEnabled);
    form.chkFileName_Click(false);
    form.chkGaijiConv_Click(false);
    EXPECT_FALSE(view.Shown.cmdSuffixEnabled);
    EXPECT_FALSE(view.Shown.cmdGaijiSetupEnabled);
}

struct AcceptCase {
    const char* what;
    // Stands for the user's actions between Form_Load and cmdExit_Click; an empty body means
    // accepting at once.
    std::function<void(SetupController&)> act;
    // What the record must hold after acceptance, with the foreign bits included.
    int16_t execMode, fileMode, convMode, lineSize;
};

// Every word starts with bits that no control of this window owns (and the
// meaningless ones), which must survive.
constexpr int16_t kExecOthers = 0x0104;
// FileSelDir and FileSubDir are edited in the detail window, so losing them here would undo its
// settings.
constexpr int16_t kFileOthers = FileSelDir | FileSubDir | FileAutoSfx | 0x0002 | 0x0200;
constexpr int16_t kConvOthers = ConvEof | ConvFNChar | ConvGaijiTable | 0x0040;

// Each row starts with the .bak bit set and line size 0. Choosing trash swaps one backup bit for
// the other, so the two are not left set together. Automatic processing turns 0x0104 into 0x0107,
// adding run and exit in one step.
const AcceptCase kAccepts[] = {
    {"unchanged", [](SetupController&) {}, kExecOthers, kFileOthers | FileBackupBak, kConvOthers,
     0},
    {"auto processing sets run and exit together",
     [](SetupController& f) { f.chkAutoMode_Click(true); }, kExecOthers | 0x0003,
     kFileOthers | FileBackupBak, kConvOthers, 0},
    {"trash chosen", [](SetupController& f) { f.optBackupMode_Click(1); }, kExecOthers,
     kFileOthers | FileBackupTrash, kConvOthers, 0},
    {"no backup clears both bits: the output is replaced",
     [](SetupController& f) { f.chkBackupMode_Click(false); }, kExecOthers, kFileOthers,
     kConvOthers, 0},
    {"every box of the file and conversion words",
     [](SetupController& f) {
         // In this order the boxes stand for FileMotoDelete, FileMacName, ConvJisEuc and
         // ConvGaijiChar.
         f.chkMotoDelete_Click(true);
         f.chkFileName_Click(true);
         f.chkSjisConv_Click(true);
         f.chkGaijiConv_Click(true);
     },
     kExecOthers, kFileOthers | FileBackupBak | FileMotoDelete | FileMacName,
     kConvOthers | ConvJisEuc | ConvGaijiChar, 0},
    {"line width", [](SetupController& f) { f.txtLineSize_Change("80"); }, kExecOthers,
     kFileOthers | FileBackupBak, kConvOthers, 80},
    {"a negative line width is no folding", [](SetupController& f) { f.txtLineSize_Change("-5"); },
     kExecOthers, kFileOthers | FileBackupBak, kConvOthers, 0},
    {"full-width digits and blanks as an input method gives them",
     [](SetupController& f) { f.txtLineSize_Change("　７２ "); }, kExecOthers,
     kFileOthers | FileBackupBak, kConvOthers, 72},
};

TEST_F(SetupControllerTest, AcceptWritesEachBitAloneAndKeepsTheOthers) {
    for (const AcceptCase& c : kAccepts) {
        SCOPED_TRACE(c.what);
        Setting.ExecMode = kExecOthers;
        Setting.FileMode = kFileOthers | FileBackupBak;
        Setting.ConvMode = kConvOthers;
        Setting.LineSize = 0;
        test::FakeSetupView v;
        SetupController f(v);
        f.Form_Load();
        // Has to follow Form_Load, which sets the controls from the record and would overwrite
        // earlier clicks.
        c.act(f);
        EXPECT_TRUE(f.cmdExit_Click());
        EXPECT_EQ(Setting.ExecMode, c.execMode);
        EXPECT_EQ(Setting.FileMode, c.fileMode);
        EXPECT_EQ(Setting.ConvMode, c.convMode);
        EXPECT_EQ(Setting.LineSize, c.lineSize);
        EXPECT_EQ(v.Closes, std::vector<bool>{true});
        EXPECT_TRUE(v.Boxes.Shown.empty());
    }
}

// The box is the key's value, both ways; a box left alone leaves 0 as it was.
TEST_F(SetupControllerTest, TheResourceForkBoxIsRsrcKeep) {
    for (const int16_t stored : {int16_t{0}, int16_t{1}}) {
        for (const int tick : {-1, 0, 1}) {  // -1: not clicked
            SCOPED_TRACE(std::to_string(stored) + " " + std::to_string(tick));
            Setting.RsrcKeep = stored;
            test::FakeSetupView v;
            SetupController f(v);
            f.Form_Load();
            EXPECT_EQ(v.Shown.chkRsrcKeep, stored == 1);
            // The argument is the new state, not a toggle: ticking a box that already shows 1
            // leaves 1.
            if (tick >= 0) f.chkRsrcKeep_Click(tick == 1);
            ASSERT_TRUE(f.cmdExit_Click());
            EXPECT_EQ(Setting.RsrcKeep, tick < 0 ? stored : tick);
        }
    }
}

// With both backup bits stored the window shows .bak, and accepting writes that choice back, so
// the trash bit goes without a click on the backup controls. Unticking auto clears run and exit
// together, taking the word from both bits to 0.
TEST_F(SetupControllerTest, BothBackupBitsKeepOnlyBakAndUntickingAutoClearsBothExecBits) {
    Setting.ExecMode = ExecAutoRun | ExecAutoExit;
    Setting.FileMode = FileBackupBak | FileBackupTrash;
    form.Form_Load();
    form.chkAutoMode_Click(false);
    ASSERT_TRUE(form.cmdExit_Click());
    EXPECT_EQ(Setting.FileMode, FileBackupBak);
    EXPECT_EQ(Setting.ExecMode, 0);
}

// Blank text is refused, not read as 0, and only one sign may stand before the digits. 99999 is a
// whole number but too large for the 16-bit field.
TEST_F(SetupControllerTest, ALineWidthThatIsNoWholeNumberIsRefusedAndTheWindowStaysUsable) {
    for (const char* text : {"", " ", "abc", "1.5", "7a", "--5", "+-5", "99999", "0x10"}) {
        SCOPED_TRACE(text);
        Setting = SettingRecord{};
        Setting.LineSize = 40;
        test::FakeSetupView v;
        SetupController f(v);
        f.Form_Load();
        // A pending change in another word, so that a refusal that wrote some fields before
        // checking the line size would be noticed.
        f.chkAutoMode_Click(true);
        f.txtLineSize_Change(text);
        EXPECT_FALSE(f.cmdExit_Click());
        ASSERT_EQ(v.Boxes.Shown.size(), 1u);
        EXPECT_EQ(v.Boxes.Shown[0],
                  (MsgBoxRequest{"1行の最大桁数が正しくありません。0 から 9999 "
                                 "までの数値を設定して下さい。",
                                 MsgButtons::Ok, MsgIcon::Exclamation, MsgAnswer::Ok}));
        EXPECT_EQ(v.LineSizeFocusCount, 1);
        EXPECT_TRUE(v.Closes.empty());
        EXPECT_EQ(Setting.ExecMode, 0);  // nothing written
        EXPECT_EQ(Setting.LineSize, 40);
        // Corrected, it is accepted.
        f.txtLineSize_Change("+8");
        EXPECT_TRUE(f.cmdExit_Click());
        EXPECT_EQ(Setting.LineSize, 8);
        // The tick made before the refusal is still in the controls and is written now, so the
        // user need not repeat it.
        EXPECT_EQ(Setting.ExecMode, 0x0003);
    }
}

// After closing, cmdExit_Click still returns true, so that result means the window is closed and
// not that anything was saved. The unchanged record and the single entry in Closes show that the
// second call did nothing.
TEST_F(SetupControllerTest, CancelAndTheCloseBoxChangeNothing) {
    for (bool closeBox : {false, true}) {
        Setting = SettingRecord{};
        // Accepting would reduce the two backup bits to one, so even a write without edits would
        // show.
        Setting.FileMode = FileBackupBak | FileBackupTrash | FileMacName;
        const SettingRecord before = Setting;
        test::FakeSetupView v;
        SetupController f(v);
        f.Form_Load();
        f.chkAutoMode_Click(true);
        f.chkBackupMode_Click(false);
        f.chkFileName_Click(false);
        f.chkSjisConv_Click(false);
        f.txtLineSize_Change("12");
        closeBox ? f.CloseRequest() : f.cmdCancel_Click();
        EXPECT_EQ(v.Closes, std::vector<bool>{false});
        EXPECT_EQ(Setting.FileMode, before.FileMode);
        EXPECT_EQ(Setting.ExecMode, before.ExecMode);
        EXPECT_EQ(Setting.ConvMode, before.ConvMode);
        EXPECT_EQ(Setting.LineSize, before.LineSize);
        // Closed is closed: nothing after it writes or opens anything.
        EXPECT_TRUE(f.cmdExit_Click());
        f.cmdDSetup_Click();
        EXPECT_EQ(Setting.ExecMode, before.ExecMode);
        EXPECT_TRUE(v.Opened.empty());
        EXPECT_EQ(v.Closes.size(), 1u);
    }
}

// The detail window writes to Setting when it is accepted, so cancelling the outer window has
// nothing to take back. Accepting the outer one must change the word as it stands then, not a copy
// from Form_Load: FileBackupBak gains FileSelDir inside, then loses the .bak bit, leaving
// FileSelDir. Writing back a loaded copy would lose the folder bit.
TEST_F(SetupControllerTest, DetailSettingsAcceptedInsideSurviveCancelHere) {
    Setting.ChkSize = 10000;
    Setting.FileMode = FileBackupBak;
    form.Form_Load();
    // Plays the user's visit to the detail window and runs when cmdDSetup_Click opens it.
    // ASSERT_TRUE needs a function returning void, and a failure leaves only this lambda, not the
    // test.
    view.Setup2 = [] {
        test::FakeSetup2View v;
        Setup2Controller detail(v);
        detail.Form_Load();
        detail.txtChkSize_Change("500");
        detail.chkSelDir_Click(true);
        ASSERT_TRUE(detail.cmdExit_Click());
    };
    // Left pending on purpose: the later cancel must drop this change while keeping the detail
    // window's.
    form.chkBackupMode_Click(false);
    form.cmdDSetup_Click();
    form.cmdCancel_Click();
    EXPECT_EQ(Setting.ChkSize, 500);
    EXPECT_EQ(Setting.FileMode, FileBackupBak | FileSelDir);

    // Accepting here afterwards keeps the detail window's bits as well.
    Setting.FileMode = FileBackupBak;
    test::FakeSetupView v;
    v.Setup2 = view.Setup2;
    SetupController f(v);
    f.Form_Load();
    f.cmdDSetup_Click();
    f.chkBackupMode_Click(false);
    ASSERT_TRUE(f.cmdExit_Click());
    EXPECT_EQ(Setting.FileMode, FileSelDir);
}

TEST_F(SetupControllerTest, ButtonsOpenTheirWindowsTheExtensionAndGaijiOnesOnlyWhileEnabled) {
    Setting.FileMode = 0;
    Setting.ConvMode = 0;
    form.Form_Load();
    // Both buttons are greyed here, and the handlers themselves must refuse, since the test
    // bypasses the real controls.
    form.cmdSuffix_Click();
    form.cmdGaijiSetup_Click();
    EXPECT_TRUE(view.Opened.empty());
    form.chkFileName_Click(true);
    form.chkGaijiConv_Click(true);
    form.cmdDSetup_Click();
    form.comVirsion_Click();
    form.cmdSuffix_Click();
    form.cmdGaijiSetup_Click();
    // The list is in order of opening. The first two windows need no box ticked; the last two
    // opened only because their boxes were ticked beforehand.
    EXPECT_EQ(view.Opened, (std::vector<std::string>{"Setup2", "Version", "SfxSet", "GaiSet"}));
    EXPECT_TRUE(view.Closes.empty());  // this window stays open
}

}  // namespace
}  // namespace tavlo

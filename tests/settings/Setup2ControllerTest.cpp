// The detail-settings window's handlers under a fake view: what opening
// shows, the sub-folder and replacement-text chains, the checks of "戻る" in
// their order with their messages, the clamps, and that refusing or
// cancelling writes nothing.
#include <gtest/gtest.h>

#include "settings/Setting.h"
#include "settings/Setup2Controller.h"
#include "tests/settings/FakeViews.h"

namespace tavlo {
namespace {

// Drives a Setup2Controller through its handlers and compares what reaches a FakeSetup2View and
// the shared record Setting. A test fills Setting first, because Form_Load takes the controls from
// it. Clicks and typed text then alter only the controls; cmdExit_Click checks them and writes
// them back, while cmdCancel_Click and CloseRequest drop them. The fake keeps the controls in
// Shown, message boxes in Boxes, focus moves in Focused and closings in Closes, where true means
// accepted. Tests that loop over cases build a new view and controller each time, so these records
// start empty.
class Setup2ControllerTest : public test::SettingFixture {
protected:
    test::FakeSetup2View view;
    // Bound to view, so view must be declared first: members are built in declaration order and
    // destroyed in reverse.
    Setup2Controller form{view};
};

TEST_F(Setup2ControllerTest, OpeningShowsTheRecord) {
    struct Case {
        const char* what;
        int32_t chkSize;
        int16_t binRate, fileMode, convMode;
        const char* fncChar;
        Setup2Controls shown;
    } cases[] = {
        // chkSize, binRate, EOF, folders, sub-folders, sub enabled, option,
        // text, text enabled, its background
        {"first-run record",
         10000,
         3,
         0x0075,
         0x000C,
         "_",
         {"10000", "3", false, true, true, true, 0, "_", false, FieldBack::ButtonFace}},
        {"replacement text chosen",
         0,
         100,
         0,
         ConvEof | ConvFNChar,
         "[x]",
         {"0", "100", true, false, false, false, 1, "[x]", true, FieldBack::Window}},
        {"sub-folders without folders stay unticked",
         -7,
         -3,
         FileSubDir,
         ConvFNChar,
         "",
         {"-7", "-3", false, false, false, false, 1, "", true, FieldBack::Window}},
        {"folders without sub-folders",
         50,
         250,
         FileSelDir,
         0,
         "ー",
         {"50", "250", false, true, false, true, 0, "ー", false, FieldBack::ButtonFace}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Setting.ChkSize = c.chkSize;
        Setting.BinRate = c.binRate;
        Setting.FileMode = c.fileMode;
        Setting.ConvMode = c.convMode;
        Setting.FNCChar = c.fncChar;
        test::FakeSetup2View v;
        // The opener lies so far right and down that a 6000 by 4000 window beside it would leave
        // the 15360 by 11520 screen. Left 14000 is already past 9360 and top 10000 past 7520, so
        // both are pulled back to those limits.
        v.Owner = {14000, 10000, 6000, 4000};
        Setup2Controller f(v);
        f.Form_Load();
        EXPECT_EQ(v.Shown, c.shown);
        EXPECT_EQ(v.StartShowCount, 1);
        EXPECT_EQ(v.Frame.left, 15360 - 6000);  // beside its opener, on the screen
        EXPECT_EQ(v.Frame.top, 11520 - 4000);
    }
}

// The sub-folder tick is dropped, not just hidden: ticking folders again enables the box but
// leaves it empty until it is clicked itself. The test calls the handler directly, so the
// controller has to ignore a click on the greyed box on its own.
TEST_F(Setup2ControllerTest, UntickingFoldersUnticksAndGreysSubFolders) {
    Setting.FileMode = FileSelDir | FileSubDir;
    form.Form_Load();
    form.chkSelDir_Click(false);
    EXPECT_FALSE(view.Shown.chkSubDir);
    EXPECT_FALSE(view.Shown.chkSubDirEnabled);
    form.chkSubDir_Click(true);  // greyed
    EXPECT_FALSE(view.Shown.chkSubDir);
    form.chkSelDir_Click(true);
    EXPECT_FALSE(view.Shown.chkSubDir);
    EXPECT_TRUE(view.Shown.chkSubDirEnabled);
    form.chkSubDir_Click(true);
    EXPECT_TRUE(view.Shown.chkSubDir);
}

// Option 0 is full width and option 1 the replacement text, which is the ConvFNChar bit. The text
// is saved whichever is chosen, so a later switch back finds it. ConvJisEuc belongs to the other
// settings window and must survive: ConvFNChar | ConvJisEuc becomes ConvJisEuc alone.
TEST_F(Setup2ControllerTest, FullWidthOptionGreysTheFieldKeepsItsTextAndStoresIt) {
    Setting.ConvMode = ConvFNChar | ConvJisEuc;
    Setting.FNCChar = "_";
    form.Form_Load();
    form.txtFNCChar_Change("＃");
    // Form_Load accounts for the first count, the text change for the second.
    EXPECT_EQ(view.StartShowCount, 2);  // after every change
    form.optFNChg_Click(0);
    EXPECT_FALSE(view.Shown.txtFNCCharEnabled);
    EXPECT_EQ(view.Shown.txtFNCCharBack, FieldBack::ButtonFace);
    EXPECT_EQ(view.Shown.txtFNCChar, "＃");
    form.optFNChg_Click(1);
    EXPECT_TRUE(view.Shown.txtFNCCharEnabled);
    EXPECT_EQ(view.Shown.txtFNCCharBack, FieldBack::Window);
    form.optFNChg_Click(0);
    ASSERT_TRUE(form.cmdExit_Click());
    EXPECT_EQ(Setting.ConvMode, ConvJisEuc);
    EXPECT_EQ(Setting.FNCChar, "＃");
}

// One press of "戻る" with the three fields as given; the others as loaded
// from the first-run record.
struct ExitCase {
    const char* fncChar;
    const char* chkSize;
    const char* binRate;
    const char* message;  // nullptr: accepted
    // Compared only for refused rows; accepted ones carry F as a filler.
    Setup2Field focused;
    // The values after clamping. Refused rows leave both stored fields at 0 unread, since the
    // record must then keep its old values.
    int32_t storedChkSize;
    int16_t storedBinRate;
};

const char* const kFNCMsg = "代用文字には \\ / : * ? \" < > は使用できません。";
// For sizes from 1 to 99. Zero means no limit, and a negative size is not refused but stored as 0.
const char* const kTooSmall = "ﾌｧｲﾙの調査ｻｲｽﾞが少な過ぎます。100 Byte 以上に設定して下さい。";
// For text that is no whole number or exceeds the 32-bit field, as 3000000000 does.
const char* const kSizeMsg =
    "ﾌｧｲﾙの調査ｻｲｽﾞが正しくありません。0 (制限無し) か 100 Byte 以上の数値を設定して下さい。";
// For text that is no whole number or exceeds the 16-bit field: 40000 is refused, while 250 and
// 101 can be read and are clamped to 100, and -3 to 0.
const char* const kRateMsg =
    "ﾊﾞｲﾅﾘ含有許可が正しくありません。0 から 100 までの数値を設定して下さい。";
constexpr auto F = Setup2Field::txtFNCChar;
constexpr auto S = Setup2Field::txtChkSize;
constexpr auto B = Setup2Field::txtBinRate;

const ExitCase kExits[] = {
    {"_", "0", "3", nullptr, F, 0, 3},
    {"_", "100", "0", nullptr, F, 100, 0},
    {"_", "-1", "250", nullptr, F, 0, 100},
    {"_", "99999999", "-3", nullptr, F, 99999999, 0},
    {"(", "１０００", " 7 ", nullptr, F, 1000, 7},
    {"", "200", "100", nullptr, F, 200, 100},
    {"|", "200", "101", nullptr, F, 200, 100},  // "|" is not checked
    {"a?b", "10000", "3", kFNCMsg, F, 0, 0},
    {"\\", "10000", "3", kFNCMsg, F, 0, 0},
    {"/", "10000", "3", kFNCMsg, F, 0, 0},
    {":", "10000", "3", kFNCMsg, F, 0, 0},
    {"*", "10000", "3", kFNCMsg, F, 0, 0},
    {"\"", "10000", "3", kFNCMsg, F, 0, 0},
    {"<", "10000", "3", kFNCMsg, F, 0, 0},
    {">", "10000", "3", kFNCMsg, F, 0, 0},
    {"?", "5", "x", kFNCMsg, F, 0, 0},  // the replacement text is checked first
    {"_", "99", "3", kTooSmall, S, 0, 0},
    {"_", "1", "x", kTooSmall, S, 0, 0},  // then the survey size
    {"_", "", "3", kSizeMsg, S, 0, 0},
    {"_", "1e3", "3", kSizeMsg, S, 0, 0},
    {"_", "3000000000", "3", kSizeMsg, S, 0, 0},  // does not fit
    {"_", "10000", "", kRateMsg, B, 0, 0},
    {"_", "10000", "5%", kRateMsg, B, 0, 0},
    {"_", "10000", "40000", kRateMsg, B, 0, 0},
};

TEST_F(Setup2ControllerTest, AcceptChecksInOrderAndClampsOrChangesNothing) {
    for (const ExitCase& c : kExits) {
        SCOPED_TRACE(std::string(c.fncChar) + " / " + c.chkSize + " / " + c.binRate);
        // An accepted row has overwritten the record, so each row starts again from the defaults.
        Setting = SettingRecord{};
        // Chooses the replacement text, which enables its field; a refusal can move the focus only
        // to an enabled field.
        Setting.ConvMode = ConvFNChar;
        // No row stores 4321 or 9, so a refusal that wrote either number would show below.
        Setting.ChkSize = 4321;
        Setting.BinRate = 9;
        test::FakeSetup2View v;
        Setup2Controller f(v);
        f.Form_Load();
        // Gives the conversion word a pending change: ConvEof must appear after acceptance and
        // stay out after a refusal.
        f.chkConvMode_Click(true);
        f.txtFNCChar_Change(c.fncChar);
        f.txtChkSize_Change(c.chkSize);
        f.txtBinRate_Change(c.binRate);
        const bool closed = f.cmdExit_Click();
        if (!c.message) {
            EXPECT_TRUE(closed);
            EXPECT_TRUE(v.Boxes.Shown.empty());
            EXPECT_EQ(v.Closes, std::vector<bool>{true});
            EXPECT_EQ(Setting.ChkSize, c.storedChkSize);
            EXPECT_EQ(Setting.BinRate, c.storedBinRate);
            EXPECT_EQ(Setting.FNCChar, c.fncChar);
            EXPECT_EQ(Setting.ConvMode, ConvFNChar | ConvEof);
            continue;
        }
        EXPECT_FALSE(closed);
        // Exactly one box even when several fields are bad: {"?", "5", "x"} fails all three checks
        // but stops at the first.
        ASSERT_EQ(v.Boxes.Shown.size(), 1u);
        EXPECT_EQ(v.Boxes.Shown[0],
                  (MsgBoxRequest{c.message, MsgButtons::Ok, MsgIcon::Exclamation, MsgAnswer::Ok}));
        EXPECT_EQ(v.Focused, std::vector<Setup2Field>{c.focused});
        EXPECT_TRUE(v.Closes.empty());
        EXPECT_EQ(Setting.ChkSize, 4321);
        EXPECT_EQ(Setting.BinRate, 9);
        EXPECT_EQ(Setting.FNCChar, "_");
        EXPECT_EQ(Setting.ConvMode, ConvFNChar);
    }
}

// The text is stored even with full width chosen, so it is checked then too. The way out leads
// through option 1, which enables the field for the correction; going back to option 0 keeps the
// corrected text.
TEST_F(Setup2ControllerTest, ABadReplacementIsRefusedAlsoWhileFullWidthIsChosen) {
    Setting.ConvMode = 0;
    Setting.FNCChar = "<>";
    form.Form_Load();
    EXPECT_FALSE(form.cmdExit_Click());
    EXPECT_EQ(view.Messages(), std::vector<std::string>{kFNCMsg});
    EXPECT_TRUE(view.Focused.empty());  // the field is greyed
    form.optFNChg_Click(1);
    form.txtFNCChar_Change("-");
    form.optFNChg_Click(0);
    EXPECT_TRUE(form.cmdExit_Click());
    EXPECT_EQ(Setting.FNCChar, "-");
}

TEST_F(Setup2ControllerTest, AcceptWritesEachBitAloneAndSubFoldersOnlyWithFolders) {
    // Bits this window has no control for. Accepting must carry them through unchanged.
    const int16_t fileOthers = FileBackupBak | FileMacName | FileAutoSfx | 0x0200;
    const int16_t convOthers = ConvJisEuc | ConvGaijiChar | ConvGaijiTable;
    Setting.FileMode = fileOthers | FileSubDir;  // sub-folders without folders
    Setting.ConvMode = convOthers | ConvEof | ConvFNChar;
    form.Form_Load();
    ASSERT_TRUE(form.cmdExit_Click());
    // FileSubDir is gone although nothing was clicked: the box loads unticked when FileSelDir is
    // missing, and accepting writes what the box shows.
    EXPECT_EQ(Setting.FileMode, fileOthers);
    EXPECT_EQ(Setting.ConvMode, convOthers | ConvEof | ConvFNChar);

    // The second window loads what the first one stored, so both conversion bits are still set and
    // can be seen to clear.
    test::FakeSetup2View v;
    Setup2Controller f(v);
    f.Form_Load();
    f.chkConvMode_Click(false);
    // Must come before the sub-folder click, which is ignored while that box is greyed.
    f.chkSelDir_Click(true);
    f.chkSubDir_Click(true);
    f.optFNChg_Click(0);
    ASSERT_TRUE(f.cmdExit_Click());
    EXPECT_EQ(Setting.FileMode, fileOthers | FileSelDir | FileSubDir);
    EXPECT_EQ(Setting.ConvMode, convOthers);
}

// The output code is shown as stored (an unknown one as Shift-JIS), chosen
// by its option and written by "戻る" alone.
TEST_F(Setup2ControllerTest, TheOutputCodeIsShownChosenAndWrittenOnAccept) {
    for (const int16_t stored : {0, 1, 2, 3, 9}) {
        SCOPED_TRACE(stored);
        Setting.OutCode = stored;
        test::FakeSetup2View v;
        Setup2Controller f(v);
        f.Form_Load();
        EXPECT_EQ(v.Shown.optOutCode, stored == 9 ? 0 : stored);
        // Picks an option other than the one shown, so the click has a visible effect: 3 gives 0,
        // and 9, shown as 0, gives 2.
        const int chosen = (stored + 1) % 4;
        f.optOutCode_Click(chosen);
        EXPECT_EQ(v.Shown.optOutCode, chosen);
        f.optOutCode_Click(4);  // no such option
        EXPECT_EQ(v.Shown.optOutCode, chosen);
        // Clicking an option changes only the control; the record still holds the old code until
        // cmdExit_Click.
        EXPECT_EQ(Setting.OutCode, stored);
        ASSERT_TRUE(f.cmdExit_Click());
        EXPECT_EQ(Setting.OutCode, chosen);
    }
    Setting.OutCode = 2;
    test::FakeSetup2View v;
    Setup2Controller f(v);
    f.Form_Load();
    f.optOutCode_Click(0);
    f.cmdCancel_Click();
    EXPECT_EQ(Setting.OutCode, 2);
}

TEST_F(Setup2ControllerTest, CancelAndTheCloseBoxChangeNothing) {
    for (bool closeBox : {false, true}) {
        Setting = SettingRecord{};
        // Sub-folders without folders is a state that accepting would tidy away, so finding the
        // bit afterwards proves that nothing was written.
        Setting.FileMode = FileSubDir;
        Setting.ConvMode = ConvFNChar;
        const SettingRecord before = Setting;
        test::FakeSetup2View v;
        Setup2Controller f(v);
        f.Form_Load();
        f.txtChkSize_Change("0");
        f.txtBinRate_Change("50");
        f.chkConvMode_Click(true);
        f.chkSelDir_Click(true);
        f.optFNChg_Click(0);
        f.txtFNCChar_Change("");
        closeBox ? f.CloseRequest() : f.cmdCancel_Click();
        EXPECT_EQ(v.Closes, std::vector<bool>{false});
        EXPECT_EQ(Setting.ChkSize, before.ChkSize);
        EXPECT_EQ(Setting.BinRate, before.BinRate);
        EXPECT_EQ(Setting.FileMode, before.FileMode);  // FileSubDir kept
        EXPECT_EQ(Setting.ConvMode, before.ConvMode);
        EXPECT_EQ(Setting.FNCChar, before.FNCChar);
    }
}

}  // namespace
}  // namespace tavlo

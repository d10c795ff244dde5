// The extension list window's logic over the headless views: opening, the
// list lines, each button with its question answered both ways, the button
// states, accepting and cancelling, and the stored window size.
#include <gtest/gtest.h>

#include "settings/Setting.h"
#include "suffix/HeadlessSfxViews.h"
#include "suffix/SfxSetForm.h"
#include "suffix/SuffixTable.h"

namespace tavlo {
namespace {

using B = SfxSetButton;

// Builds a fresh copy on each call, so a test can compare the window's rows with the built-in ones
// without the two sharing a table.
SuffixTable BuiltIn() {
    SuffixTable t;
    SuffixTableDefault(t);
    return t;
}

// The tests name these rows by index, so their order matters. No two share a type and creator,
// which lets the append and selection tests add such a pair on purpose.
const SuffixTable kSmall = {
    {"txt", "TEXT", "", "Text Data"},
    {"sit", "SIT!", "", ""},
    {"doc", "W?BN", "MSWD", "Word"},
};

// The view and the form are constructed before SetUp runs, but the form takes in the table, the
// settings and the owner's position in Form_Load. A test may therefore change any of these after
// SetUp, as long as it does so before calling Load().
class SfxSetFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The whole record is kept because opening and closing the window write the size into
        // Setting, and accepting it writes FileMode too.
        saved_ = Setting;
        SuffixTableChanged = false;
        SuffixTableCurrent = kSmall;
        view.Owner = {1000, 1000, 7000, 5000};
    }
    void TearDown() override {
        Setting = saved_;
        // The table and its changed flag are process-wide, so they are emptied here and the next
        // test does not start with this one's rows.
        SuffixTableCurrent.clear();
        SuffixTableChanged = false;
    }
    // Kept out of SetUp so that a test can first choose another table, stored size or owner
    // position.
    void Load() { form.Form_Load(); }
    // Clicks on a line as the user does.
    void Click(int index) {
        // The view's own selection is set before the handler runs, so the view and the form agree
        // on the line. An index of -1 stands for no selection.
        view.Selected = index;
        form.lstSuffix_Click(index);
    }
    const SuffixTable& Work() const { return form.State().Work; }
    // The lines the list must show for the working copy.
    std::vector<std::string> LinesOf(const SuffixTable& t) const {
        // Uses the same line function as the window, so a comparison shows that the rows and their
        // order match. The column layout has its own test below.
        std::vector<std::string> lines;
        for (const SuffixEntry& e : t) lines.push_back(SuffixListLine(e));
        return lines;
    }
    // Checks that the view and the form's working copy agree after a change. The item data has to
    // be each line's current position: when one of three rows is deleted, the two left must carry
    // 0 and 1, not their former numbers.
    void ExpectListShowsWork() const {
        EXPECT_EQ(view.Lines, LinesOf(Work()));
        std::vector<int> positions;
        for (size_t i = 0; i < Work().size(); ++i) positions.push_back(int(i));
        EXPECT_EQ(view.ItemData(), positions);
        EXPECT_EQ(view.Selected, form.State().Selected);
    }

    SettingRecord saved_;
    HeadlessSfxSetView view;
    // Declared after the view because it is built on it. Members are constructed in order of
    // declaration and destroyed in reverse, so the view is there for the form's whole life.
    SfxSetForm form{view};
};

// A line is a blank, three columns of eight bytes with a blank after each, and then the
// description uncut. The description thus starts after 1 + 3 * 9 = 28 bytes, even when the creator
// is empty. Widths count code page 932 bytes, so four full-width characters fill a column.
TEST(SuffixListLine, ColumnsOfEightBytesThenTheDescription) {
    struct Row {
        SuffixEntry entry;
        std::string line;
    };
    // In the cut rows, "abcテキスト" takes 11 bytes and a character ends at the seventh, so "~" fits
    // as the eighth. "テキストです" takes 12 bytes and its fourth character covers the seventh and
    // eighth, so three characters and the two-byte "～" make up the width.
    const Row rows[] = {
        {{"txt", "TEXT", "", "Text Data"}, " txt      TEXT              Text Data"},
        {{"", "TEXT", "CWIE", ""}, "          TEXT     CWIE     "},
        // Eight bytes fill a column; more are cut with "~", or with "～" where
        // a double-byte character stands at the seventh and eighth bytes.
        {{"abcdefgh", "ABCD", "", ""}, " abcdefgh ABCD              "},
        {{"abcdefghij", "ABCD", "", ""}, " abcdefg~ ABCD              "},
        {{"テキスト", "ABCD", "", ""}, " テキスト ABCD              "},
        {{"abcテキスト", "ABCD", "", ""}, " abcテキ~ ABCD              "},
        {{"テキストです", "ABCD", "", "説明は切らない、どれほど長くても切らない"},
         " テキス～ ABCD              説明は切らない、どれほど長くても切らない"},
    };
    for (const Row& r : rows) EXPECT_EQ(SuffixListLine(r.entry), r.line) << r.entry.Suffix;
}

// An empty field is shown as 無し without quotes. An empty description drops its whole line, while
// the blank line before the closing sentence stays.
TEST(SuffixDeleteQuestion, ValuesInQuotesOrNone) {
    EXPECT_EQ(SuffixDeleteQuestion({"txt", "TEXT", "", "Text Data"}),
              "拡張子=\"txt\" ﾀｲﾌﾟ=\"TEXT\" ｸﾘｴｰﾀ=無し\r\n説明「Text Data」\r\n\r\n"
              "上の設定を削除します");
    EXPECT_EQ(SuffixDeleteQuestion({"", "", "CWIE", ""}),
              "拡張子=無し ﾀｲﾌﾟ=無し ｸﾘｴｰﾀ=\"CWIE\"\r\n\r\n上の設定を削除します");
}

// The owner stands at 1000, 1000 and the window opens 312 twips further right and down, at 1312,
// 1312.
TEST_F(SfxSetFormTest, OpeningShowsTheTableInForceBesideTheSettingsWindow) {
    SuffixTableCurrent = BuiltIn();
    // The two FileMode values used in these tests, 0x0075 and 0x0035, differ only in bit 0x0040,
    // which is the one the automatic extension option shows and sets.
    Setting.FileMode = 0x0075;
    Setting.SfxSetWidth = 0;  // never stored
    Setting.SfxSetHeight = 0;
    Load();
    EXPECT_EQ(Work(), BuiltIn());
    ExpectListShowsWork();
    EXPECT_EQ(view.Lines.front(), " sct      ..CT              Scitex Continuous Tone Image");
    EXPECT_EQ(view.Selected, -1);
    // Without a selection the label gives the count alone; with one it gives the position, counted
    // from 1, and the count.
    EXPECT_EQ(view.Num, "(100)");
    EXPECT_TRUE(view.AutoSfx);
    // The design size is the smallest, and the stored size becomes at least it.
    EXPECT_EQ(view.Frame, (TwipRect{1312, 1312, 7500, 5400}));
    EXPECT_EQ(view.Minimum.width, 7500);
    EXPECT_EQ(view.Minimum.height, 5400);
    // Opening alone already writes the raised size back to Setting, before anything is closed.
    EXPECT_EQ(Setting.SfxSetWidth, 7500);
    EXPECT_EQ(Setting.SfxSetHeight, 5400);
    for (B b : {B::cmdUpdate, B::cmdDelete, B::cmdUp, B::cmdDown})
        EXPECT_FALSE(view.EnabledShown(b));
    for (B b : {B::cmdAppend, B::cmdSort}) EXPECT_TRUE(view.EnabledShown(b));
}

TEST_F(SfxSetFormTest, OpensAtTheStoredSizeKeptOnTheScreen) {
    Setting.FileMode = 0x0035;  // no FileAutoSfx
    Setting.SfxSetWidth = 9000;
    Setting.SfxSetHeight = 3000;  // below the design height
    // Both edges overrun the screen here. 8000 + 312 + 9000 is 17312, beyond 15360, so left
    // becomes 6360. 8000 + 312 + 5400 is 13712, beyond 11520, so top becomes 6120. The height is
    // raised to 5400 before the window is placed; with the stored 3000 it would have fitted lower
    // down.
    view.Owner = {8000, 8000, 7000, 5000};
    Load();
    EXPECT_FALSE(view.AutoSfx);
    EXPECT_EQ(view.Frame, (TwipRect{15360 - 9000, 11520 - 5400, 9000, 5400}));
    EXPECT_EQ(Setting.SfxSetHeight, 5400);
}

TEST_F(SfxSetFormTest, ButtonStatesAndPositionLabel) {
    struct Row {
        size_t count;
        int selected;
        bool update, up, down, sort;
        std::string num;
    };
    // Update needs a selection, Up a row above it, Down a row below it. Sort goes by the count and
    // ignores the selection: one row leaves it off, three turn it on. Delete has no column of its
    // own because it is checked against Update's.
    const Row rows[] = {
        {0, -1, false, false, false, false, "(0)"}, {1, -1, false, false, false, false, "(1)"},
        {1, 0, true, false, false, false, "(1/1)"}, {3, -1, false, false, false, true, "(3)"},
        {3, 0, true, false, true, true, "(1/3)"},   {3, 1, true, true, true, true, "(2/3)"},
        {3, 2, true, true, false, true, "(3/3)"},
    };
    for (const Row& r : rows) {
        SuffixTableCurrent.assign(kSmall.begin(), kSmall.begin() + long(r.count));
        // Each row needs its own view and form, since the working copy is taken from
        // SuffixTableCurrent when the window opens.
        HeadlessSfxSetView v;
        SfxSetForm f(v);
        f.Form_Load();
        f.lstSuffix_Click(r.selected);
        const std::string at = std::to_string(r.count) + "/" + std::to_string(r.selected);
        EXPECT_TRUE(v.EnabledShown(B::cmdAppend)) << at;
        EXPECT_EQ(v.EnabledShown(B::cmdUpdate), r.update) << at;
        EXPECT_EQ(v.EnabledShown(B::cmdDelete), r.update) << at;
        EXPECT_EQ(v.EnabledShown(B::cmdUp), r.up) << at;
        EXPECT_EQ(v.EnabledShown(B::cmdDown), r.down) << at;
        EXPECT_EQ(v.EnabledShown(B::cmdSort), r.sort) << at;
        EXPECT_EQ(v.Num, r.num) << at;
    }
}

TEST_F(SfxSetFormTest, AppendGoesAfterTheSelectionOrFirst) {
    Load();
    const SuffixEntry md{"md", "TEXT", "Mark", "Markdown"};
    // Nothing selected: the new entry comes first. A refused press first.
    view.Edits.push_back({{{"bak", "TEXT", "", ""}, {"md", " TEXT ", "Mark", "Markdown"}}});
    // The queued edit is one opening of the edit window with two presses in it. "bak" is refused
    // with a message and the window stays open; the second press is accepted with its type trimmed
    // to "TEXT". That makes one edit call and one message box.
    form.cmdAppend_Click();
    ASSERT_EQ(view.EditCalls.size(), 1u);
    EXPECT_EQ(view.EditCalls[0].mode, kEditSfxAppend);
    EXPECT_EQ(view.EditCalls[0].caption, "拡張子の追加");
    EXPECT_EQ(view.EditCalls[0].frame.left, view.Frame.left + 312);  // beside the list window
    EXPECT_EQ(view.Boxes.Shown.size(), 1u);                          // 拡張子が不正です。
    EXPECT_EQ(Work().front(), md);
    // A new entry goes in one place after the selection, so with nothing selected, at -1, it lands
    // at 0.
    EXPECT_EQ(form.State().Selected, 0);
    ExpectListShowsWork();
    EXPECT_EQ(view.Num, "(1/4)");

    // The last entry selected: the new one comes last.
    Click(3);
    view.Edits.push_back({{{"c", "", "ABCD", ""}}});
    form.cmdAppend_Click();
    EXPECT_EQ(Work().back(), (SuffixEntry{"c", "", "ABCD", ""}));
    EXPECT_EQ(form.State().Selected, 4);

    // A cancelled edit adds nothing.
    view.Edits.push_back({});
    // An edit queued without any press closes as cancelled.
    form.cmdAppend_Click();
    EXPECT_EQ(Work().size(), 5u);
    ExpectListShowsWork();
}

// After an append the selection goes to the last row with the new entry's type and creator, which
// need not be the row just inserted.
TEST_F(SfxSetFormTest, ASameTypeAndCreatorSelectsTheLaterEntry) {
    Load();
    Click(0);  // txt / TEXT / (any)
    view.Edits.push_back({{{"text", "TEXT", "", "second"}}});
    form.cmdAppend_Click();
    EXPECT_EQ(Work()[1].Suffix, "text");
    EXPECT_EQ(form.State().Selected, 1);
    Click(0);
    view.Edits.push_back({{{"first", "TEXT", "", ""}}});
    form.cmdAppend_Click();  // inserted at 1; the later of the same pair is at 2
    EXPECT_EQ(Work()[1].Suffix, "first");
    // Rows 0, 1 and 2 are now "txt", "first" and "text", all TEXT with no creator. The selection
    // therefore lands on "text", one below the new row.
    EXPECT_EQ(form.State().Selected, 2);
    ExpectListShowsWork();
}

TEST_F(SfxSetFormTest, ChangeByButtonEnterOrDoubleClick) {
    Load();
    // Nothing selected: nothing opens.
    form.cmdUpdate_Click();
    form.lstSuffix_KeyDown(kKeyReturn);
    form.lstSuffix_DblClick();
    EXPECT_TRUE(view.EditCalls.empty());

    Click(1);
    view.Edits.push_back({{{"sitx", "SITD", "", "Stuffit X"}}});
    form.cmdUpdate_Click();
    ASSERT_EQ(view.EditCalls.size(), 1u);
    EXPECT_EQ(view.EditCalls[0].mode, kEditSfxUpdate);
    EXPECT_EQ(view.EditCalls[0].caption, "拡張子の変更");
    EXPECT_EQ(view.EditCalls[0].shown, kSmall[1]);
    EXPECT_EQ(Work()[1], (SuffixEntry{"sitx", "SITD", "", "Stuffit X"}));
    ExpectListShowsWork();

    // Enter and a double click open it the same way; all-empty fields and a
    // cancel change nothing.
    view.Edits.push_back({{SuffixEntry{}}});
    form.lstSuffix_KeyDown(kKeyReturn);
    view.Edits.push_back({});
    form.lstSuffix_DblClick();
    // Three openings in all: the button, Enter and the double click. The earlier attempts without
    // a selection added none.
    EXPECT_EQ(view.EditCalls.size(), 3u);
    EXPECT_EQ(view.EditCalls[2].shown, Work()[1]);
    EXPECT_EQ(Work()[1].Suffix, "sitx");
    EXPECT_EQ(form.State().Selected, 1);
}

TEST_F(SfxSetFormTest, DeleteAsksAndKeepsTheSelectionInPlace) {
    Load();
    form.cmdDelete_Click();  // nothing selected
    EXPECT_TRUE(view.Boxes.Shown.empty());

    Click(0);
    // Only one reply is queued. Once it is used up, a question gets its default answer, which is
    // OK for deleting, so the later deletions go through.
    view.Boxes.Answers = {MsgAnswer::Cancel};
    form.lstSuffix_KeyDown(kKeyDelete);
    ASSERT_EQ(view.Boxes.Shown.size(), 1u);
    EXPECT_EQ(view.Boxes.Shown[0],
              (MsgBoxRequest{SuffixDeleteQuestion(kSmall[0]), MsgButtons::OkCancel, MsgIcon::None,
                             MsgAnswer::Ok}));
    EXPECT_EQ(Work(), kSmall);

    form.cmdDelete_Click();  // OK
    EXPECT_EQ(Work(), (SuffixTable{kSmall[1], kSmall[2]}));
    // The index stays at 0 and now points to the row that followed the deleted one.
    EXPECT_EQ(form.State().Selected, 0);
    ExpectListShowsWork();

    Click(1);  // the last: the new last entry is selected
    form.cmdDelete_Click();
    EXPECT_EQ(Work(), SuffixTable{kSmall[1]});
    // Index 1 no longer exists in a list of one, so the selection falls back to 0.
    EXPECT_EQ(form.State().Selected, 0);

    form.cmdDelete_Click();  // the only one: an empty list
    EXPECT_TRUE(Work().empty());
    EXPECT_EQ(form.State().Selected, -1);
    EXPECT_EQ(view.Num, "(0)");
    ExpectListShowsWork();
    for (B b : {B::cmdUpdate, B::cmdDelete, B::cmdUp, B::cmdDown, B::cmdSort})
        EXPECT_FALSE(view.EnabledShown(b));
    EXPECT_TRUE(view.EnabledShown(B::cmdAppend));
}

TEST_F(SfxSetFormTest, UpAndDownMoveTheSelectedEntry) {
    Load();
    Click(0);
    // The button is disabled here, but the test calls the handler directly, so the handler has to
    // check the boundary itself.
    form.cmdUp_Click();  // the first: nothing moves
    EXPECT_EQ(Work(), kSmall);
    form.cmdDown_Click();
    EXPECT_EQ(Work(), (SuffixTable{kSmall[1], kSmall[0], kSmall[2]}));
    EXPECT_EQ(form.State().Selected, 1);
    form.cmdDown_Click();
    // The selection moves with its entry: "txt" has gone from 0 to 1 to 2, past "sit" and "doc".
    EXPECT_EQ(form.State().Selected, 2);
    EXPECT_FALSE(view.EnabledShown(B::cmdDown));
    form.cmdDown_Click();  // the last: nothing moves
    EXPECT_EQ(Work(), (SuffixTable{kSmall[1], kSmall[2], kSmall[0]}));
    form.cmdUp_Click();
    EXPECT_EQ(Work(), (SuffixTable{kSmall[1], kSmall[0], kSmall[2]}));
    EXPECT_EQ(form.State().Selected, 1);
    EXPECT_EQ(view.Num, "(2/3)");
    ExpectListShowsWork();
}

TEST_F(SfxSetFormTest, SortAsksWithOkAsDefaultAndFollowsTheSelection) {
    // Out of order: the wildcard type after the literal one; TEXT/any before TEXT/ttxt.
    SuffixTableCurrent = {{"any", "TEXT", "", ""},
                          {"tt", "TEXT", "ttxt", ""},
                          {"doc", "W?BN", "", ""},
                          {"dot", "WTBN", "", ""}};
    Load();
    Click(0);
    view.Boxes.Answers = {MsgAnswer::Cancel};
    form.cmdSort_Click();
    EXPECT_EQ(view.Boxes.Shown.back(), (MsgBoxRequest{kSuffixSortQuestion, MsgButtons::OkCancel,
                                                      MsgIcon::None, MsgAnswer::Ok}));
    // SuffixTableCurrent still holds the opening order, because the window edits only its working
    // copy.
    EXPECT_EQ(Work(), SuffixTableCurrent);

    form.cmdSort_Click();
    std::vector<std::string> order;
    for (const SuffixEntry& e : Work()) order.push_back(e.Suffix);
    // A literal type comes before a wildcard that also covers it, so WTBN stands before W?BN.
    // Within TEXT, the row naming a creator stands before the one without.
    EXPECT_EQ(order, (std::vector<std::string>{"tt", "any", "dot", "doc"}));
    EXPECT_EQ(form.State().Selected, 1);  // "any" followed
    ExpectListShowsWork();

    // No selection stays none.
    Click(-1);
    form.cmdSort_Click();
    EXPECT_EQ(form.State().Selected, -1);
}

TEST_F(SfxSetFormTest, ResetAsksWithCancelAsDefault) {
    Load();
    Click(2);
    // No reply is queued, so the question takes its default, which here is Cancel.
    form.cmdInit_Click();  // the default answer: Cancel
    EXPECT_EQ(view.Boxes.Shown.back(), (MsgBoxRequest{kSuffixInitQuestion, MsgButtons::OkCancel,
                                                      MsgIcon::None, MsgAnswer::Cancel}));
    EXPECT_EQ(Work(), kSmall);
    EXPECT_EQ(form.State().Selected, 2);

    view.Boxes.Answers = {MsgAnswer::Ok};
    form.cmdInit_Click();
    EXPECT_EQ(Work(), BuiltIn());
    // All the rows were replaced, so the former selection no longer means anything and is dropped.
    EXPECT_EQ(form.State().Selected, -1);
    EXPECT_EQ(view.Num, "(100)");
    ExpectListShowsWork();
    EXPECT_EQ(SuffixTableCurrent, kSmall);  // only the working copy
}

TEST_F(SfxSetFormTest, ExitPutsTheCopyInForceAndMarksItEvenUnedited) {
    Setting.FileMode = 0x0075;
    Load();
    form.optAutoSfx_Click(false);
    form.cmdExit_Click();
    EXPECT_EQ(view.Closes, std::vector<bool>{true});
    // The flag is set by accepting the window, not by comparing tables: the rows here are the same
    // as before.
    EXPECT_TRUE(SuffixTableChanged);
    EXPECT_EQ(SuffixTableCurrent, kSmall);
    EXPECT_EQ(Setting.FileMode, 0x0035);

    // The first window is closed, so a second one is needed to show that the option is read back
    // from FileMode and that setting it again restores 0x0075.
    HeadlessSfxSetView again;
    SfxSetForm reopened(again);
    reopened.Form_Load();
    EXPECT_FALSE(again.AutoSfx);
    reopened.optAutoSfx_Click(true);
    reopened.cmdExit_Click();
    EXPECT_EQ(Setting.FileMode, 0x0075);
}

TEST_F(SfxSetFormTest, CancelDiscardsEverything) {
    Setting.FileMode = 0x0075;
    Load();
    Click(0);
    form.cmdDelete_Click();
    view.Boxes.Answers = {MsgAnswer::Ok};
    form.cmdInit_Click();
    form.optAutoSfx_Click(false);
    // By now a row is deleted, the table reset and the option switched off. All three live in the
    // form until the window is accepted, so cancelling has nothing to undo.
    form.cmdCancel_Click();
    EXPECT_EQ(view.Closes, std::vector<bool>{false});
    EXPECT_FALSE(SuffixTableChanged);
    EXPECT_EQ(SuffixTableCurrent, kSmall);
    EXPECT_EQ(Setting.FileMode, 0x0075);
    form.cmdExit_Click();  // a closed window does nothing more
    EXPECT_FALSE(SuffixTableChanged);
}

TEST_F(SfxSetFormTest, EveryCloseStoresTheNormalSize) {
    Load();
    view.ClientSizeShow(9000, 7000);
    // Cancelling discards the edits but still stores the window's size.
    form.cmdCancel_Click();
    EXPECT_EQ(Setting.SfxSetWidth, 9000);
    EXPECT_EQ(Setting.SfxSetHeight, 7000);

    // A maximised or minimised window is first returned to normal.
    for (bool maximise : {true, false}) {
        HeadlessSfxSetView v;
        SfxSetForm f(v);
        f.Form_Load();
        EXPECT_EQ(v.Frame.width, 9000);  // reopened at the stored size
        v.ClientSizeShow(8000, 6000);
        maximise ? v.Maximise() : v.Minimise();
        f.cmdExit_Click();
        // Had the window not been returned to normal first, the stored size could be that of the
        // maximised or minimised window instead of 8000 by 6000.
        EXPECT_FALSE(v.Maximised || v.Minimised);
        EXPECT_EQ(Setting.SfxSetWidth, 8000);
        EXPECT_EQ(Setting.SfxSetHeight, 6000);
        // This close stored a width of 8000, but the next turn expects its window to open at 9000.
        // The height is not checked on opening, so it can stay as stored.
        Setting.SfxSetWidth = 9000;
    }
}

}  // namespace
}  // namespace tavlo

// The extension edit window's logic: the checks of "戻る" in their order, the
// values an accepted entry keeps, and how the window opens and closes.
#include <gtest/gtest.h>

#include "platform/MsgBox.h"
#include "suffix/HeadlessSfxViews.h"
#include "suffix/SfxEditForm.h"

namespace tavlo {
namespace {

const std::string kBadSuffix = "拡張子が不正です。";
const std::string kBadType = "タイプが不正です。";
const std::string kBadCreator = "クリエーターが不正です。";
const std::string kNeither = "タイプかクリエーター何れかの設定が必要です。";

TEST(SfxEditCheck, RefusesTheFirstFailingFieldInOrder) {
    struct Row {
        SuffixEntry typed;
        std::string message;  // "" when accepted
        SfxEditField field = SfxEditField::txtSuffix;
    };
    const Row rows[] = {
        // The extension: empty is fine, blanks only, "bak" in any case or
        // with trailing blanks, a dot or another forbidden character are not.
        {{"", "TEXT", "", ""}, ""},
        {{"   ", "TEXT", "", ""}, kBadSuffix},
        {{"bak", "TEXT", "", ""}, kBadSuffix},
        {{"BaK", "TEXT", "", ""}, kBadSuffix},
        {{"bak  ", "TEXT", "", ""}, kBadSuffix},
        {{" bak", "TEXT", "", ""}, ""},
        {{"bak1", "TEXT", "", ""}, ""},
        {{"tar.gz", "TEXT", "", ""}, kBadSuffix},
        {{"a/b", "TEXT", "", ""}, kBadSuffix},
        {{"a|b", "TEXT", "", ""}, kBadSuffix},
        {{"a\tb", "TEXT", "", ""}, kBadSuffix},
        {{"テキスト", "TEXT", "", ""}, ""},
        // The type: printable ASCII standing for at most four characters.
        {{"x", "ABCD", "", ""}, ""},
        {{"x", "ABCDE", "", ""}, kBadType, SfxEditField::txtType},
        {{"x", "XLC*", "", ""}, ""},
        {{"x", "MD??", "", ""}, ""},
        {{"x", "\\*\\*\\*\\*", "", ""}, ""},
        {{"x", "  ABCD  ", "", ""}, ""},
        {{"x", "ＴＥＸＴ", "", ""}, kBadType, SfxEditField::txtType},
        // The creator the same way, tested after the type.
        {{"x", "", "ttxt", ""}, ""},
        {{"x", "", "ttxt5", ""}, kBadCreator, SfxEditField::txtCreater},
        {{"x", "TEXTS", "ttxt5", ""}, kBadType, SfxEditField::txtType},
        {{"bak", "TEXTS", "ttxt5", ""}, kBadSuffix},
        // One of the two is needed, blanks not counting.
        {{"x", "", "", "説明"}, kNeither, SfxEditField::txtType},
        {{"x", "   ", "", ""}, kNeither, SfxEditField::txtType},
    };
    for (const Row& r : rows) {
        const auto refusal = SfxEditCheck(r.typed);
        if (r.message.empty()) {
            EXPECT_FALSE(refusal) << r.typed.Suffix << "/" << r.typed.Type << "/"
                                  << r.typed.Creator;
        } else {
            EXPECT_EQ(refusal, (SfxEditRefusal{r.field, r.message}))
                << r.typed.Suffix << "/" << r.typed.Type << "/" << r.typed.Creator;
        }
    }
}

TEST(SfxEditAccepted, KeepsTheExtensionAsTypedAndTrimsTheRest) {
    EXPECT_EQ(SfxEditAccepted({" txt ", "  TEXT ", " ttxt", "  Text Data  "}),
              (SuffixEntry{" txt ", "TEXT", "ttxt", "Text Data"}));
    // A tab or a line break pasted into the description would split the
    // entry's line in the definition file.
    EXPECT_EQ(SfxEditAccepted({"txt", "TEXT", "", "a\tb\r\nc\n"}),
              (SuffixEntry{"txt", "TEXT", "", "a b  c"}));
}

class SfxEditFormTest : public ::testing::Test {
protected:
    MsgBoxRecorder boxes;
    HeadlessSfxEditView view{boxes};
};

TEST_F(SfxEditFormTest, AppendOpensEmptyBesideTheListWindow) {
    view.Owner = {1000, 2000, 9000, 6000};
    SfxEditForm form(view, kEditSfxAppend, {"txt", "TEXT", "", "ignored"});
    form.Form_Load();
    EXPECT_EQ(view.Caption, "拡張子の追加");
    EXPECT_EQ(view.Fields, SuffixEntry{});
    EXPECT_EQ(view.Frame.left, 1312);
    EXPECT_EQ(view.Frame.top, 2312);
    EXPECT_EQ(view.Focus, SfxEditField::txtSuffix);

    // Near the screen's corner the window is moved back onto it.
    HeadlessSfxEditView corner(boxes);
    corner.Owner = {14000, 10000, 9000, 6000};
    SfxEditForm placed(corner, kEditSfxAppend, {});
    placed.Form_Load();
    EXPECT_EQ(corner.Frame.left, 15360 - 5400);
    EXPECT_EQ(corner.Frame.top, 11520 - 3600);
}

TEST_F(SfxEditFormTest, ChangeShowsTheValuesAndAcceptsThemUnchanged) {
    const SuffixEntry entry{"txt", "TEXT", "", "Text Data"};
    SfxEditForm form(view, kEditSfxUpdate, entry);
    form.Form_Load();
    EXPECT_EQ(view.Caption, "拡張子の変更");
    EXPECT_EQ(view.Fields, entry);
    form.cmdExit_Click(entry);
    EXPECT_EQ(form.Result(), 0);
    EXPECT_EQ(form.Values(), entry);
    EXPECT_EQ(view.Closes, std::vector<bool>{true});
    EXPECT_TRUE(boxes.Shown.empty());
}

TEST_F(SfxEditFormTest, ARefusalKeepsTheWindowOpenUntilTheValuesAreRight) {
    SfxEditForm form(view, kEditSfxAppend, {});
    form.Form_Load();
    form.cmdExit_Click({"bak", "TEXT", "", ""});
    form.cmdExit_Click({"doc", "TEXT", "TOOLONG", ""});
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(boxes.Shown[0],
              (MsgBoxRequest{kBadSuffix, MsgButtons::Ok, MsgIcon::Exclamation, MsgAnswer::Ok}));
    EXPECT_EQ(boxes.Shown[1].text, kBadCreator);
    EXPECT_EQ(view.Focus, SfxEditField::txtCreater);
    EXPECT_FALSE(form.Closed());
    EXPECT_EQ(form.Result(), -1);

    form.cmdExit_Click({"doc", " WDBN", "MSWD ", " Word "});
    EXPECT_EQ(form.Result(), 0);
    EXPECT_EQ(form.Values(), (SuffixEntry{"doc", "WDBN", "MSWD", "Word"}));
    EXPECT_EQ(view.Closes, std::vector<bool>{true});
}

TEST_F(SfxEditFormTest, AllFieldsEmptyOrCancelCloseAsCancelled) {
    const SuffixEntry entry{"txt", "TEXT", "", ""};
    for (const int16_t mode : {kEditSfxAppend, kEditSfxUpdate}) {
        SfxEditForm emptied(view, mode, entry);
        emptied.Form_Load();
        emptied.cmdExit_Click({});
        EXPECT_TRUE(emptied.Closed());
        EXPECT_EQ(emptied.Result(), -1);
    }
    SfxEditForm cancelled(view, kEditSfxUpdate, entry);
    cancelled.Form_Load();
    cancelled.cmdCancel_Click();
    EXPECT_EQ(cancelled.Result(), -1);
    EXPECT_EQ(cancelled.Values(), entry);
    EXPECT_EQ(view.Closes, (std::vector<bool>{false, false, false}));
    EXPECT_TRUE(boxes.Shown.empty());
}

}  // namespace
}  // namespace tavlo

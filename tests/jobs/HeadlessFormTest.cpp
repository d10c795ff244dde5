// The headless main form: recorded message boxes and answers, the input
// field's change event, carets, enabled states and event processing.
#include <gtest/gtest.h>
#include <unistd.h>

#include "jobs/HeadlessForm.h"

namespace tavlo {
namespace {

// Queued answers are used up first. With the queue empty and no default set, YesNo gives No, while
// Ok and OkCancel give Ok; a set DefaultAnswer then replaces that.
TEST(HeadlessFormTest, RecordsMessageBoxesAndAnswersFromTheQueueThenTheDefault) {
    HeadlessForm form;
    form.Answers = {MsgAnswer::Yes};
    EXPECT_EQ(form.MsgBox("中断しますか？", MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::Yes);
    EXPECT_EQ(form.MsgBox("again", MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::No);
    EXPECT_EQ(form.MsgBox("note", MsgButtons::Ok, MsgIcon::Exclamation), MsgAnswer::Ok);
    EXPECT_EQ(form.MsgBox("sure?", MsgButtons::OkCancel, MsgIcon::None), MsgAnswer::Ok);
    form.DefaultAnswer = MsgAnswer::Cancel;
    EXPECT_EQ(form.MsgBox("sure?", MsgButtons::OkCancel, MsgIcon::None), MsgAnswer::Cancel);
    // Each box is recorded in order, whether its answer came from the queue or from the default.
    ASSERT_EQ(form.Messages.size(), 5u);
    EXPECT_EQ(form.Messages[0],
              (HeadlessForm::Message{"中断しますか？", MsgButtons::YesNo, MsgIcon::Question}));
    EXPECT_EQ(form.Messages[2].icon, MsgIcon::Exclamation);
}

TEST(HeadlessFormTest, OnlyTheInputFieldRunsTheChangeEvent) {
    HeadlessForm form;
    std::vector<std::string> seen;
    // The callback reads the field back, so the new text must be stored before the event runs.
    form.OnInputChange = [&] { seen.push_back(form.FieldText(FieldId::InFile)); };
    form.FieldTextSet(FieldId::InFile, "C:\\a.txt");
    form.FieldTextSet(FieldId::OutFile, "C:\\b.txt");
    // Clearing the field is a change too, and is the second entry expected below.
    form.FieldTextSet(FieldId::InFile, "");
    EXPECT_EQ(seen, (std::vector<std::string>{"C:\\a.txt", ""}));
    EXPECT_EQ(form.FieldText(FieldId::OutFile), "C:\\b.txt");
}

TEST(HeadlessFormTest, CaretsCountCharactersAndStayInsideTheText) {
    HeadlessForm form;
    // Three characters for the drive, four kana and four for the extension. In UTF-8 each kana
    // takes three bytes, so a caret counted in bytes would be 19.
    form.FieldTextSet(FieldId::InFile, "Z:\\ﾃｷｽﾄ.txt");  // 11 characters
    form.FieldCaretToEnd(FieldId::InFile);
    EXPECT_EQ(form.FieldCaret(FieldId::InFile), 11);
    form.FieldCaretSet(FieldId::InFile, 40);
    EXPECT_EQ(form.FieldCaret(FieldId::InFile), 11);
    // The shorter text pulls the caret back from 11 to its own end.
    form.FieldTextSet(FieldId::InFile, "ab");
    EXPECT_EQ(form.FieldCaret(FieldId::InFile), 2);
    form.FieldCaretSet(FieldId::InFile, -3);
    EXPECT_EQ(form.FieldCaret(FieldId::InFile), 0);
    // The other field has a caret of its own, at 0 while its text is empty.
    EXPECT_EQ(form.FieldCaret(FieldId::OutFile), 0);
}

TEST(HeadlessFormTest, AllEnabledAndTheWindowState) {
    HeadlessForm form;
    form.CheckValueSet(CheckId::TextCnv, true);
    form.AllEnabled(false);
    EXPECT_FALSE(form.FieldEnabled(FieldId::InFile));
    EXPECT_FALSE(form.FieldEnabled(FieldId::OutFile));
    EXPECT_FALSE(form.CheckEnabled(CheckId::MBCut));
    EXPECT_FALSE(form.ButtonsEnabled);
    EXPECT_FALSE(form.ExitEnabled);
    // Disabling leaves the ticks as they were; enabled state and value are separate.
    EXPECT_TRUE(form.CheckValue(CheckId::TextCnv));
    EXPECT_FALSE(form.CheckValue(CheckId::MBCut));
    // One box can be enabled again by itself while the rest stay disabled.
    form.CheckEnabledSet(CheckId::MBCut, true);
    EXPECT_TRUE(form.CheckEnabled(CheckId::MBCut));
    EXPECT_FALSE(form.CheckEnabled(CheckId::TextCnv));

    // With no real window, the process id serves as the handle.
    EXPECT_EQ(form.WindowHandle(), getpid());
    EXPECT_EQ(form.InfoCaption(), "内部情報：");
    form.ExitFocus();
    EXPECT_EQ(form.Focus, "cmdExit");
    form.Beep();
    form.Close();
    EXPECT_EQ(form.BeepCount, 1);
    EXPECT_EQ(form.CloseCount, 1);
}

TEST(HeadlessFormTest, DoEventsRunsTheTestCallbackThatMayCancel) {
    HeadlessForm form;
    form.Running = true;
    // The count is raised before the callback runs: the first call sees 1 and keeps running, the
    // second sees 2 and stops.
    form.OnDoEvents = [&] { form.Running = form.DoEventsCount < 2; };
    form.DoEvents();
    EXPECT_TRUE(form.IsRunning());
    form.DoEvents();
    EXPECT_FALSE(form.IsRunning());
}

}  // namespace
}  // namespace tavlo

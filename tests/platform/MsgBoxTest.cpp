// Message boxes without a screen: recorded, answered from the queue, then
// by the fallback answer, then by the box's default button.
#include <gtest/gtest.h>

#include "platform/MsgBox.h"

namespace tavlo {
namespace {

// Hands each box to the recorder unchanged, so Shown holds exactly what MsgBox built from its
// arguments.
class RecordingView : public MsgBoxView {
public:
    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override { return recorder.Answer(box); }
    MsgBoxRecorder recorder;
};

TEST(MsgBox, RecordedAndAnsweredFromTheQueueThenTheDefaults) {
    RecordingView view;
    // A single queued answer: q1 uses it up, so q2 already falls back to its own default, No.
    view.recorder.Answers = {MsgAnswer::Yes};
    EXPECT_EQ(view.MsgBox("q1", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No),
              MsgAnswer::Yes);
    EXPECT_EQ(view.MsgBox("q2", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No),
              MsgAnswer::No);
    // No default is named, so the first button, Yes, is the answer.
    EXPECT_EQ(view.MsgBox("q3", MsgButtons::YesNo, MsgIcon::Question), MsgAnswer::Yes);
    EXPECT_EQ(view.MsgBox("sure?", MsgButtons::OkCancel, MsgIcon::None, MsgAnswer::Cancel),
              MsgAnswer::Cancel);
    EXPECT_EQ(view.MsgBox("note", MsgButtons::Ok, MsgIcon::Exclamation), MsgAnswer::Ok);
    // Set only now because it goes before the box's own default, which would have hidden the cases
    // above.
    view.recorder.DefaultAnswer = MsgAnswer::Cancel;
    EXPECT_EQ(view.MsgBox("sure?", MsgButtons::OkCancel, MsgIcon::None), MsgAnswer::Cancel);
    ASSERT_EQ(view.recorder.Shown.size(), 6u);
    EXPECT_EQ(view.recorder.Shown[0],
              (MsgBoxRequest{"q1", MsgButtons::YesNo, MsgIcon::Question, MsgAnswer::No}));
    // The call named no default, yet the recorded request holds Ok: it is filled in before the box
    // is shown.
    EXPECT_EQ(view.recorder.Shown[4],
              (MsgBoxRequest{"note", MsgButtons::Ok, MsgIcon::Exclamation, MsgAnswer::Ok}));
}

}  // namespace
}  // namespace tavlo

/*
 * Turns both MsgBox forms into one MsgBoxRequest for the view's MsgBoxShow, and lets a recorder
 * answer such requests without a screen.
 */
#include "platform/MsgBox.h"

namespace tavlo {

MsgAnswer MsgFirstButton(MsgButtons buttons) {
    return buttons == MsgButtons::YesNo ? MsgAnswer::Yes : MsgAnswer::Ok;
}

MsgAnswer MsgBoxView::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon) {
    return MsgBoxShow({text, buttons, icon, MsgFirstButton(buttons)});
}

MsgAnswer MsgBoxView::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                             MsgAnswer defaultButton) {
    return MsgBoxShow({text, buttons, icon, defaultButton});
}

MsgAnswer MsgBoxRecorder::Answer(const MsgBoxRequest& box) {
    Shown.push_back(box);
    // Each queued answer serves one box, so answers must be queued in the order the boxes appear.
    if (!Answers.empty()) {
        const MsgAnswer answer = Answers.front();
        Answers.pop_front();
        return answer;
    }
    return DefaultAnswer.value_or(box.defaultButton);
}

}  // namespace tavlo

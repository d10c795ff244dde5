#pragma once
// Message boxes as every window's logic asks for them: a text, the buttons,
// the icon and the default button, answered with the button pressed. The
// title is always the application's, "Tavlo". A window's view implements
// MsgBoxView; the headless views answer through MsgBoxRecorder.
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

enum class MsgIcon { None, Exclamation, Information, Question };
enum class MsgButtons { Ok, OkCancel, YesNo };
enum class MsgAnswer { Ok, Cancel, Yes, No };

// The first button of a set, the default unless a box names another.
MsgAnswer MsgFirstButton(MsgButtons buttons);

struct MsgBoxRequest {
    std::string text;
    MsgButtons buttons = MsgButtons::Ok;
    MsgIcon icon = MsgIcon::None;
    MsgAnswer defaultButton = MsgAnswer::Ok;  // one of `buttons`
    bool operator==(const MsgBoxRequest&) const = default;
};

class MsgBoxView {
public:
    virtual ~MsgBoxView() = default;
    // Shows the box modally and returns the button pressed; closing the box
    // by other means answers Cancel, or No for a Yes/No question.
    virtual MsgAnswer MsgBoxShow(const MsgBoxRequest& box) = 0;

    // The box with its first button as the default.
    MsgAnswer MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon);
    MsgAnswer MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                     MsgAnswer defaultButton);
};

// Message boxes without a screen: each box is recorded, and answered with the
// next queued answer, else `DefaultAnswer`, else the box's default button.
class MsgBoxRecorder {
public:
    MsgAnswer Answer(const MsgBoxRequest& box);

    std::vector<MsgBoxRequest> Shown;
    std::deque<MsgAnswer> Answers;
    std::optional<MsgAnswer> DefaultAnswer;
};

}  // namespace tavlo

#pragma once
// A settings window without a screen, as the tests drive it: its frame kept
// in memory (HeadlessFrame), the frame of the window that opened it, its
// message boxes answered from one queue (MsgBoxRecorder) and every Close
// kept. A window's headless view adds what its own view shows:
//
//     class HeadlessXxxView : public HeadlessSettingsWindow<XxxView> { ... };
#include <vector>

#include "platform/HeadlessFrame.h"
#include "platform/MsgBox.h"
#include "settings/SettingsWindow.h"

namespace tavlo {

template <class View>
class HeadlessSettingsWindow : public HeadlessFrame<View> {
public:
    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override { return Boxes.Answer(box); }
    TwipRect OwnerRect() const override { return Owner; }
    void Close(bool accepted) override { Closes.push_back(accepted); }

    TwipRect Owner;            // the frame of the window that opened this one
    std::vector<bool> Closes;  // one entry per Close, whether accepted
    MsgBoxRecorder Boxes;
};

}  // namespace tavlo

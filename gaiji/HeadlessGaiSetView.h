#pragma once
// The gaiji settings window without a screen, as the tests drive it: it
// records what the form shows, every caret move included.
#include <array>
#include <string>
#include <vector>

#include "gaiji/GaiSetForm.h"
#include "platform/HeadlessFrame.h"

namespace tavlo {

class HeadlessGaiSetView : public HeadlessFrame<GaiSetView> {
public:
    HeadlessGaiSetView() { Frame = {0, 0, 6000, 2400}; }

    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override { return Boxes.Answer(box); }
    TwipRect OwnerRect() const override { return Owner; }
    int64_t WindowHandle() const override { return Handle; }
    void CheckShow(bool ticked) override { Ticked = ticked; }
    void EnabledShow(GaiSetControl c, bool enabled) override {
        enabled_[static_cast<size_t>(c)] = enabled;
    }
    void PathTextShow(const std::string& shown) override { Path = shown; }
    void PathCaretShow(int caret) override { Carets.push_back(caret); }
    void Close(bool accepted) override { Closes.push_back(accepted); }

    bool EnabledShown(GaiSetControl c) const { return enabled_[static_cast<size_t>(c)]; }

    TwipRect Owner;
    int64_t Handle = 4242;
    bool Ticked = false;
    std::string Path;
    std::vector<int> Carets;
    std::vector<bool> Closes;  // one entry per Close, whether accepted
    MsgBoxRecorder Boxes;

private:
    std::array<bool, 2> enabled_{true, true};
};

}  // namespace tavlo

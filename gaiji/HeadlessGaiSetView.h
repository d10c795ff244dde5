#pragma once
// The gaiji settings window without a screen, as the tests drive it: it
// records what the form shows, every caret move included.
#include <array>
#include <string>
#include <vector>

#include "gaiji/GaiSetForm.h"
#include "settings/HeadlessSettingsWindow.h"

namespace tavlo {

class HeadlessGaiSetView : public HeadlessSettingsWindow<GaiSetView> {
public:
    HeadlessGaiSetView() { Frame = {0, 0, 6000, 2400}; }

    int64_t WindowHandle() const override { return Handle; }
    void CheckShow(bool ticked) override { Ticked = ticked; }
    void EnabledShow(GaiSetControl c, bool enabled) override {
        enabled_[static_cast<size_t>(c)] = enabled;
    }
    void PathTextShow(const std::string& shown) override { Path = shown; }
    void PathCaretShow(int caret) override { Carets.push_back(caret); }

    bool EnabledShown(GaiSetControl c) const { return enabled_[static_cast<size_t>(c)]; }

    int64_t Handle = 4242;
    bool Ticked = false;
    std::string Path;
    std::vector<int> Carets;

private:
    std::array<bool, 2> enabled_{true, true};
};

}  // namespace tavlo

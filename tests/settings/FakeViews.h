#pragma once
// The settings windows without a screen: each fake view records what its
// controller shows and asks, answers message boxes through MsgBoxRecorder
// and keeps its placement in memory (a 6000 x 4000 window on a 15360 x 11520
// screen, opened from a window at Owner).
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "settings/HeadlessSettingsWindow.h"
#include "settings/Setting.h"
#include "settings/Setup2View.h"
#include "settings/SetupView.h"
#include "settings/VersionView.h"

namespace tavlo::test {

// Each test starts from the first-run record; the process's record comes
// back afterwards.
class SettingFixture : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Setting;
        Setting = SettingRecord{};
    }
    void TearDown() override { Setting = saved_; }

private:
    SettingRecord saved_;
};

template <class Base>
class FakeWindow : public HeadlessSettingsWindow<Base> {
public:
    FakeWindow() {
        this->Frame = {-1, -1, 6000, 4000};
        this->Owner = {1000, 2000, 7200, 4320};
    }
    // The message texts shown so far.
    std::vector<std::string> Messages() const {
        std::vector<std::string> out;
        for (const MsgBoxRequest& box : this->Boxes.Shown) out.push_back(box.text);
        return out;
    }
};

class FakeSetupView : public FakeWindow<SetupView> {
public:
    void ControlsShow(const SetupControls& c) override { Shown = c; }
    void LineSizeFocusShow() override { ++LineSizeFocusCount; }
    void Setup2WindowShow() override { Open(Setup2, "Setup2"); }
    void VersionWindowShow() override { Open(Version, "Version"); }
    void SfxSetWindowShow() override { Open(SfxSet, "SfxSet"); }
    void GaiSetWindowShow() override { Open(GaiSet, "GaiSet"); }

    SetupControls Shown;
    int LineSizeFocusCount = 0;
    // What runs while each window is open, and the windows opened in order.
    std::function<void()> Setup2, Version, SfxSet, GaiSet;
    std::vector<std::string> Opened;

private:
    void Open(const std::function<void()>& inside, const char* name) {
        Opened.push_back(name);
        if (inside) inside();
    }
};

class FakeSetup2View : public FakeWindow<Setup2View> {
public:
    void ControlsShow(const Setup2Controls& c) override { Shown = c; }
    void FieldFocusShow(Setup2Field f) override { Focused.push_back(f); }
    void FNCCharStartShow() override { ++StartShowCount; }

    Setup2Controls Shown;
    std::vector<Setup2Field> Focused;
    int StartShowCount = 0;
};

class FakeVersionView : public FakeWindow<VersionView> {
public:
    void ControlsShow(const VersionControls& c) override { Shown = c; }
    VersionControls Shown;
};

}  // namespace tavlo::test

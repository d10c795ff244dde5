#pragma once
// The main window without a screen: it records what the controller shows,
// answers message boxes from a queue (MsgBoxRecorder), records the other
// windows it is asked to open and the help it is asked to show, and keeps
// the window placement in memory. tavlo-cli and the tests run the
// controller over it; the hooks let a test act inside pending-event
// processing and inside the settings window.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "jobs/MainView.h"
#include "platform/MsgBox.h"

namespace tavlo {

class HeadlessMainView : public MainView {
public:
    struct Report {
        std::string text, fileName, caption;
    };
    struct HelpCall {
        int64_t owner;
        std::string file;
        int32_t context;
    };
    struct Field {
        std::string text;
        int caret = 0;
    };

    // MainView
    void FieldTextShow(FieldId f, const std::string& text) override;
    void FieldCaretShow(FieldId f, int caret) override;
    void CheckValueShow(CheckId c, bool ticked) override;
    void EnabledShow(MainControl c, bool enabled) override;
    void FocusShow(MainControl c) override { Focus = c; }
    void InfoLineShow(const std::string& text) override { InfoLine = text; }
    void InfoLineVisibleShow(bool visible) override { InfoLineVisible = visible; }
    void InfoCaptionShow(const std::string& text) override { InfoCaption = text; }
    void ProgressVisibleShow(bool visible) override { ProgressVisible = visible; }
    int ProgressFrameWidth() const override { return ProgressFrameInnerWidth; }
    void ProgressBarShow(int width) override { ProgressBarWidth = width; }
    void ProgressTextShow(const std::string& text) override { ProgressText = text; }
    void ProgressText2Show(const std::string& text) override { ProgressText2 = text; }
    void BusyPointerShow(bool busy) override { BusyPointer = busy; }
    // The process id: unique among running programs.
    int64_t WindowHandle() const override;
    void DoEvents() override;
    void Beep() override { ++BeepCount; }
    void Close() override { ++CloseCount; }
    void SettingsWindowShow() override;
    void ReportWindowShow(const std::string& text, const std::string& fileName,
                          const std::string& caption) override;
    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override { return Boxes.Answer(box); }
    // Records the call; answers HelpError.
    std::string HelpOpen(int64_t owner, const std::string& file, int32_t context) override;

    // WindowPlacement, in 1/1440 inch: a 7200 x 4320 window on a 1024 x 768
    // screen at 96 dpi.
    int32_t WindowLeft() const override { return left_; }
    int32_t WindowTop() const override { return top_; }
    int32_t WindowWidth() const override { return 7200; }
    int32_t WindowHeight() const override { return 4320; }
    void WindowMove(int32_t left, int32_t top) override;
    int32_t ScreenWidth() const override { return 15360; }
    int32_t ScreenHeight() const override { return 11520; }

    const Field& FieldShown(FieldId f) const { return fields_[static_cast<size_t>(f)]; }
    bool CheckShown(CheckId c) const { return checks_[static_cast<size_t>(c)]; }
    bool EnabledShown(MainControl c) const { return enabled_[static_cast<size_t>(c)]; }

    // Hooks and what was recorded, open to tavlo-cli and the tests.
    std::function<void()> OnDoEvents;        // runs inside every DoEvents
    std::function<void()> OnSettingsWindow;  // runs while the settings window is open
    MsgBoxRecorder Boxes;
    std::vector<Report> Reports;
    std::vector<HelpCall> HelpCalls;
    std::string HelpError;
    int BeepCount = 0;
    int CloseCount = 0;
    int DoEventsCount = 0;
    int SettingsShownCount = 0;
    MainControl Focus = MainControl::txtInFile;
    std::string InfoLine;
    bool InfoLineVisible = true;
    std::string InfoCaption = "内部情報：";
    bool ProgressVisible = false;
    int ProgressFrameInnerWidth = 300;
    int ProgressBarWidth = 0;
    std::string ProgressText = "0 %";
    std::string ProgressText2 = "0 %";
    bool BusyPointer = false;

private:
    std::array<Field, 2> fields_;
    std::array<bool, 2> checks_ = {false, false};
    std::array<bool, kMainControlCount> enabled_ = {true, true, true, true, true, true,
                                                    true, true, true, true, true};
    int32_t left_ = 0;
    int32_t top_ = 0;
};

}  // namespace tavlo

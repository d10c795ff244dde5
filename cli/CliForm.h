#pragma once
// The headless main form as tavlo-cli runs it: message boxes go to standard
// error as they are shown, the progress display becomes a bar on standard
// error when that is a terminal, and Ctrl-C clears Running at the next
// pending-events point. It also keeps the window placement the settings
// store loads and saves, so a saved position is written back unchanged.
#include <chrono>
#include <cstdint>
#include <string>

#include "jobs/HeadlessForm.h"
#include "settings/SettingStore.h"

namespace tavlo::cli {

class CliForm : public HeadlessForm, public WindowPlacement {
public:
    explicit CliForm(bool progressShown);

    MsgAnswer MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon) override;
    void DoEvents() override;
    bool IsRunning() const override;
    void ProgressVisibleSet(bool visible) override;
    void ProgressBarWidthSet(int width) override;

    // WindowPlacement, in 1/1440 inch; a 1024 x 768 screen at 96 dpi.
    int32_t WindowLeft() const override { return left_; }
    int32_t WindowTop() const override { return top_; }
    int32_t WindowWidth() const override { return 7200; }
    int32_t WindowHeight() const override { return 4320; }
    void WindowMove(int32_t left, int32_t top) override {
        left_ = left;
        top_ = top;
    }
    int32_t ScreenWidth() const override { return 15360; }
    int32_t ScreenHeight() const override { return 11520; }

private:
    void ProgressDraw(bool force);
    void ProgressClear();

    bool progressShown_;
    bool barDrawn_ = false;
    int lastPercent_ = -1;
    std::chrono::steady_clock::time_point lastDraw_{};
    int32_t left_ = 0;
    int32_t top_ = 0;
};

// A program path (Windows form) as the host writes it, for what tavlo-cli
// prints itself; the text unchanged when no host path maps it.
std::string NativePath(const std::string& programPath);

}  // namespace tavlo::cli

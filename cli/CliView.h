#pragma once
// The headless main window as tavlo-cli runs it: message boxes go to
// standard error as they are shown, the progress display becomes a bar on
// standard error when that is a terminal, and Ctrl-C clears Running at the
// next pending-events point, as the close handler's "Yes" does.
#include <chrono>
#include <string>

#include "jobs/HeadlessMainView.h"
#include "jobs/MainController.h"

namespace tavlo::cli {

class CliView : public HeadlessMainView {
public:
    explicit CliView(bool progressShown);
    // The controller whose run Ctrl-C stops.
    void Attach(MainController* controller) { controller_ = controller; }

    MsgAnswer MsgBoxShow(const MsgBoxRequest& box) override;
    void DoEvents() override;
    void ProgressVisibleShow(bool visible) override;
    void ProgressBarShow(int width) override;

private:
    void ProgressDraw(bool force);
    void ProgressClear();

    MainController* controller_ = nullptr;
    bool progressShown_;
    bool barDrawn_ = false;
    int lastPercent_ = -1;
    std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace tavlo::cli

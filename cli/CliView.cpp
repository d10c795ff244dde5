/*
 * Puts the window's message boxes and progress on standard error and passes Ctrl-C on to the run.
 * The progress overrides call the base class first, then draw from ProgressVisible and
 * ProgressBarWidth. ProgressDraw and ProgressClear share barDrawn_, so a bar is wiped only when
 * one is on the screen.
 */
#include "cli/CliView.h"

#include <algorithm>

#include "cli/Console.h"
#include "cli/Interrupt.h"

namespace tavlo::cli {

namespace {
constexpr int kBarCells = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
}  // namespace

CliView::CliView(bool progressShown) : progressShown_(progressShown) {}

MsgAnswer CliView::MsgBoxShow(const MsgBoxRequest& box) {
    // The bar has no line end, so without this the message would start right behind it.
    ProgressClear();
    ConsoleWrite(stderr, "tavlo-cli: " + LineEndsNative(box.text) + "\n");
    return HeadlessMainView::MsgBoxShow(box);
}

void CliView::DoEvents() {
    HeadlessMainView::DoEvents();
    // The interrupt mark is not reset, so each later call clears Running again.
    if (Interrupted() && controller_) controller_->Running = false;
}

void CliView::ProgressVisibleShow(bool visible) {
    HeadlessMainView::ProgressVisibleShow(visible);
    if (visible) {
        lastPercent_ = -1;
        ProgressDraw(true);
    } else {
        ProgressClear();
    }
}

void CliView::ProgressBarShow(int width) {
    HeadlessMainView::ProgressBarShow(width);
    ProgressDraw(false);
}

void CliView::ProgressDraw(bool force) {
    if (!progressShown_ || !ProgressVisible) return;
    // The lower bound of 1 avoids a division by zero, and the clamp keeps both cell counts below
    // from going negative.
    const int frame = std::max(1, ProgressFrameWidth());
    const int percent = std::clamp(ProgressBarWidth * 100 / frame, 0, 100);
    const auto now = std::chrono::steady_clock::now();
    // An unforced draw is skipped at an unchanged percentage or within 100 ms of the last draw,
    // but a first 100 always gets through.
    if (!force &&
        (percent == lastPercent_ || (now - lastDraw_ < kRedrawInterval && percent != 100)))
        return;
    lastPercent_ = percent;
    lastDraw_ = now;
    const int cells = percent * kBarCells / 100;
    // The input field shows the file in progress, in native form.
    const std::string& input = FieldShown(FieldId::InFile).text;
    // Without a slash, npos + 1 wraps to 0 and the whole text is the name.
    const std::string name = input.substr(input.find_last_of('/') + 1);
    ConsoleWrite(stderr, "\r\x1b[K[" + std::string(static_cast<size_t>(cells), '#') +
                             std::string(static_cast<size_t>(kBarCells - cells), '.') + "] " +
                             std::to_string(percent) + "% " + name);
    barDrawn_ = true;
}

void CliView::ProgressClear() {
    if (!barDrawn_) return;
    ConsoleWrite(stderr, "\r\x1b[K");
    barDrawn_ = false;
}

}  // namespace tavlo::cli

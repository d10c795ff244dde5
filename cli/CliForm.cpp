/*
 * Shows a headless run on the terminal. Each override passes its call to HeadlessForm and adds the
 * console side: messages, a progress bar and the reaction to an interrupt. The bar occupies one
 * line of standard error that is redrawn in place, and barDrawn_ records whether it is there, so
 * that a message can wipe it first.
 */
#include "cli/CliForm.h"

#include <algorithm>

#include "cli/Console.h"
#include "cli/Interrupt.h"
#include "platform/DriveMap.h"
#include "platform/PathText.h"

namespace tavlo::cli {

namespace {
constexpr int kBarCells = 30;
constexpr auto kRedrawInterval = std::chrono::milliseconds(100);
}  // namespace

std::string NativePath(const std::string& programPath) {
    // Exactly the name the program writes or moves, never another file that
    // differs from it in case.
    const auto host = HostPathGet(programPath, NameMatch::Exact);
    return host ? *host : programPath;
}

CliForm::CliForm(bool progressShown) : progressShown_(progressShown) {}

MsgAnswer CliForm::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon) {
    // Without this the message would be appended to the bar's line.
    ProgressClear();
    ConsoleWrite(stderr, "tavlo-cli: " + LineEndsNative(text) + "\n");
    return HeadlessForm::MsgBox(text, buttons, icon);
}

void CliForm::DoEvents() {
    HeadlessForm::DoEvents();
    // The close handler's "Yes": the run stops at its next check.
    if (Interrupted()) Running = false;
}

// Asks for the interrupt itself too, so a stop is seen even before DoEvents has cleared Running.
bool CliForm::IsRunning() const {
    return Running && !Interrupted();
}

void CliForm::ProgressVisibleSet(bool visible) {
    HeadlessForm::ProgressVisibleSet(visible);
    if (visible) {
        lastPercent_ = -1;
        ProgressDraw(true);
    } else {
        ProgressClear();
    }
}

void CliForm::ProgressBarWidthSet(int width) {
    HeadlessForm::ProgressBarWidthSet(width);
    ProgressDraw(false);
}

void CliForm::ProgressDraw(bool force) {
    if (!progressShown_ || !ProgressVisible) return;
    // At least 1, so a frame without width cannot cause a division by zero. A bar of 45 in a frame
    // of 60 gives 75 percent, and 75 * 30 / 100 = 22 cells.
    const int frame = std::max(1, ProgressFrameWidth());
    const int percent = std::clamp(ProgressBarWidth * 100 / frame, 0, 100);
    const auto now = std::chrono::steady_clock::now();
    // An unforced redraw needs a changed percentage and 100 ms since the last one; 100 percent
    // skips the wait, so the full bar is not missed.
    if (!force &&
        (percent == lastPercent_ || (now - lastDraw_ < kRedrawInterval && percent != 100)))
        return;
    lastPercent_ = percent;
    lastDraw_ = now;
    const int cells = percent * kBarCells / 100;
    std::string name = FileNameGet(FieldText(FieldId::InFile));
    ConsoleWrite(stderr, "\r\x1b[K[" + std::string(static_cast<size_t>(cells), '#') +
                             std::string(static_cast<size_t>(kBarCells - cells), '.') + "] " +
                             std::to_string(percent) + "% " + name);
    barDrawn_ = true;
}

void CliForm::ProgressClear() {
    // Keeps the escape sequence out of the output when no bar was drawn.
    if (!barDrawn_) return;
    ConsoleWrite(stderr, "\r\x1b[K");
    barDrawn_ = false;
}

}  // namespace tavlo::cli

#pragma once
// Ctrl-C. While a run may be writing files, SIGINT only marks the run as
// interrupted; the view then clears Running at its next pending-events
// point, and the job abandons the file in progress (its temporary file is
// deleted, no partial output is left). Outside such a stretch the program
// ends at once with status 130. Once a run has begun, SIGINT stays deferred
// to the end of the program, so the exit status says what the run did.
namespace tavlo::cli {

void InterruptInstall();
// Between these, SIGINT is deferred (the run or the settings save is going on).
void InterruptDefer(bool defer);
// True once SIGINT arrived while deferred.
bool Interrupted();

constexpr int kInterruptExit = 130;

}  // namespace tavlo::cli

#pragma once
// Run results: what a run over the main window's fields ended with. The run
// button puts the focus by them, a start from the command line beeps on
// RunDone, and tavlo-cli's exit status is the negated result.
#include <cstdint>

namespace tavlo {

enum RunResult : int16_t {
    RunDone = 0,
    RunInputFault = -1,   // input problem, or a conversion failed
    RunOutputFault = -2,  // output problem
    RunNoConversion = -3,
    RunCancelled = -6,  // the window is being closed
};
static_assert(RunDone == 0 && RunInputFault == -1 && RunOutputFault == -2 &&
              RunNoConversion == -3 && RunCancelled == -6);

}  // namespace tavlo

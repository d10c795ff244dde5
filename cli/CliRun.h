#pragma once
// The three things tavlo-cli does with the main window's controller after
// start-up: convert, print the survey report, print the target list.
#include "cli/CliOptions.h"
#include "jobs/MainController.h"
#include "jobs/RunResult.h"

namespace tavlo::cli {

// Each returns the exit status.
int CliConvert(MainController& window, const CliOptions& options);
int CliReport(MainController& window, const CliOptions& options);
int CliList(MainController& window, const CliOptions& options);

// The exit status for a run result.
int ExitStatusGet(RunResult runResult, bool interrupted);

}  // namespace tavlo::cli

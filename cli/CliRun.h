#pragma once
// The three things tavlo-cli does over the headless form after start-up:
// convert, print the survey report, print the target list.
#include "cli/CliForm.h"
#include "cli/CliOptions.h"

namespace tavlo::cli {

// Each returns the exit status.
int CliConvert(CliForm& form, const CliOptions& options);
int CliReport(CliForm& form, const CliOptions& options);
int CliList(CliForm& form, const CliOptions& options);

// The exit status for a run result.
int ExitStatusGet(int16_t runResult, bool interrupted);

}  // namespace tavlo::cli

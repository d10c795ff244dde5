#pragma once
// The automatic set-up of the main window, run on every change of the input
// field: proposes the output, ticks the two conversion check boxes for what
// the file needs and describes the file in the information line. During a
// run (RunKind not 0) it leaves the enabled states of the check boxes alone.
#include <cstdint>
#include <string>

#include "jobs/MainController.h"

namespace tavlo {

void AutoSetup(MainController& form);

// The information line's description of a file from its survey flags:
// line-end style and "ﾃｷｽﾄ  ", or "ﾊﾞｲﾅﾘｰ  " for binary data (flags 0).
std::string SurveyKindText(uint16_t flags);
// The line-end part of it: "DOS", "Mac", "Unix", "不明" for several, "" for none.
std::string LineEndsText(uint16_t flags);

}  // namespace tavlo

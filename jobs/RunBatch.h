#pragma once
// A run over whatever the main window's two fields hold: one file, a folder,
// a wildcard pattern, or a quoted list of entries with a list of outputs of
// the same length. Every entry is validated before any file is touched; each
// file then goes through the input field (so the automatic set-up prepares
// its check boxes and output name) and the per-file job. Every problem is
// shown in a message box and ends the run.
#include <cstdint>
#include <string>

#include "jobs/MainController.h"
#include "jobs/RunResult.h"

namespace tavlo {

// The whole run. restoreFields puts the two field texts back afterwards (the
// run button); the command-line start passes false. Closes the window when
// the run was cancelled.
RunResult Tavlo_Click_Etc(MainController& form, bool restoreFields);

// Validates and pairs all entries, then processes the pairs.
RunResult Tavlo_Click_EtcSub1(MainController& form);
// Processes one pair of input entry and output.
RunResult Tavlo_Click_EtcSub2(MainController& form, const std::string& in, const std::string& out);
// Processes one folder (no trailing "\"), its sub-folders when FileSubDir is
// set. outFolder is never walked as input where it lies inside inFolder.
RunResult Tavlo_Click_EtcSub3(MainController& form, const std::string& inFolder,
                              const std::string& outFolder);
// Runs the job for the current fields and check boxes; turns its result
// into a message and a run result.
RunResult Tavlo_Click_File(MainController& form);

}  // namespace tavlo

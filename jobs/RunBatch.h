#pragma once
// A run over whatever the main window's two fields hold: one file, a folder,
// a wildcard pattern, or a quoted list of entries with a list of outputs of
// the same length. Every entry is validated before any file is touched; each
// file then goes through the input field (so the automatic set-up prepares
// its check boxes and output name) and the per-file job. Every problem is
// shown in a message box and ends the run.
#include <cstdint>
#include <string>

#include "jobs/MainForm.h"

namespace tavlo {

// Run results.
constexpr int16_t RunDone = 0;
constexpr int16_t RunInputFault = -1;   // input problem, or a conversion failed
constexpr int16_t RunOutputFault = -2;  // output problem
constexpr int16_t RunNoConversion = -3;
constexpr int16_t RunCancelled = -6;  // the window is being closed

// The run button: runs with the fields restored afterwards, then beeps and
// focuses the exit button on success, or focuses the field at fault.
int16_t comTavlo_Click(MainForm& form);

// The whole run. restoreFields puts the two field texts back afterwards (the
// run button); the command-line start passes false. Closes the window when
// the run was cancelled.
int16_t Tavlo_Click_Etc(MainForm& form, bool restoreFields);

// Validates and pairs all entries, then processes the pairs.
int16_t Tavlo_Click_EtcSub1(MainForm& form);
// Processes one pair of input entry and output.
int16_t Tavlo_Click_EtcSub2(MainForm& form, const std::string& in, const std::string& out);
// Processes one folder (no trailing "\"), its sub-folders when FileSubDir is
// set. outFolder is never walked as input where it lies inside inFolder.
int16_t Tavlo_Click_EtcSub3(MainForm& form, const std::string& inFolder,
                            const std::string& outFolder);
// Runs the job for the current fields and check boxes; turns its result
// into a message and a run result.
int16_t Tavlo_Click_File(MainForm& form);

}  // namespace tavlo

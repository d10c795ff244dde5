#pragma once
// The per-file job: converts one input file into one output file through a
// temporary file, keeps or removes an existing output, carries time stamps
// and permissions over and deletes the source when asked.
#include <cstdint>
#include <string>

#include "jobs/MainController.h"

namespace tavlo {

// Bits of the job mode word.
constexpr int16_t JobMBCut = 0x0001;    // remove the MacBinary header (chkMBCut)
constexpr int16_t JobTextCnv = 0x0002;  // text conversion (chkTextCnv)

// Job results; the run turns each into its message and run result.
enum JobResult : int16_t {
    JobDone = 0,
    JobNoInputFile = -1,  // the input file does not exist
    JobNoInputName = -2,
    JobNoOutputName = -3,
    JobFailed = -5,
    JobCancelled = -6,
    JobDiskFull = -7,  // the disk of the temporary folder is full
};
static_assert(JobDone == 0 && JobNoInputFile == -1 && JobNoInputName == -2 &&
              JobNoOutputName == -3 && JobFailed == -5 && JobCancelled == -6 && JobDiskFull == -7);

// Converts iFnm into ofnm (full Windows-style paths) as cMode asks. An
// existing output is dealt with only after the conversion has succeeded,
// and is never replaced by accident: when it cannot be moved away or
// deleted, the job fails and the old output stays.
JobResult Tavlo(MainController& form, const std::string& ofnm, const std::string& iFnm,
                int16_t cMode);

// Rewrites the fork lengths of a kept MacBinary header: newLength as the data
// fork, 0 as the resource fork. 0 done, 1 file shorter than 128 bytes, -1 the
// file could not be read or written.
int16_t MBInfPut(const std::string& path, int32_t newLength);

// The temporary file of the window's jobs: "TVL" + window handle + ".tmp" in
// the TMP folder.
std::string JobTempPathGet(const MainController& form);

}  // namespace tavlo

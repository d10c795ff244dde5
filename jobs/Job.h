#pragma once
// The per-file job: converts one input file into one output file through a
// temporary file, keeps or removes an existing output, carries time stamps
// and permissions over and deletes the source when asked.
#include <cstdint>
#include <string>

#include "jobs/MainController.h"

namespace tavlo {

class BinFile;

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
    // The disk of the output is full: the copy beside the output, made when
    // the temporary folder lies on another file system, did not fit.
    JobOutputDiskFull = -8,
    // The output's name (or a folder of its path) is longer than this host
    // allows, though it may fit Windows' limit of 255 code page 932 bytes.
    JobNameTooLong = -9,
    // No working file could be made in the temporary folder: every name it
    // tried was taken (JobTempNamesTaken), or the folder refused (JobTempFailed).
    JobTempNamesTaken = -10,
    JobTempFailed = -11,
};
static_assert(JobDone == 0 && JobNoInputFile == -1 && JobNoInputName == -2 &&
              JobNoOutputName == -3 && JobFailed == -5 && JobCancelled == -6 && JobDiskFull == -7 &&
              JobOutputDiskFull == -8 && JobNameTooLong == -9);

// Converts iFnm into ofnm (full Windows-style paths) as cMode asks. An
// existing output is dealt with only after the conversion has succeeded,
// and is never replaced by accident: when it cannot be moved away or
// deleted, the job fails and the old output stays. The input is found as a
// person named it, in any letter case; the output, its backup and every file
// the job deletes or moves are exactly the names given. Within a run (see
// RunRecord) an output or backup the run made earlier is never replaced,
// moved away or deleted: the later file takes the next free name.
JobResult Tavlo(MainController& form, const std::string& ofnm, const std::string& iFnm,
                int16_t cMode);
// The same when the caller has just looked up ofnm's folder: outFolderHost
// is its host path (as AttrGet gave it), so the job does not look it up
// again; "" lets the job find it.
JobResult Tavlo(MainController& form, const std::string& ofnm, const std::string& iFnm,
                int16_t cMode, const std::string& outFolderHost);

// Rewrites the fork lengths of a kept MacBinary header: newLength as the data
// fork, 0 as the resource fork. 0 done, 1 file shorter than 128 bytes, -1 the
// file could not be read or written.
int16_t MBInfPut(const std::string& path, int32_t newLength);
// The same on an open file (read and write).
int16_t MBInfPut(BinFile& file, int32_t newLength);

// The temporary file of the jobs: "TVL" + process id + ".tmp" in the TMP
// folder. The name says which process made it, so the files of killed runs
// can be told from those of running ones.
std::string JobTempPathGet(const MainController& form);

}  // namespace tavlo

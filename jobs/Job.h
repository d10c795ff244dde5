#pragma once
// The per-file job: converts one input file into one output file through a
// temporary file, keeps or removes an existing output, carries time stamps
// and permissions over and deletes the source when asked.
#include <cstdint>
#include <string>

#include "jobs/MainForm.h"

namespace tavlo {

class BinFile;

// Bits of the job mode word.
constexpr int16_t JobMBCut = 0x0001;    // remove the MacBinary header (chkMBCut)
constexpr int16_t JobTextCnv = 0x0002;  // text conversion (chkTextCnv)

// Job results.
constexpr int16_t JobDone = 0;
constexpr int16_t JobNoInputFile = -1;  // the input file does not exist
constexpr int16_t JobNoInputName = -2;
constexpr int16_t JobNoOutputName = -3;
constexpr int16_t JobFailed = -5;
constexpr int16_t JobCancelled = -6;
constexpr int16_t JobDiskFull = -7;  // the disk of the temporary folder is full
// The disk of the output is full: the copy beside the output, made when the
// temporary folder lies on another file system, did not fit.
constexpr int16_t JobOutputDiskFull = -8;

// Converts iFnm into ofnm (full Windows-style paths) as cMode asks. An
// existing output is dealt with only after the conversion has succeeded,
// and is never replaced by accident: when it cannot be moved away or
// deleted, the job fails and the old output stays.
int16_t Tavlo(MainForm& form, const std::string& ofnm, const std::string& iFnm, int16_t cMode);

// Rewrites the fork lengths of a kept MacBinary header: newLength as the data
// fork, 0 as the resource fork. 0 done, 1 file shorter than 128 bytes, -1 the
// file could not be read or written.
int16_t MBInfPut(const std::string& path, int32_t newLength);
// The same on an open file (read and write).
int16_t MBInfPut(BinFile& file, int32_t newLength);

// The temporary file of the jobs: "TVL" + process id + ".tmp" in the TMP
// folder. The name says which process made it, so the files of killed runs
// can be told from those of running ones.
std::string JobTempPathGet(const MainForm& form);

}  // namespace tavlo

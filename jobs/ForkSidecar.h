#pragma once
// The AppleDouble file "._" + output name that keeps a MacBinary file's
// resource fork and Finder information beside its output (setting RsrcKeep).
// It is written complete under a working name in the output's folder before
// any name is touched, and follows its output: an old one goes to the
// backup's "._" name, to the trash, or is replaced, as the old output did.
#include <cstdint>
#include <optional>
#include <string>

#include "jobs/Job.h"
#include "jobs/MBInfo.h"
#include "platform/BinFile.h"
#include "platform/DriveMap.h"
#include "platform/FileTime.h"

namespace tavlo {

class MainController;
class RunRecord;

// The working file; removed when the job ends unless it took its name.
struct ForkSidecar {
    BinFile file;
    bool placed = false;
    ~ForkSidecar();
};

// True when the job keeps the resource fork of a MacBinary input beside its
// output: the setting asks for it and the fork holds something.
bool ForkSidecarWanted(uint32_t rsrcForkLen);

// The "._" name of a file beside it.
std::optional<HostPath> ForkSidecarPath(const HostPath& file);

// Writes the sidecar of the open MacBinary input into a working file in the
// host folder, with the output's permissions and times.
JobResult ForkSidecarWrite(BinFile& in, const MBInfo& info, const std::string& hostFolder, int perm,
                           const FileStamps* stamps, ForkSidecar& side);

// Once the output has its name `target`: moves an old "._" file of that name
// out of the way as the old output went (to the "._" name of `outAside`, the
// old output's backup, or to the trash; replaced otherwise), then puts the
// new sidecar in place when `side` is given. The source, and what the run
// made or has still to convert, are never moved or replaced for it: the job
// fails instead.
JobResult ForkSidecarPlace(MainController& form, ForkSidecar* side, const HostPath& target,
                           const HostPath& source, const std::optional<HostPath>& outAside,
                           RunRecord* record);

}  // namespace tavlo

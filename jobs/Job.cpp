#include "jobs/Job.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <set>

#include "engine/Convert.h"
#include "engine/file/ConvertFile.h"
#include "engine/Survey.h"
#include "gaiji/SettingContext.h"
#include "jobs/EngineHostScope.h"
#include "jobs/MacBinary.h"
#include "platform/BinFile.h"
#include "platform/DriveMap.h"
#include "platform/FileMove.h"
#include "platform/FileSys.h"
#include "platform/FileTime.h"
#include "platform/PathText.h"
#include "platform/TempFile.h"
#include "platform/Trash.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

constexpr int32_t kHeaderSize = 128;

// The three time stamps of the input and whether they are known.
struct Times {
    SYSTEMTIME created, modified, accessed;
    bool obtained = false;
};

// The progress display that stands in for the information line during a job.
class ProgressDisplay {
public:
    explicit ProgressDisplay(MainForm& form) : form_(form) {}
    void Show() {
        mbCutEnabled_ = form_.CheckEnabled(CheckId::MBCut);
        form_.BusyPointerSet(true);
        form_.ProgressBarWidthSet(0);
        form_.ProgressVisibleSet(true);
        form_.ProgressTextSet(" 0 %");
        form_.InfoLineVisibleSet(false);
        caption_ = form_.InfoCaption();
        form_.InfoCaptionSet("進行状況：");
        form_.DoEvents();
    }
    int16_t Restore(int16_t result) {
        form_.CheckEnabledSet(CheckId::MBCut, mbCutEnabled_);
        form_.BusyPointerSet(false);
        form_.ProgressVisibleSet(false);
        form_.InfoLineVisibleSet(true);
        form_.InfoCaptionSet(caption_);
        return result;
    }

private:
    MainForm& form_;
    bool mbCutEnabled_ = true;
    std::string caption_;
};

// The host folder a host path lies in.
std::string HostFolderOf(const std::string& host) {
    const size_t slash = host.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : host.substr(0, slash);
}

// A run killed while it copied into an output folder leaves its working
// file there; the first copy of this process into a folder removes such
// leftovers of this user.
void StaleRemoveOnce(const std::string& hostFolder) {
    static std::set<std::string> swept;
    if (swept.size() < 4096 && swept.insert(hostFolder).second) TempStaleRemove(hostFolder);
}

// The job's working files: the temporary file in TMP, written through the
// descriptor of its exclusive creation, and, when the output lies on another
// file system, its copy beside the output. Whichever of them has not become
// the output is removed when the job ends, by a name checked to be it.
struct WorkFiles {
    BinFile temp;
    BinFile copy;
    const BinFile* placed = nullptr;

    ~WorkFiles() {
        for (BinFile* f : {&temp, &copy}) {
            if (f != placed) TempFileRemove(*f);
            f->Close();
        }
    }
};

// Moves or deletes an existing output as FileMode says; `found` tells
// whether there was one. False when a step failed; the old output is then
// still there or already in its backup place.
bool OldOutputClear(MainForm& form, const std::string& ofnm, const std::string& iFnm, bool& found) {
    found = FileExist(ofnm);
    if (!found) return true;
    if (Setting.FileMode & FileBackupBak) {
        const std::string bak = ExtNameCut(ofnm) + ".bak";
        // An output that itself ends in ".bak" is replaced, not kept.
        if (FileNameComp(bak, ofnm) == 0) return FileDelete(ofnm) == 0;
        // The backup name may be the input itself (a.bak converted to a.txt):
        // the source is not deleted to make room for the old output.
        if (FileSameCheck(bak, iFnm)) return false;
        if (FileExist(bak) && FileDelete(bak) != 0) return false;
        return FileMoveNoReplace(ofnm, bak);
    }
    if (Setting.FileMode & FileBackupTrash) {
        TrashMove(form.WindowHandle(), ofnm);
        return !FileExist(ofnm);
    }
    return FileDelete(ofnm) == 0;
}

// Steps after a successful conversion: the kept header, the old output, the
// move into place, times, permissions and the source.
int16_t OutputPlace(MainForm& form, WorkFiles& work, const std::string& ofnm,
                    const std::string& iFnm, bool keepHeader, const Times& times, int perm) {
    form.ProgressText2Set(" 100 %");
    if (keepHeader) {
        const int64_t length = work.temp.Length();
        if (length < kHeaderSize) return JobFailed;
        MBInfPut(work.temp, static_cast<int32_t>(length - kHeaderSize));
    }
    auto hostOut = HostPathGet(ofnm);
    if (!hostOut) return JobFailed;
    const std::string folder = HostFolderOf(*hostOut);
    const bool sourceDeleted = (Setting.FileMode & FileMotoDelete) && FileNameComp(iFnm, ofnm) != 0;
    BinFile* file = &work.temp;
    if (!TempFileSameDevice(work.temp, folder)) {
        // Across file systems the output is made complete and closed beside
        // its final name before the old output is touched: a kill or a full
        // disk during the copy leaves the old output where it was.
        StaleRemoveOnce(folder);
        file = &work.copy;
        if (!TempFileCopy(work.temp, folder, *file, sourceDeleted)) {
            return errno == ENOSPC ? JobOutputDiskFull : JobFailed;
        }
        if (times.obtained) FileTimeSet(*file, times.created, times.modified, times.accessed);
        if (!FilePermSet(*file, perm)) return JobFailed;
        errno = 0;
        if (!file->Close()) return errno == ENOSPC ? JobOutputDiskFull : JobFailed;
    }
    bool oldFound = false;
    if (!OldOutputClear(form, ofnm, iFnm, oldFound)) return JobFailed;
    // With the old output gone, the name may now resolve as it is written.
    if (oldFound) hostOut = HostPathGet(ofnm);
    if (!hostOut || !TempFileMove(*file, *hostOut)) return JobFailed;
    work.placed = file;
    if (file->IsOpen()) {
        // The temporary file itself: its permissions are widened only now
        // that it has left the TMP folder, which others may read.
        if (times.obtained) FileTimeSet(*file, times.created, times.modified, times.accessed);
        if (!FilePermSet(*file, perm)) return JobFailed;
        if (!file->Close()) return JobFailed;
    }
    // The textual check misses other spellings of one path, so the file
    // itself is compared as well: the output is never deleted as the source.
    if (sourceDeleted && !FileSameCheck(iFnm, ofnm)) {
        FileDelete(iFnm);  // a link is deleted itself; a failure is ignored
    }
    return JobDone;
}

}  // namespace

std::string JobTempPathGet(const MainForm& /*form*/) {
    return BackslashAdd(TempFolderGet()) + TempFileName();
}

int16_t Tavlo(MainForm& form, const std::string& ofnm, const std::string& iFnm, int16_t cMode) {
    if (iFnm.empty()) return JobNoInputName;
    if (ofnm.empty()) return JobNoOutputName;
    if (!FileExist(iFnm)) return JobNoInputFile;
    if (cMode == 0 && FileNameComp(iFnm, ofnm) == 0) return JobDone;

    EngineHostScope host(form);
    // The input is opened once: its times, permissions and length come from
    // the open file, and the pass reads it.
    BinFile in;
    if (!in.Open(iFnm, BinFile::Mode::Read)) return JobFailed;
    Times times;
    times.obtained = FileTimeGet(in, times.created, times.modified, times.accessed) == 0;
    const int perm = static_cast<int>(in.OpenStat().st_mode & 0777);

    MBInfo info;
    uint16_t flags = 0;
    int32_t offset = 0;
    int64_t length = 0;
    bool keepHeader = false;
    if (FileTypeChk(form, iFnm, info, flags) == KindMacBinary) {
        offset = kHeaderSize;
        length = info.DataForkLen;
        if (Setting.FileMode & FileMacName) {
            times.created = info.Created;
            times.modified = times.accessed = info.Modified;
            times.obtained = true;
        }
        keepHeader = !(cMode & JobMBCut);
    } else {
        length = in.OpenStat().st_size;
    }
    // A length the conversion cannot count would silently cut the output short.
    if (length < 0 || length + offset > INT32_MAX) return JobFailed;
    if ((cMode & JobTextCnv) && flags == 0) flags = Bin | SJis | DOS | ModeSJis;

    ProgressDisplay display(form);
    display.Show();
    if (!form.Running) return JobCancelled;

    // The temporary name is the program's own: it is used as it is spelled,
    // never looked up case-blind, so it cannot land on another file.
    const auto tempFolder = HostPathGet(TempFolderGet());
    WorkFiles work;
    errno = 0;
    if (!tempFolder || !TempFileCreate(*tempFolder, work.temp)) {
        return display.Restore(errno == ENOSPC ? JobDiskFull : JobFailed);
    }
    int16_t result = TavloConv(SettingContextGet(), work.temp, in, offset,
                               static_cast<int32_t>(length), cMode, flags, keepHeader);
    in.Close();
    if (result == ConvDone) result = OutputPlace(form, work, ofnm, iFnm, keepHeader, times, perm);
    return display.Restore(result);
}

int16_t MBInfPut(const std::string& path, int32_t newLength) {
    BinFile file;
    if (!file.Open(path, BinFile::Mode::Update)) return -1;
    return MBInfPut(file, newLength);
}

int16_t MBInfPut(BinFile& file, int32_t newLength) {
    const int64_t length = file.Length();
    if (length < 0) return -1;
    if (length < kHeaderSize) return 1;
    unsigned char header[kHeaderSize];
    if (file.ReadAt(0, header, kHeaderSize) != kHeaderSize) return -1;
    const auto n = static_cast<uint32_t>(newLength);
    for (int i = 0; i < 4; ++i) {
        header[83 + i] = static_cast<unsigned char>(n >> (24 - 8 * i));
        header[87 + i] = 0;
    }
    return file.WriteAt(0, header, kHeaderSize) ? 0 : -1;
}

}  // namespace tavlo

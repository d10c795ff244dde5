#include "jobs/Job.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

#include "engine/Convert.h"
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

// Removes whatever has the temporary file's name, without following a link.
bool TempRemove(const std::string& hostPath) {
    struct stat st {};
    if (lstat(hostPath.c_str(), &st) != 0) return errno == ENOENT;
    return unlink(hostPath.c_str()) == 0;
}

// Creates the temporary file afresh, exclusively and readable by its owner
// only: the TMP folder may be writable by others, and the name is
// predictable. Whatever is in the way is removed first.
bool TempCreate(const std::string& winPath) {
    const auto host = HostPathGet(winPath);
    if (!host) return false;
    for (int attempt = 0; attempt < 3; ++attempt) {
        BinFile file;
        if (file.Open(winPath, BinFile::Mode::CreateNew)) return true;
        if (errno != EEXIST || !TempRemove(*host)) return false;
    }
    return false;
}

// Moves or deletes an existing output as FileMode says. False when a step
// failed; the old output is then still there or already in its backup place.
bool OldOutputClear(MainForm& form, const std::string& ofnm, const std::string& iFnm) {
    if (!FileExist(ofnm)) return true;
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
int16_t OutputPlace(MainForm& form, const std::string& temp, const std::string& ofnm,
                    const std::string& iFnm, bool keepHeader, const Times& times, int perm) {
    form.ProgressText2Set(" 100 %");
    if (keepHeader) {
        BinFile file;
        const int64_t length = file.Open(temp, BinFile::Mode::Read) ? file.Length() : -1;
        file.Close();
        if (length < kHeaderSize) return JobFailed;
        MBInfPut(temp, static_cast<int32_t>(length - kHeaderSize));
    }
    if (!OldOutputClear(form, ofnm, iFnm)) return JobFailed;
    if (!FileMoveNoReplace(temp, ofnm)) return JobFailed;
    if (times.obtained) FileTimeSet(ofnm, times.created, times.modified, times.accessed);
    if (!FilePermSet(ofnm, perm)) return JobFailed;
    // The textual check misses other spellings of one path, so the file
    // itself is compared as well: the output is never deleted as the source.
    if ((Setting.FileMode & FileMotoDelete) && FileNameComp(iFnm, ofnm) != 0 &&
        !FileSameCheck(iFnm, ofnm)) {
        FileDelete(iFnm);  // clears the attributes first; a failure is ignored
    }
    return JobDone;
}

}  // namespace

std::string JobTempPathGet(const MainForm& form) {
    return BackslashAdd(TempFolderGet()) + "TVL" + std::to_string(form.WindowHandle()) + ".tmp";
}

int16_t Tavlo(MainForm& form, const std::string& ofnm, const std::string& iFnm, int16_t cMode) {
    if (iFnm.empty()) return JobNoInputName;
    if (ofnm.empty()) return JobNoOutputName;
    if (!FileExist(iFnm)) return JobNoInputFile;
    if (cMode == 0 && FileNameComp(iFnm, ofnm) == 0) return JobDone;

    EngineHostScope host(form);
    Times times;
    times.obtained = FileTimeGet(iFnm, times.created, times.modified, times.accessed) == 0;
    const int perm = FilePermGet(iFnm);
    if (perm < 0) return JobFailed;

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
        BinFile in;
        length = in.Open(iFnm, BinFile::Mode::Read) ? in.Length() : -1;
    }
    // A length the conversion cannot count would silently cut the output short.
    if (length < 0 || length + offset > INT32_MAX) return JobFailed;
    if ((cMode & JobTextCnv) && flags == 0) flags = Bin | SJis | DOS | ModeSJis;

    ProgressDisplay display(form);
    display.Show();
    if (!form.Running) return JobCancelled;

    const std::string temp = JobTempPathGet(form);
    const auto tempHost = HostPathGet(temp);
    if (!tempHost || !TempCreate(temp)) return display.Restore(JobFailed);
    int16_t result = TavloConv(SettingContextGet(), temp, iFnm, offset,
                               static_cast<int32_t>(length), cMode, flags, keepHeader);
    if (result == ConvDone) result = OutputPlace(form, temp, ofnm, iFnm, keepHeader, times, perm);
    if (result != JobDone) TempRemove(*tempHost);
    return display.Restore(result);
}

int16_t MBInfPut(const std::string& path, int32_t newLength) {
    int64_t length = -1;
    {
        BinFile probe;
        if (probe.Open(path, BinFile::Mode::Read)) length = probe.Length();
    }
    if (length < 0) return -1;
    if (length < kHeaderSize) return 1;
    BinFile file;
    if (!file.Open(path, BinFile::Mode::Update)) return -1;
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

#include "jobs/Job.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <optional>

#include "engine/Convert.h"
#include "engine/Survey.h"
#include "jobs/EngineHostScope.h"
#include "jobs/MacBinary.h"
#include "jobs/RunRecord.h"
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
    FileStamps stamps;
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
bool TempCreate(const HostPath& temp) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        BinFile file;
        if (file.Open(temp.win, BinFile::Mode::CreateNew)) return true;
        if (errno != EEXIST || !TempRemove(temp.host)) return false;
    }
    return false;
}

// The path that takes a file when the one planned holds something this run
// made: the next free name.
std::optional<HostPath> FreeTargetGet(const HostPath& planned) {
    const std::string name = FreeNameGet(planned.win);
    if (name.empty()) return std::nullopt;
    return HostPathResolve(name, NameMatch::Exact);
}

// Notes in the run's record a file the run has put in place, and the name it
// was meant to have when it got another.
void MadeNote(RunRecord* record, const HostPath& planned, const HostPath& given,
              const std::string& keptOf = "") {
    if (!record) return;
    record->MadeAdd(given);
    if (given.host != planned.host) record->RenameAdd({planned.win, given.win, keptOf});
}

// Moves or deletes an existing output as FileMode says. JobDone when the name
// is free now; otherwise the old output is still there or already in its
// backup place.
int16_t OldOutputClear(MainForm& form, const HostPath& out, const HostPath& in, RunRecord* record) {
    if (!FileExist(out)) return JobDone;
    if (Setting.FileMode & FileBackupBak) {
        const auto planned = HostPathResolve(ExtNameCut(out.win) + ".bak", NameMatch::Exact);
        if (!planned) return JobFailed;
        std::optional<HostPath> bak = planned;
        // An output that itself ends in ".bak" is replaced, not kept.
        if (FileNameComp(bak->win, out.win) == 0) return FileDelete(out) == 0 ? JobDone : JobFailed;
        // The backup name may be the input itself (a.bak converted to a.txt):
        // the source is not deleted to make room for the old output.
        if (FileSameCheck(*bak, in)) return JobFailed;
        if (FileExist(*bak)) {
            // A backup this run made keeps its name; this one takes the next.
            if (record && record->Made(*bak)) {
                bak = FreeTargetGet(*planned);
                if (!bak) return JobFailed;
            } else if (FileDelete(*bak) != 0) {
                return JobFailed;
            }
        }
        if (!HostPathFits(bak->host)) return JobNameTooLong;
        if (!FileMoveNoReplace(out, *bak)) return JobFailed;
        MadeNote(record, *planned, *bak, out.win);
        return JobDone;
    }
    if (Setting.FileMode & FileBackupTrash) {
        TrashMove(form.WindowHandle(), out);
        return FileExist(out) ? JobFailed : JobDone;
    }
    return FileDelete(out) == 0 ? JobDone : JobFailed;
}

// Steps after a successful conversion: the kept header, the old output, the
// move into place, times, permissions and the source.
int16_t OutputPlace(MainForm& form, const HostPath& temp, const HostPath& out, const HostPath& in,
                    bool keepHeader, const Times& times, int perm) {
    form.ProgressText2Set(" 100 %");
    if (keepHeader) {
        BinFile file;
        const int64_t length = file.Open(temp.win, BinFile::Mode::Read) ? file.Length() : -1;
        file.Close();
        if (length < kHeaderSize) return JobFailed;
        MBInfPut(temp.win, static_cast<int32_t>(length - kHeaderSize));
    }
    RunRecord* record = RunRecordCurrent();
    std::optional<HostPath> target = out;
    // An output this run wrote earlier (two inputs with one Macintosh name)
    // stays; this one takes the next free name.
    if (record && FileExist(out) && record->Made(out)) {
        target = FreeTargetGet(out);
        if (!target) return JobFailed;
        if (!HostPathFits(target->host)) return JobNameTooLong;
    }
    if (const int16_t r = OldOutputClear(form, *target, in, record)) return r;
    if (!FileMoveNoReplace(temp, *target)) {
        return errno == ENAMETOOLONG ? JobNameTooLong : JobFailed;
    }
    MadeNote(record, out, *target);
    if (times.obtained) FileStampsSet(*target, times.stamps);
    if (!FilePermSet(*target, perm)) return JobFailed;
    // The textual check misses other spellings of one path, so the file
    // itself is compared as well: the output is never deleted as the source.
    // Nor is a file this run made, whose data may exist nowhere else.
    if ((Setting.FileMode & FileMotoDelete) && FileNameComp(in.win, target->win) != 0 &&
        !FileSameCheck(in, *target) && !(record && record->Made(in))) {
        // From here on the output is the only copy of the data: it must be
        // on the device first, so a crash or power loss leaves one of the two.
        if (!FileDurableMake(*target)) return JobFailed;
        FileDelete(in);  // clears the attributes first; a failure is ignored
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

    // Each path is resolved once: the input as a person named it, the
    // output exactly as written.
    const auto in = HostPathResolve(iFnm, NameMatch::CaseBlind);
    const auto out = HostPathResolve(ofnm, NameMatch::Exact);
    if (!in || !out) return JobFailed;
    if (!HostPathFits(out->host)) return JobNameTooLong;

    EngineHostScope host(form);
    Times times;
    times.obtained = FileStampsGet(*in, times.stamps) == 0;
    const int perm = FilePermGet(*in);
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
            // The Macintosh dates are local times by nature.
            times.stamps.created = FileStampFromLocal(info.Created);
            times.stamps.modified = times.stamps.accessed = FileStampFromLocal(info.Modified);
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

    const auto temp = HostPathResolve(JobTempPathGet(form), NameMatch::Exact);
    if (!temp || !TempCreate(*temp)) return display.Restore(JobFailed);
    int16_t result =
        TavloConv(temp->win, iFnm, offset, static_cast<int32_t>(length), cMode, flags, keepHeader);
    if (result == ConvDone) result = OutputPlace(form, *temp, *out, *in, keepHeader, times, perm);
    if (result != JobDone) TempRemove(temp->host);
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
    const bool written = file.WriteAt(0, header, kHeaderSize);
    return file.Close() && written ? 0 : -1;
}

}  // namespace tavlo

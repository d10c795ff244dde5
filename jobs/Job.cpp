#include "jobs/Job.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "engine/Convert.h"
#include "engine/Survey.h"
#include "engine/file/ConvertFile.h"
#include "gaiji/SettingContext.h"
#include "jobs/EngineHostScope.h"
#include "jobs/ForkSidecar.h"
#include "jobs/MacBinary.h"
#include "jobs/OriginalKeep.h"
#include "jobs/RunRecord.h"
#include "jobs/Utf8Text.h"
#include "platform/BinFile.h"
#include "platform/Cp932.h"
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
    FileStamps stamps;
    bool obtained = false;
};

// The progress display that stands in for the information line during a job.
class ProgressDisplay {
public:
    explicit ProgressDisplay(MainController& form) : form_(form) {}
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
    JobResult Restore(JobResult result) {
        form_.CheckEnabledSet(CheckId::MBCut, mbCutEnabled_);
        form_.BusyPointerSet(false);
        form_.ProgressVisibleSet(false);
        form_.InfoLineVisibleSet(true);
        form_.InfoCaptionSet(caption_);
        return result;
    }

private:
    MainController& form_;
    bool mbCutEnabled_ = true;
    std::string caption_;
};

// The job's result for the conversion pass's: the same codes, by name.
JobResult JobResultOf(ConvResult r) {
    switch (r) {
        case ConvDone:
            return JobDone;
        case ConvCancelled:
            return JobCancelled;
        case ConvDiskFull:
            return JobDiskFull;
        case ConvFailed:
            break;
    }
    return JobFailed;
}

// The TMP folder as a host path, looked up once for as long as the variables
// that name it stay the same; nullptr when it has no host form.
const std::string* TempHostFolder() {
    static std::string lastTmp, lastTmpdir, lastHost;
    const char* tmp = std::getenv("TMP");
    const char* tmpdir = std::getenv("TMPDIR");
    // A relative folder depends on the current folder.
    const bool absolute = (!tmp || !*tmp || *tmp == '/') && (!tmpdir || !*tmpdir || *tmpdir == '/');
    if (!absolute || lastHost.empty() || lastTmp != (tmp ? tmp : "") ||
        lastTmpdir != (tmpdir ? tmpdir : "")) {
        const auto host = HostPathGet(TempFolderGet());
        lastTmp = tmp ? tmp : "";
        lastTmpdir = tmpdir ? tmpdir : "";
        lastHost = host ? *host : "";
    }
    return lastHost.empty() ? nullptr : &lastHost;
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

// The path that takes a file when the one planned holds something this run
// made: the next free name.
std::optional<HostPath> FreeTargetGet(const HostPath& planned) {
    const std::string name = FreeNameGet(planned.win);
    if (name.empty()) return std::nullopt;
    return HostPathResolve(name, NameMatch::Exact);
}

// Notes in the run's record the name a file the run has put in place was
// meant to have, when it got another.
void RenameNote(RunRecord* record, const HostPath& planned, const HostPath& given,
                const std::string& keptOf = "") {
    if (record && given.host != planned.host) {
        record->RenameAdd({planned.win, given.win, keptOf});
    }
}

// Moves or deletes an existing output as FileMode says. JobDone when the name
// is free now; otherwise the old output is still there or already in its
// backup place. `aside` is where a backup went.
JobResult OldOutputClear(MainController& form, const HostPath& out, const HostPath& in,
                         RunRecord* record, std::optional<HostPath>& aside,
                         OlderBakPlace& olderOut) {
    if (!FileExist(out)) return JobDone;
    if (Setting.FileMode & FileBackupBak) {
        const auto planned = HostPathResolve(ExtNameCut(out.win) + ".bak", NameMatch::Exact);
        if (!planned) return JobFailed;
        std::optional<HostPath> bak = planned;
        // An output that itself ends in ".bak" (a backup converted in place)
        // is an older backup too: it goes aside, never deleted outright.
        if (FileNameComp(bak->win, out.win) == 0) {
            return OlderBakAside(out, record, &olderOut) ? JobDone : JobFailed;
        }
        // The backup name may be the input itself (a.bak converted to a.txt):
        // the source is not deleted to make room for the old output.
        if (FileSameCheck(*bak, in)) return JobFailed;
        if (FileExist(*bak)) {
            // A backup this run made keeps its name; this one takes the next.
            if (record && record->Made(*bak)) {
                bak = FreeTargetGet(*planned);
                if (!bak) return JobFailed;
            } else if (!OlderBakAside(*bak, record)) {
                return JobFailed;
            }
        }
        if (!HostPathFits(bak->host)) return JobNameTooLong;
        if (!FileMoveNoReplace(out, *bak)) return JobFailed;
        aside = bak;
        if (record) record->MadeAdd(*bak);
        RenameNote(record, *planned, *bak, out.win);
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
JobResult OutputPlace(MainController& form, WorkFiles& work, const HostPath& out,
                      const HostPath& in, bool keepHeader, int32_t dataOffset, const Times& times,
                      int perm, uint32_t rsrcForkLen, ForkSidecar* side) {
    form.ProgressText2Set(" 100 %");
    if (keepHeader) {
        const int64_t length = work.temp.Length();
        // The kept headers, a secondary one included, stay in front.
        if (length < dataOffset) return JobFailed;
        MBInfPut(work.temp, static_cast<int32_t>(length - dataOffset));
    }
    RunRecord* record = RunRecordCurrent();
    HostPath target = out;
    // Where the old output went, for its "._" file to follow.
    std::optional<HostPath> aside;
    bool oldOutput = false;
    // A write error held back until close must fail the job before any name
    // is touched.
    if (!work.temp.CloseCheck()) return errno == ENOSPC ? JobDiskFull : JobFailed;
    // Most outputs are new and lie on the file system of TMP: one rename
    // puts the file in place, and it refuses a name that is taken.
    BinFile* file = &work.temp;
    // The last output folder found on another file system than TMP is
    // copied into at once; were that no longer so, a copy still works.
    static std::string acrossFolder;
    const bool knownAcross = !acrossFolder.empty() && acrossFolder == HostFolderOf(target.host);
    bool placed = !knownAcross && TempFileMove(*file, target.host);
    if (!placed && (knownAcross || errno == EXDEV)) {
        // Across file systems the output is made complete and closed beside
        // its final name before the old output is touched: a kill or a full
        // disk during the copy leaves the old output where it was.
        const std::string folder = HostFolderOf(target.host);
        acrossFolder = folder;
        StaleRemoveOnce(folder);
        file = &work.copy;
        // Not flushed here: where the source is deleted, the output is made
        // durable once it has its name, below.
        if (!TempFileCopy(work.temp, folder, *file, false)) {
            return errno == ENOSPC ? JobOutputDiskFull : JobFailed;
        }
        if (times.obtained) FileStampsSet(*file, times.stamps);
        if (!FilePermSet(*file, perm)) return JobFailed;
        errno = 0;
        if (!file->Close()) return errno == ENOSPC ? JobOutputDiskFull : JobFailed;
        placed = TempFileMove(*file, target.host);
    }
    if (!placed && errno == EEXIST) {
        if (record && record->Made(target)) {
            // An output this run wrote earlier (two inputs with one
            // Macintosh name) stays; this one takes the next free name.
            const auto free = FreeTargetGet(out);
            if (!free) return JobFailed;
            if (!HostPathFits(free->host)) return JobNameTooLong;
            target = *free;
            placed = TempFileMove(*file, target.host);
        } else if (NothingKept()) {
            // One rename over the old output: no moment without either.
            oldOutput = true;
            placed = TempFileReplace(*file, target.host);
        } else {
            oldOutput = true;
            // The old output goes to its backup first; until the new one has
            // its name, a note beside it tells a later sweep where it goes.
            const std::string note = TempFilePendingSet(*file, target.host);
            if (note.empty()) return JobFailed;
            OlderBakPlace olderOut;
            if (const JobResult r = OldOutputClear(form, target, in, record, aside, olderOut)) {
                TempFilePendingClear(note);
                return r;
            }
            placed = TempFileMove(*file, target.host);
            const int err = errno;
            // A failed move leaves the old output at its name, as it was.
            if (!placed && aside && FileMoveNoReplace(*aside, target) && record) {
                record->RenameForget(aside->win);
            }
            if (!placed) OlderBakBack(olderOut, target, record);
            TempFilePendingClear(note);
            errno = err;
        }
    }
    if (!placed) return errno == ENAMETOOLONG ? JobNameTooLong : JobFailed;
    // Whether the output is the input is told by the files below, not by
    // their names.
    const bool sourceDeleted = Setting.FileMode & FileMotoDelete;
    work.placed = file;
    if (file->IsOpen()) {
        // The temporary file itself: its permissions are widened only now
        // that it has left the TMP folder, which others may read.
        if (times.obtained) FileStampsSet(*file, times.stamps);
        if (!FilePermSet(*file, perm)) return JobFailed;
        if (!file->Close()) return JobFailed;
    }
    if (record) record->MadeAdd(file->OpenStat());
    RenameNote(record, out, target);
    if (side || (oldOutput && Setting.RsrcKeep == 1)) {
        if (const JobResult r = ForkSidecarPlace(form, side, target, in, aside, record)) return r;
    }
    // The textual check misses other spellings of one path, so the file
    // itself is compared as well: the output is never deleted as the source.
    // Nor is a file this run made, whose data may exist nowhere else.
    if (sourceDeleted && !FileSameCheck(in, target) && !(record && record->Made(in)) &&
        !SourceKeptForFork(side ? 0 : rsrcForkLen, in, record)) {
        // From here on the output is the only copy of the data: it must be
        // on the device first, so a crash or power loss leaves one of the two.
        if (!FileDurableMake(target)) return JobFailed;
        FileDelete(in);  // a link is deleted itself; a failure is ignored
    }
    return JobDone;
}

}  // namespace

std::string JobTempPathGet(const MainController& /*form*/) {
    return BackslashAdd(TempFolderGet()) + TempFileName();
}

JobResult Tavlo(MainController& form, const std::string& ofnm, const std::string& iFnm,
                int16_t cMode) {
    return Tavlo(form, ofnm, iFnm, cMode, "");
}

JobResult Tavlo(MainController& form, const std::string& ofnm, const std::string& iFnm,
                int16_t cMode, const std::string& outFolderHost) {
    if (iFnm.empty()) return JobNoInputName;
    if (ofnm.empty()) return JobNoOutputName;
    struct stat inStat;
    std::string inHost;
    const int inAttr = AttrGet(iFnm, inStat, inHost);
    if (inAttr < 0 || (inAttr & kAttrFolder)) return JobNoInputFile;
    // A FIFO or device node is never opened: the read could block for ever.
    if (!S_ISREG(inStat.st_mode)) return JobNoInputFile;
    // The input as a person named it, found case-blind; the output exactly
    // as written.
    const HostPath input{iFnm, inHost};
    const auto out = HostPathResolveIn(ofnm, outFolderHost);
    if (!out) return JobFailed;
    // Nothing to do only when the output is the input file itself: a name
    // that differs in case only is another file here.
    if (cMode == 0 && FileSameCheck(input, *out)) {
        // The set-up has just surveyed the input: a UTF-8 text it left
        // unticked is named at the end of the run all the same.
        const Utf8Facts* utf8 = SurveyUtf8Get(form, iFnm);
        if (utf8 && utf8->utf8 && !utf8->fits) Utf8LeftNote(iFnm);
        return JobDone;
    }
    if (!HostPathFits(out->host)) return JobNameTooLong;

    // From here on this input is the one being converted: its own output
    // may replace it.
    if (RunRecord* record = RunRecordCurrent()) record->Release(inStat);
    EngineHostScope host(form);
    // The input is looked up and opened once: its times, permissions and
    // length come from the open file, and the pass reads it. In a run the
    // survey just before has opened it; that opening serves when the name
    // still leads to the same file.
    std::shared_ptr<BinFile> inFile = SurveyFileTake(form, inHost, inStat);
    if (!inFile) {
        inFile = std::make_shared<BinFile>();
        if (!inFile->OpenHost(inHost, BinFile::Mode::Read)) return JobFailed;
    }
    BinFile& in = *inFile;
    Times times;
    times.stamps = FileStampsFromStat(in.OpenStat());
    times.obtained = true;
    const int perm = static_cast<int>(in.OpenStat().st_mode & 0777);

    MBInfo info;
    uint16_t flags = 0;
    int32_t offset = 0;
    int64_t length = 0;
    bool keepHeader = false;
    uint32_t rsrcForkLen = 0;  // a resource fork goes into no output
    // A BinHex file's forks, decoded; its data fork is what the pass reads.
    BinHexFile hqx;
    BinFile decoded;
    BinFile* source = &in;
    // An AppleSingle or BinHex file kept as it is: its survey describes the
    // data fork, not the whole file, and a converted fork would no longer
    // match the wrapper's lengths, so it is copied unchanged.
    bool wrapperKept = false;
    const bool macBinary = FileTypeChk(form, iFnm, in, info, flags) == KindMacBinary;
    if (macBinary) {
        offset = static_cast<int32_t>(info.DataOffset);
        rsrcForkLen = info.RsrcForkLen;
        length = info.DataForkLen;
        if ((Setting.FileMode & FileMacName) && info.DatesKnown) {
            // The Macintosh dates are local times by nature.
            times.stamps.created = FileStampFromLocal(info.Created);
            times.stamps.modified = times.stamps.accessed = FileStampFromLocal(info.Modified);
            times.obtained = true;
        }
        if (info.Wrapper == MacWrapper::MacBinary) {
            keepHeader = !(cMode & JobMBCut);
        } else if (!(cMode & JobMBCut)) {
            wrapperKept = true;
            rsrcForkLen = 0;  // the copy holds it
            offset = 0;
            length = in.OpenStat().st_size;
            cMode = static_cast<int16_t>(cMode & ~JobTextCnv);
        } else if (info.Wrapper == MacWrapper::BinHex) {
            // A file changed since the survey may be BinHex no longer.
            errno = 0;
            const int16_t read = BinHexFileRead(in, hqx);
            if (read != 0 || !DataForkStage(hqx.dataFork, decoded)) {
                return errno == ENOSPC ? JobDiskFull : JobFailed;
            }
            source = &decoded;
            length = static_cast<int64_t>(hqx.dataFork.size());
            std::vector<uint8_t>().swap(hqx.dataFork);  // the working file holds it now
        }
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
    const std::string* tempFolder = TempHostFolder();
    // A UTF-8 text goes to code page 932 first; one with a character that
    // has no form there is never rewritten.
    PassInput pass{SettingContextGet(), source, offset, length, flags, cMode, {}};
    if (pass.ctx.Utf8Out()) pass.ctx.Utf8Codes = Cp932Utf8Codes();
    errno = 0;
    if (tempFolder && !wrapperKept && !Utf8PassPrepare(form, iFnm, keepHeader, *tempFolder, pass)) {
        return display.Restore(errno == ENOSPC ? JobDiskFull : JobFailed);
    }
    if (pass.cMode == 0 && FileSameCheck(input, *out)) return display.Restore(JobDone);
    WorkFiles work;
    errno = 0;
    if (!tempFolder || !TempFileCreate(*tempFolder, work.temp)) {
        return display.Restore(errno == ENOSPC   ? JobDiskFull
                               : errno == EEXIST ? JobTempNamesTaken
                                                 : JobTempFailed);
    }
    JobResult result = JobResultOf(TavloConv(pass.ctx, work.temp, *pass.file, pass.offset,
                                             static_cast<int32_t>(pass.length), pass.cMode,
                                             pass.flags, keepHeader));
    // The resource fork is kept complete beside the output before any name
    // is touched.
    ForkSidecar side;
    // Only MacBinary's fork is read from the file itself for now; an
    // AppleSingle or BinHex source with a fork is kept instead.
    const bool sideWanted =
        macBinary && info.Wrapper == MacWrapper::MacBinary && ForkSidecarWanted(rsrcForkLen);
    if (result == JobDone && sideWanted) {
        result = ForkSidecarWrite(in, info, HostFolderOf(out->host), perm,
                                  times.obtained ? &times.stamps : nullptr, side);
    }
    in.Close();
    decoded.Close();
    pass.staged.Close();
    if (result == JobDone) {
        result = OutputPlace(form, work, *out, input, keepHeader, pass.offset, times, perm,
                             rsrcForkLen, sideWanted ? &side : nullptr);
    }
    return display.Restore(result);
}

int16_t MBInfPut(const std::string& path, int32_t newLength) {
    BinFile file;
    if (!file.Open(path, BinFile::Mode::Update)) return -1;
    const int16_t result = MBInfPut(file, newLength);
    // A write error may first show when the file is closed.
    return file.Close() || result != 0 ? result : -1;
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

#include "jobs/ForkSidecar.h"

#include <cerrno>
#include <vector>

#include "jobs/MainController.h"
#include "jobs/OriginalKeep.h"
#include "jobs/RunRecord.h"
#include "macformat/AppleDouble.h"
#include "macformat/ByteOrder.h"
#include "platform/FileMove.h"
#include "platform/FileSys.h"
#include "platform/PathText.h"
#include "platform/TempFile.h"
#include "platform/Trash.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

constexpr int64_t kHeaderSize = 128;
using macformat::Be32;

FourCC FourCCAt(const uint8_t* p) {
    return {p[0], p[1], p[2], p[3]};
}

// A MacBinary date (local time, seconds since 1904) as seconds since 2000
// UTC; a zero count is a date the file does not give.
std::optional<int64_t> DateOf(uint32_t raw, const SYSTEMTIME& local) {
    if (raw == 0) return std::nullopt;
    return FileStampFromLocal(local).seconds - kUnixTo2000;
}

JobResult WriteFailed() {
    return errno == ENOSPC ? JobOutputDiskFull : JobFailed;
}

bool Untouchable(const HostPath& path, const HostPath& source, RunRecord* record) {
    return FileSameCheck(path, source) || (record && record->Made(path));
}

}  // namespace

ForkSidecar::~ForkSidecar() {
    if (!placed) TempFileRemove(file);
    file.Close();
}

bool ForkSidecarWanted(uint32_t rsrcForkLen) {
    return Setting.RsrcKeep == 1 && rsrcForkLen > 0;
}

std::optional<HostPath> ForkSidecarPath(const HostPath& file) {
    return HostPathResolve(BackslashAdd(FolderNameGet(file.win)) + "._" + FileNameGet(file.win),
                           NameMatch::Exact);
}

JobResult ForkSidecarWrite(BinFile& in, const MBInfo& info, const std::string& hostFolder, int perm,
                           const FileStamps* stamps, ForkSidecar& side) {
    uint8_t header[kHeaderSize];
    if (in.ReadAt(0, header, kHeaderSize) != kHeaderSize) return JobFailed;
    // The resource fork follows the data fork, padded to 128 bytes.
    const int64_t at = info.DataOffset + (int64_t{info.DataForkLen} + 127) / 128 * 128;
    // A fork cut short is no fork kept; nor is room made for a length the
    // file does not hold.
    if (in.Length() < at + int64_t{info.RsrcForkLen}) return JobFailed;
    std::vector<uint8_t> fork(info.RsrcForkLen);
    if (in.ReadAt(at, fork.data(), static_cast<int64_t>(fork.size())) !=
        static_cast<int64_t>(fork.size())) {
        return JobFailed;
    }
    AppleDoubleContent content;
    content.rsrcFork = fork;
    content.finder.type = FourCCAt(header + 65);
    content.finder.creator = FourCCAt(header + 69);
    // MacBinary keeps the high byte of the Finder flags at 73, the low one
    // (MacBinary II) at 101.
    content.finder.flags = static_cast<uint16_t>(header[73] << 8 | header[101]);
    MacDates dates;
    dates.created = DateOf(Be32(header + 91), info.Created);
    dates.modified = DateOf(Be32(header + 95), info.Modified);
    content.dates = dates;
    const std::vector<uint8_t> bytes = AppleDoubleBuild(content);
    if (bytes.empty()) return JobFailed;
    errno = 0;
    if (!TempFileCreate(hostFolder, side.file)) return WriteFailed();
    if (!side.file.Write(bytes.data(), static_cast<int64_t>(bytes.size()))) return WriteFailed();
    if (!side.file.CloseCheck()) return WriteFailed();
    if (stamps) FileStampsSet(side.file, *stamps);
    if (!FilePermSet(side.file, perm)) return JobFailed;
    // It stays open, and so locked, until it has its name: a working file
    // of this process that is not held counts as a leftover to be removed.
    return JobDone;
}

JobResult ForkSidecarPlace(MainController& form, ForkSidecar* side, const HostPath& target,
                           const HostPath& source, const std::optional<HostPath>& outAside,
                           RunRecord* record) {
    const auto sidecar = ForkSidecarPath(target);
    if (!sidecar || !HostPathFits(sidecar->host)) return JobNameTooLong;
    const bool fresh = side != nullptr;
    if (FileExist(*sidecar)) {
        // The source, and what this run made or has still to convert, stay.
        if (Untouchable(*sidecar, source, record)) return JobFailed;
        if (Setting.FileMode & FileBackupBak) {
            // With the old output's backup, or at its own backup name.
            const HostPath bakOf =
                outAside ? *outAside
                         : HostPathResolve(ExtNameCut(target.win) + ".bak", NameMatch::Exact)
                               .value_or(HostPath{});
            if (bakOf.win.empty()) return JobFailed;
            const auto bak = ForkSidecarPath(bakOf);
            if (!bak || !HostPathFits(bak->host)) return JobNameTooLong;
            if (bak->host == sidecar->host) {
                if (!OlderBakAside(*sidecar, record)) return JobFailed;
            } else {
                if (FileExist(*bak) && Untouchable(*bak, source, record)) return JobFailed;
                if (FileExist(*bak) && !OlderBakAside(*bak, record)) return JobFailed;
                if (!FileMoveNoReplace(*sidecar, *bak)) return JobFailed;
                if (record) record->MadeAdd(*bak);
            }
        } else if (Setting.FileMode & FileBackupTrash) {
            TrashMove(form.WindowHandle(), *sidecar);
            if (FileExist(*sidecar)) return JobFailed;
        } else if (!fresh && FileDelete(*sidecar) != 0) {
            // Nothing new takes its place: it goes with the output it belonged to.
            return JobFailed;
        }
    }
    if (!fresh) return JobDone;
    const bool moved = NothingKept() ? TempFileReplace(side->file, sidecar->host)
                                     : TempFileMove(side->file, sidecar->host);
    if (!moved) return errno == ENAMETOOLONG ? JobNameTooLong : JobFailed;
    side->placed = true;
    if (record) record->MadeAdd(*sidecar);
    return side->file.Close() ? JobDone : JobFailed;
}

}  // namespace tavlo

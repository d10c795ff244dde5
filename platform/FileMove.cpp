/*
 * Moves files by rename where the host can and by copy and delete where it cannot, and reads, sets
 * or compares what stat tells of them. FileMoveNoReplace tries HostRenameNoReplace first and turns
 * to FileCopyMove only on EXDEV, so errno carries the choice between them. The drive map's entry
 * calls come only after a name has really changed on disk.
 */
#include "platform/FileMove.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/BinFile.h"
#include "platform/DriveMap.h"
#include "platform/TempFile.h"

namespace tavlo {

int HostRenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        // These three errors can mean that the flag or call is not supported, so link and unlink
        // take over; link also refuses an existing target with EEXIST.
        if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
        if (link(from.c_str(), to.c_str()) != 0) return -1;
        if (unlink(from.c_str()) != 0) {
            // The second unlink may overwrite errno, and callers choose their next step by it.
            const int err = errno;
            unlink(to.c_str());
            errno = err;
            return -1;
        }
    }
    HostEntryRemoved(from);
    HostEntryAdded(to);
    return 0;
}

namespace {

bool HostStat(const std::string& winPath, struct stat& st) {
    auto host = HostPathGet(winPath);
    return host && stat(host->c_str(), &st) == 0;
}

}  // namespace

bool FileCopyMove(const std::string& from, const std::string& to) {
    auto hostTo = HostPathGet(to);
    auto hostFrom = HostPathGet(from);
    if (!hostTo || !hostFrom) return false;
    BinFile in;
    if (!in.Open(from, BinFile::Mode::Read)) return false;
    // The copy is made complete under a working name beside the target and
    // only then renamed to it, so the target name never holds part of a
    // file. The source is deleted afterwards: the copy is flushed first.
    const std::string folder = hostTo->substr(0, hostTo->find_last_of('/') + 1);
    BinFile out;
    if (!TempFileCopy(in, folder, out, true)) return false;
    // Close comes first, so an error reported only at closing keeps the copy from getting the
    // target name.
    bool ok = out.Close() && TempFileMove(out, *hostTo);
    if (!ok) {
        TempFileRemove(out);
        return false;
    }
    in.Close();
    if (unlink(hostFrom->c_str()) != 0) {
        // Moving means the source goes; the copy is taken back.
        TempFileRemove(out);
        return false;
    }
    HostEntryRemoved(*hostFrom);
    return true;
}

bool FileMoveNoReplace(const std::string& from, const std::string& to) {
    auto hostFrom = HostPathGet(from);
    auto hostTo = HostPathGet(to);
    if (!hostFrom || !hostTo) return false;
    if (HostRenameNoReplace(*hostFrom, *hostTo) == 0) return true;
    if (errno != EXDEV) return false;
    return FileCopyMove(from, to);
}

std::string FileMoveAside(const std::string& path) {
    auto host = HostPathGet(path);
    if (!host) return "";
    // For "a.txt" the tries are "a.txt.bak", "a.txt.1.bak" and so on up to "a.txt.999.bak"; only
    // EEXIST leads to the next one.
    for (int n = 0; n < 1000; ++n) {
        const std::string suffix = n == 0 ? ".bak" : "." + std::to_string(n) + ".bak";
        if (HostRenameNoReplace(*host, *host + suffix) == 0) return path + suffix;
        if (errno != EEXIST) return "";
    }
    return "";
}

int FilePermGet(const std::string& path) {
    struct stat st {};
    if (!HostStat(path, st)) return -1;
    // Drops the file type bits: 0100644 becomes 0644.
    return static_cast<int>(st.st_mode & 0777);
}

// Check a result of FilePermGet before passing it here: -1 masked with 0777 would grant every
// permission.
bool FilePermSet(const std::string& path, int perm) {
    auto host = HostPathGet(path);
    return host && chmod(host->c_str(), static_cast<mode_t>(perm & 0777)) == 0;
}

bool FilePermSet(const BinFile& file, int perm) {
    return file.IsOpen() && fchmod(file.Fd(), static_cast<mode_t>(perm & 0777)) == 0;
}

bool FileSameCheck(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    // Inode numbers are unique only within one device, so both must agree. Since stat follows
    // links, a link and its target count as the same file.
    return HostStat(a, sa) && HostStat(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace tavlo

#include "platform/TempFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <vector>

#include "platform/DriveMap.h"
#include "platform/FileMove.h"

namespace tavlo {
namespace {

bool& CrossDeviceForced() {
    static bool forced = false;
    return forced;
}

std::string Join(const std::string& folder, const std::string& name) {
    return folder + (!folder.empty() && folder.back() == '/' ? "" : "/") + name;
}

// The process id in a working file's name, "TVL<id>.tmp" or
// "TVL<id>.<n>.tmp"; -1 for any other name.
long long TempNameProcess(const std::string& name) {
    if (name.size() < 8 || name.compare(0, 3, "TVL") != 0 ||
        name.compare(name.size() - 4, 4, ".tmp") != 0) {
        return -1;
    }
    const char* first = name.data() + 3;
    const char* last = name.data() + name.size() - 4;
    long long pid = 0;
    auto [ptr, ec] = std::from_chars(first, last, pid);
    if (ec != std::errc() || ptr == first || pid <= 0 || pid > 0x7fffffff) return -1;
    if (ptr != last) {
        long long n = 0;
        if (*ptr != '.') return -1;
        auto [end, ec2] = std::from_chars(ptr + 1, last, n);
        if (ec2 != std::errc() || end != last || end == ptr + 1) return -1;
    }
    return pid;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Copies with copy_file_range, which lets the kernel (or the file system)
// move the bytes; false with errno EXDEV, EINVAL, ENOSYS or EOPNOTSUPP when
// these two files cannot be copied that way and nothing was copied.
bool KernelCopy(const BinFile& fromFile, const BinFile& toFile, int64_t length, bool& unsupported) {
    const int from = fromFile.Fd(), to = toFile.Fd();
    const dev_t fromDev = fromFile.OpenStat().st_dev, toDev = toFile.OpenStat().st_dev;
    // Once refused between two file systems, it is not asked again for them.
    static dev_t refusedFrom = 0, refusedTo = 0;
    unsupported = fromDev == refusedFrom && toDev == refusedTo;
    if (unsupported) return false;
    loff_t in = 0, out = 0;
    while (in < length) {
        const ssize_t n = copy_file_range(from, &in, to, &out, static_cast<size_t>(length - in), 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            unsupported = in == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                                      errno == EOPNOTSUPP);
            if (unsupported) {
                refusedFrom = fromDev;
                refusedTo = toDev;
            }
            return false;
        }
        if (n == 0) {
            errno = EIO;  // the source ended early
            return false;
        }
    }
    return true;
}

bool PlainCopy(BinFile& from, BinFile& to, int64_t length) {
    std::vector<char> buf(static_cast<size_t>(std::min<int64_t>(length, 1 << 20)) + 1);
    for (int64_t pos = 0; pos < length;) {
        const int64_t n = from.ReadAt(pos, buf.data(), static_cast<int64_t>(buf.size()));
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;
            return false;
        }
        const int64_t take = std::min(n, length - pos);
        if (!to.WriteAt(pos, buf.data(), take)) return false;
        pos += take;
    }
    return true;
}

}  // namespace

std::string TempFileName() {
    return "TVL" + std::to_string(getpid()) + ".tmp";
}

bool TempFileCreate(const std::string& hostFolder, BinFile& file) {
    const std::string pid = std::to_string(getpid());
    for (int n = 0; n < 100; ++n) {
        const std::string name = "TVL" + pid + (n == 0 ? "" : "." + std::to_string(n)) + ".tmp";
        const std::string path = Join(hostFolder, name);
        // A leftover of ours is removed and the name tried once more; an
        // entry of another user is never touched, the next name is taken.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (file.OpenHost(path, BinFile::Mode::CreateNew)) {
                // The folder may be one the case-blind lookup keeps an index of.
                HostEntryAdded(path);
                return true;
            }
            if (errno != EEXIST) return false;
            struct stat st {};
            if (lstat(path.c_str(), &st) != 0) continue;  // gone meanwhile
            if (st.st_uid != geteuid() || S_ISDIR(st.st_mode)) break;
            if (unlink(path.c_str()) != 0 && errno != ENOENT) break;
        }
    }
    errno = EEXIST;
    return false;
}

bool TempFileIs(const std::string& hostPath, const BinFile& file) {
    struct stat st {};
    return lstat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           SameFile(st, file.OpenStat());
}

bool TempFileSameDevice(const BinFile& file, const std::string& hostFolder) {
    if (CrossDeviceForced()) return false;
    struct stat st {};
    return stat(hostFolder.c_str(), &st) == 0 && st.st_dev == file.OpenStat().st_dev;
}

bool TempFileMove(BinFile& file, const std::string& hostTo) {
    const std::string from = file.HostPath();
    if (!TempFileIs(from, file)) {
        errno = EBUSY;
        return false;
    }
    if (CrossDeviceForced()) {
        errno = EXDEV;
        return false;
    }
    if (HostRenameNoReplace(from, hostTo) != 0) return false;
    // Whatever took the name between the check and the rename now stands at
    // the target; it is not left there as if it were the output.
    if (!TempFileIs(hostTo, file)) {
        if (unlink(hostTo.c_str()) == 0) HostEntryRemoved(hostTo);
        errno = EBUSY;
        return false;
    }
    file.HostPathSet(hostTo);
    return true;
}

bool TempFileRemove(BinFile& file) {
    const std::string& path = file.HostPath();
    if (path.empty() || !TempFileIs(path, file)) return false;
    if (unlink(path.c_str()) != 0) return false;
    HostEntryRemoved(path);
    return true;
}

bool TempFileCopy(BinFile& from, const std::string& hostFolder, BinFile& to, bool durable) {
    const int64_t length = from.Length();
    if (length < 0) return false;
    if (!TempFileCreate(hostFolder, to)) return false;
    bool ok = false;
    bool unsupported = true;
    // A write fault set by a test must see every byte, so the kernel copy
    // is left out then.
    if (!BinFileWriteFaultActive()) ok = KernelCopy(from, to, length, unsupported);
    if (!ok && unsupported) ok = PlainCopy(from, to, length);
    if (ok && durable) ok = to.Sync();
    if (ok) return true;
    const int err = errno;
    TempFileRemove(to);
    to.Close();
    errno = err;
    return false;
}

int TempStaleRemove(const std::string& hostFolder) {
    DIR* dir = opendir(hostFolder.c_str());
    if (!dir) return 0;
    std::vector<std::string> stale;
    const uid_t me = geteuid();
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        const long long pid = TempNameProcess(name);
        if (pid < 0 || pid == getpid()) continue;
        struct stat st {};
        const std::string path = Join(hostFolder, name);
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != me) continue;
        // The process is gone when no process has the id; one that runs
        // under another user (EPERM) still counts as running.
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        stale.push_back(path);
    }
    closedir(dir);
    int removed = 0;
    for (const std::string& path : stale) {
        if (unlink(path.c_str()) == 0) {
            HostEntryRemoved(path);
            ++removed;
        }
    }
    return removed;
}

void TempFileCrossDeviceForce(bool force) {
    CrossDeviceForced() = force;
}

}  // namespace tavlo

#include "platform/TempFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <memory>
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

constexpr const char* kPendingExt = ".dst";

// The process id in a working file's name, "TVL<id>.tmp" or
// "TVL<id>.<n>.tmp", or in the name of its note (".dst" for ".tmp"); -1 for
// any other name.
long long TempNameProcess(const std::string& name) {
    if (name.size() < 8 || name.compare(0, 3, "TVL") != 0 ||
        (name.compare(name.size() - 4, 4, ".tmp") != 0 &&
         name.compare(name.size() - 4, 4, kPendingExt) != 0)) {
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

// This process's id, asked for once; a child made by fork asks again.
pid_t ProcessId() {
    static pid_t pid = 0;
    static const bool registered = pthread_atfork(nullptr, nullptr, [] { pid = 0; }) == 0;
    if (pid == 0 || !registered) pid = getpid();
    return pid;
}

// The note of a working file: its name with ".dst" for ".tmp".
std::string PendingPath(const std::string& temp) {
    return temp.substr(0, temp.size() - 4) + kPendingExt;
}

// The output named in a note of this user; "" when there is none.
std::string PendingRead(const std::string& note) {
    const int fd = open(note.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return "";
    struct stat st {};
    std::string text;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_size > 0 &&
        st.st_size <= 65536) {
        text.resize(static_cast<size_t>(st.st_size));
        if (pread(fd, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())) {
            text.clear();
        }
    }
    close(fd);
    return text.starts_with("/") ? text : "";
}

// Plain numbered names tried before unforeseeable ones.
constexpr int kPlainNames = 4;
constexpr int kRandomNames = 64;

// A number below 2^62 that no one can foresee.
unsigned long long RandomNumber() {
    unsigned long long n = 0;
    if (getrandom(&n, sizeof n, 0) != static_cast<ssize_t>(sizeof n)) {
        timespec t{};
        clock_gettime(CLOCK_MONOTONIC, &t);
        n = static_cast<unsigned long long>(t.tv_nsec) * 0x9E3779B97F4A7C15ull ^
            static_cast<unsigned long long>(t.tv_sec);
    }
    return n & ((1ull << 62) - 1);
}

// True when a running process holds the lock of the working file at this
// path (it holds it from the file's creation until it closes it).
bool HeldByProcess(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const bool held = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    close(fd);
    return held;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The kernel's ways of copying between two files: copy_file_range lets the
// file system move the bytes (or share them); sendfile copies page by page
// also between two kinds of file system, where copy_file_range refuses.
enum class KernelWay { CopyFileRange, SendFile };

// Copies `length` bytes from the start of `from` to the start of the new,
// empty `to` one way; false with `refused` when the kernel does not copy
// between these two files that way and nothing was copied. Once refused
// between two file systems, a way is not asked again for them.
bool KernelCopyBy(KernelWay way, const BinFile& fromFile, const BinFile& toFile, int64_t length,
                  bool& refused) {
    const int from = fromFile.Fd(), to = toFile.Fd();
    const dev_t fromDev = fromFile.OpenStat().st_dev, toDev = toFile.OpenStat().st_dev;
    static dev_t refusedFrom[2] = {0, 0}, refusedTo[2] = {0, 0};
    const int w = static_cast<int>(way);
    refused = fromDev == refusedFrom[w] && toDev == refusedTo[w];
    if (refused) return false;
    // sendfile writes at the position of `to`, which is 0 for a new file.
    loff_t in = 0, out = 0;
    while (in < length) {
        const auto count = static_cast<size_t>(std::min<int64_t>(length - in, 0x7ffff000));
        const ssize_t n = way == KernelWay::CopyFileRange
                              ? copy_file_range(from, &in, to, &out, count, 0)
                              : sendfile(to, from, &in, count);
        if (n < 0) {
            if (errno == EINTR) continue;
            refused = in == 0 &&
                      (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP);
            if (refused) {
                refusedFrom[w] = fromDev;
                refusedTo[w] = toDev;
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

// A copy by the kernel, the first way that works for these two files; false
// with `unsupported` when neither does and nothing was copied.
bool KernelCopy(const BinFile& from, const BinFile& to, int64_t length, bool& unsupported) {
    if (KernelCopyBy(KernelWay::CopyFileRange, from, to, length, unsupported)) return true;
    if (!unsupported) return false;
    return KernelCopyBy(KernelWay::SendFile, from, to, length, unsupported);
}

bool PlainCopy(BinFile& from, BinFile& to, int64_t length) {
    const int64_t size = std::min<int64_t>(length, 1 << 20);
    std::unique_ptr<char[]> buf(new char[static_cast<size_t>(std::max<int64_t>(size, 1))]);
    for (int64_t pos = 0; pos < length;) {
        const int64_t n = from.ReadAt(pos, buf.get(), std::min(size, length - pos));
        if (n < 0) return false;
        if (n == 0) {
            errno = EIO;  // the source ended early
            return false;
        }
        if (!to.WriteAt(pos, buf.get(), n)) return false;
        pos += n;
    }
    return true;
}

}  // namespace

std::string HostFolderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

std::string TempFileName() {
    return "TVL" + std::to_string(ProcessId()) + ".tmp";
}

bool TempFileCreate(const std::string& hostFolder, BinFile& file) {
    // "TVL<id>.tmp", then "TVL<id>.<n>.tmp" with a small number, then with a
    // number no one can foresee: names taken in advance by another user of
    // a shared folder cannot stop the conversion.
    char digits[32];
    std::string path = Join(hostFolder, "TVL");
    const auto pidEnd = std::to_chars(digits, digits + sizeof digits, ProcessId()).ptr;
    path.append(digits, pidEnd);
    const size_t stem = path.size();
    for (int n = 0; n < kPlainNames + kRandomNames; ++n) {
        path.resize(stem);
        if (n > 0) {
            const unsigned long long number = n < kPlainNames ? n : RandomNumber();
            path += '.';
            path.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
        }
        path += ".tmp";
        // A leftover of ours is removed and the name tried once more; an
        // entry of another user, or one a running process holds, is never
        // touched: the next name is taken.
        for (int attempt = 0; attempt < 2; ++attempt) {
            if (file.OpenHost(path, BinFile::Mode::CreateNew)) {
                // Held for as long as the file is open: a sweep of another
                // process (even one that cannot see this process's id) leaves
                // the file alone. A file system without locks (ENOLCK) still
                // takes the file; the sweeps then go by the process id alone.
                flock(file.Fd(), LOCK_EX | LOCK_NB);
                // The folder may be one the case-blind lookup keeps an index of.
                HostEntryAdded(path);
                return true;
            }
            if (errno != EEXIST) return false;
            struct stat st {};
            if (lstat(path.c_str(), &st) != 0) continue;  // gone meanwhile
            if (st.st_uid != geteuid() || S_ISDIR(st.st_mode) || HeldByProcess(path)) break;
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

namespace {

// Renames the working file to hostTo, replacing what is there or not, once
// its name is checked to be it still.
bool TempRename(BinFile& file, const std::string& hostTo, bool replace) {
    const std::string from = file.HostPath();
    if (!TempFileIs(from, file)) {
        errno = EBUSY;
        return false;
    }
    if (CrossDeviceForced() && HostFolderOf(from) != HostFolderOf(hostTo)) {
        errno = EXDEV;
        return false;
    }
    if (BinFileCallFaulted(BinFileCall::Rename, hostTo)) return false;
    if (!replace) return HostRenameNoReplace(from, hostTo) == 0;
    if (rename(from.c_str(), hostTo.c_str()) != 0) return false;
    HostEntryRemoved(from);
    HostEntryAdded(hostTo);
    return true;
}

}  // namespace

bool TempFileMove(BinFile& file, const std::string& hostTo) {
    if (!TempRename(file, hostTo, false)) return false;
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

bool TempFileReplace(BinFile& file, const std::string& hostTo) {
    if (!TempRename(file, hostTo, true)) return false;
    file.HostPathSet(hostTo);
    return true;
}

std::string TempFilePendingSet(const BinFile& file, const std::string& hostTo) {
    const std::string note = PendingPath(file.HostPath());
    int fd = -1;
    for (int attempt = 0; attempt < 2 && fd < 0; ++attempt) {
        fd = open(note.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        // A note left by a killed run of the same id is ours to replace.
        struct stat st {};
        if (fd < 0 && errno == EEXIST && lstat(note.c_str(), &st) == 0 && st.st_uid == geteuid() &&
            !S_ISDIR(st.st_mode)) {
            unlink(note.c_str());
        }
    }
    if (fd < 0) return "";
    const bool ok = write(fd, hostTo.data(), hostTo.size()) == static_cast<ssize_t>(hostTo.size());
    if (close(fd) != 0 || !ok) {
        unlink(note.c_str());
        return "";
    }
    return note;
}

void TempFilePendingClear(const std::string& note) {
    if (!note.empty()) unlink(note.c_str());
}

bool TempFileRemove(BinFile& file) {
    const std::string& path = file.HostPath();
    if (path.empty() || !TempFileIs(path, file)) return false;
    if (unlink(path.c_str()) != 0) return false;
    HostEntryRemoved(path);
    return true;
}

bool TempFileUnnamed(const std::string& hostFolder, BinFile& file) {
    return TempFileCreate(hostFolder, file) && TempFileRemove(file);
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

int TempStaleRemove(const std::string& hostFolder, std::vector<TempRecovered>* recovered) {
    DIR* dir = opendir(hostFolder.c_str());
    if (!dir) return 0;
    std::vector<std::string> stale, notes;
    const uid_t me = geteuid();
    while (dirent* e = readdir(dir)) {
        const std::string name = e->d_name;
        const long long pid = TempNameProcess(name);
        if (pid < 0 || pid == ProcessId()) continue;
        struct stat st {};
        const std::string path = Join(hostFolder, name);
        if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != me) continue;
        if (name.ends_with(kPendingExt)) {
            notes.push_back(path);
            continue;
        }
        // A running process holds the lock of its working file, wherever it
        // runs (another host, another process id space); and where the id is
        // in use here (also under another user: EPERM), the file stays too.
        if (HeldByProcess(path)) continue;
        if (kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        stale.push_back(path);
    }
    closedir(dir);
    int removed = 0;
    for (const std::string& path : stale) {
        // A complete output whose old file was moved aside when the run
        // stopped: its name is empty, so this is the only copy.
        const std::string note = PendingPath(path);
        if (const std::string output = PendingRead(note); !output.empty()) {
            struct stat st {};
            if (lstat(output.c_str(), &st) != 0 && errno == ENOENT) {
                TempRecovered r{path, output, HostRenameNoReplace(path, output) == 0};
                if (r.restored) unlink(note.c_str());
                if (recovered) recovered->push_back(std::move(r));
                continue;
            }
        }
        if (unlink(path.c_str()) == 0) {
            HostEntryRemoved(path);
            ++removed;
        }
        unlink(note.c_str());
    }
    // Notes whose working file is gone.
    for (const std::string& note : notes) {
        struct stat st {};
        if (lstat((note.substr(0, note.size() - 4) + ".tmp").c_str(), &st) != 0) {
            unlink(note.c_str());
        }
    }
    return removed;
}

void TempFileCrossDeviceForce(bool force) {
    CrossDeviceForced() = force;
}

}  // namespace tavlo

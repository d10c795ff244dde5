#include "platform/FileMove.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "platform/BinFile.h"
#include "platform/DriveMap.h"

namespace tavlo {
namespace {

// rename() that fails with EEXIST instead of replacing the target. Where the
// file system has no such rename, a hard link plus unlink does the same.
int RenameNoReplace(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        HostEntryAdded(to);
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return -1;
    if (link(from.c_str(), to.c_str()) != 0) return -1;
    if (unlink(from.c_str()) != 0) {
        const int err = errno;
        unlink(to.c_str());
        errno = err;
        return -1;
    }
    HostEntryAdded(to);
    return 0;
}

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
    BinFile out;
    if (!in.Open(from, BinFile::Mode::Read)) return false;
    if (!out.Open(to, BinFile::Mode::CreateNew)) return false;
    std::vector<char> buf(1 << 16);
    bool ok = true;
    for (int64_t pos = 0;;) {
        const int64_t n = in.ReadAt(pos, buf.data(), static_cast<int64_t>(buf.size()));
        if (n < 0 || (n > 0 && !out.Write(buf.data(), n))) {
            ok = false;
            break;
        }
        if (n == 0) break;
        pos += n;
    }
    ok = ok && out.Sync();
    out.Close();
    in.Close();
    // The target was created here, so removing it on failure loses nothing.
    if (!ok || unlink(hostFrom->c_str()) != 0) {
        unlink(hostTo->c_str());
        return false;
    }
    return true;
}

bool FileMoveNoReplace(const std::string& from, const std::string& to) {
    auto hostFrom = HostPathGet(from);
    auto hostTo = HostPathGet(to);
    if (!hostFrom || !hostTo) return false;
    if (RenameNoReplace(*hostFrom, *hostTo) == 0) return true;
    if (errno != EXDEV) return false;
    return FileCopyMove(from, to);
}

std::string FileMoveAside(const std::string& path) {
    auto host = HostPathGet(path);
    if (!host) return "";
    for (int n = 0; n < 1000; ++n) {
        const std::string suffix = n == 0 ? ".bak" : "." + std::to_string(n) + ".bak";
        if (RenameNoReplace(*host, *host + suffix) == 0) return path + suffix;
        if (errno != EEXIST) return "";
    }
    return "";
}

int FilePermGet(const std::string& path) {
    struct stat st {};
    if (!HostStat(path, st)) return -1;
    return static_cast<int>(st.st_mode & 0777);
}

bool FilePermSet(const std::string& path, int perm) {
    auto host = HostPathGet(path);
    return host && chmod(host->c_str(), static_cast<mode_t>(perm & 0777)) == 0;
}

bool FileSameCheck(const std::string& a, const std::string& b) {
    struct stat sa {};
    struct stat sb {};
    return HostStat(a, sa) && HostStat(b, sb) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace tavlo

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

// The host folder that holds a host path.
std::string HostFolderGet(const std::string& host) {
    const size_t slash = host.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : host.substr(0, slash);
}

}  // namespace

bool FileCopyMove(const std::string& from, const std::string& to) {
    auto hostTo = HostPathGet(to, NameMatch::Exact);
    auto hostFrom = HostPathGet(from, NameMatch::Exact);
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
    ok = out.Close() && ok;  // a write error may first show at close
    in.Close();
    // The target was created here, so removing it on failure loses nothing.
    if (!ok || unlink(hostFrom->c_str()) != 0) {
        const int err = errno;
        unlink(hostTo->c_str());
        errno = err;
        return false;
    }
    return true;
}

bool FileMoveNoReplace(const std::string& from, const std::string& to) {
    auto hostFrom = HostPathResolve(from, NameMatch::Exact);
    auto hostTo = HostPathResolve(to, NameMatch::Exact);
    if (!hostFrom || !hostTo) {
        errno = ENOENT;
        return false;
    }
    return FileMoveNoReplace(*hostFrom, *hostTo);
}

bool FileMoveNoReplace(const HostPath& from, const HostPath& to) {
    if (RenameNoReplace(from.host, to.host) == 0) return true;
    if (errno != EXDEV) return false;
    return FileCopyMove(from.win, to.win);
}

bool FileDurableMake(const HostPath& path) {
    return HostSync(path.host) && HostSync(HostFolderGet(path.host));
}

std::string FileMoveAside(const std::string& path) {
    auto host = HostPathGet(path, NameMatch::Exact);
    if (!host) return "";
    for (int n = 0; n < 1000; ++n) {
        const std::string suffix = n == 0 ? ".bak" : "." + std::to_string(n) + ".bak";
        if (RenameNoReplace(*host, *host + suffix) == 0) return path + suffix;
        if (errno != EEXIST) return "";
    }
    return "";
}

int FilePermGet(const std::string& path) {
    auto host = HostPathResolve(path, NameMatch::CaseBlind);
    return host ? FilePermGet(*host) : -1;
}

int FilePermGet(const HostPath& path) {
    struct stat st {};
    if (stat(path.host.c_str(), &st) != 0) return -1;
    return static_cast<int>(st.st_mode & 0777);
}

bool FilePermSet(const std::string& path, int perm) {
    auto host = HostPathResolve(path, NameMatch::Exact);
    return host && FilePermSet(*host, perm);
}

bool FilePermSet(const HostPath& path, int perm) {
    return chmod(path.host.c_str(), static_cast<mode_t>(perm & 0777)) == 0;
}

bool FileSameCheck(const std::string& a, const std::string& b) {
    auto hostA = HostPathResolve(a, NameMatch::CaseBlind);
    auto hostB = HostPathResolve(b, NameMatch::CaseBlind);
    return hostA && hostB && FileSameCheck(*hostA, *hostB);
}

bool FileSameCheck(const HostPath& a, const HostPath& b) {
    struct stat sa {};
    struct stat sb {};
    return stat(a.host.c_str(), &sa) == 0 && stat(b.host.c_str(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

}  // namespace tavlo

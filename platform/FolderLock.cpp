#include "platform/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace tavlo {
namespace {

// A folder of this user, not a link, that only this user may write to.
bool PrivateFolder(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() &&
           (st.st_mode & 022) == 0;
}

// `parent`/`name`, made with mode 0700 when missing; "" when it is not a
// private folder of this user.
std::string PrivateFolderIn(const std::string& parent, const std::string& name) {
    if (parent.empty() || parent[0] != '/') return "";
    const std::string path = parent + (parent.back() == '/' ? "" : "/") + name;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return "";
    return PrivateFolder(path) ? path : "";
}

}  // namespace

std::string LockFolderGet() {
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
        if (PrivateFolder(runtime)) return PrivateFolderIn(runtime, "tavlo");
    }
    const std::string user = "tavlo-" + std::to_string(geteuid());
    for (const char* name : {"TMP", "TMPDIR"}) {
        if (const char* v = std::getenv(name); v && *v) return PrivateFolderIn(v, user);
    }
    return PrivateFolderIn("/tmp", user);
}

FolderLocks::~FolderLocks() {
    for (const auto& [id, fd] : held_) {
        if (fd >= 0) close(fd);
    }
}

FolderLocks::Result FolderLocks::Hold(const struct stat& folder) {
    const std::pair<dev_t, ino_t> id{folder.st_dev, folder.st_ino};
    if (held_.count(id)) return Result::Held;
    const std::string dir = LockFolderGet();
    if (dir.empty()) return Result::NoLockFolder;
    const std::string path = dir + "/folder-" + std::to_string(folder.st_dev) + "-" +
                             std::to_string(folder.st_ino) + ".lock";
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return Result::NoLockFolder;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        close(fd);
        // A file system without locks (ENOLCK) cannot keep two runs apart;
        // it does not stop this one.
        if (busy) return Result::Busy;
        held_.emplace(id, -1);
        return Result::Held;
    }
    held_.emplace(id, fd);
    return Result::Held;
}

}  // namespace tavlo

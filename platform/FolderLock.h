#pragma once
// Locks that keep two runs of this user out of one output folder at once:
// an advisory lock on a file named by the folder's device and inode, in the
// user's runtime folder (XDG_RUNTIME_DIR, or a private folder of the user in
// TMP where there is none), held until the run ends.
#include <sys/stat.h>

#include <map>
#include <string>
#include <utility>

namespace tavlo {

// The folder the locks are kept in: "<XDG_RUNTIME_DIR>/tavlo", or
// "<TMP>/tavlo-<uid>" (made with mode 0700), checked to be a folder of this
// user that no one else may write to. "" when neither is usable.
std::string LockFolderGet();

class FolderLocks {
public:
    enum class Result { Held, Busy, NoLockFolder };
    FolderLocks() = default;
    FolderLocks(const FolderLocks&) = delete;
    FolderLocks& operator=(const FolderLocks&) = delete;
    ~FolderLocks();
    // Takes the lock of the folder with this status, unless this holder has
    // it already. Busy when another holder (another run) has it.
    Result Hold(const struct stat& folder);

private:
    std::map<std::pair<dev_t, ino_t>, int> held_;
};

}  // namespace tavlo

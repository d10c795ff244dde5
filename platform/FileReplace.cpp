#include "platform/FileReplace.h"

#include <sys/stat.h>

#include "platform/BinFile.h"
#include "platform/DriveMap.h"
#include "platform/TempFile.h"

namespace tavlo {

namespace {

// The permissions a new file gets from the process's file mode mask.
mode_t NewFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}  // namespace

bool FileReplace(const std::string& path, const std::string& bytes) {
    // Exactly the file of that name is replaced, never one that differs from
    // it only in case.
    const auto hostPath = HostPathGet(path, NameMatch::Exact);
    if (!hostPath) return false;
    // The working file is made as the conversion's is: exclusively, never
    // through a link planted at its name, under a name the sweep knows.
    BinFile out;
    if (!TempFileCreate(HostFolderOf(*hostPath), out)) return false;
    bool written = out.Write(bytes.data(), static_cast<int64_t>(bytes.size())) &&
                   fchmod(out.Fd(), NewFileMode()) == 0 && out.Sync();
    // A write error the file system reports only at closing fails the save.
    written = out.Close() && written;
    if (!written || !TempFileReplace(out, *hostPath)) {
        TempFileRemove(out);
        return false;
    }
    return true;
}

}  // namespace tavlo

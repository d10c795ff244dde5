#include "platform/FileReplace.h"

#include <unistd.h>

#include <cstdio>

#include "platform/BinFile.h"
#include "platform/DriveMap.h"
#include "platform/FileSys.h"
#include "platform/PathText.h"

namespace tavlo {

namespace {

// A short name, so that a target whose own name is near the length limit
// still gets a temporary file, and one no file of the folder has yet: an
// unrelated file is never overwritten or deleted.
std::string FreeTempName(const std::string& path) {
    const std::string folder = FolderNameGet(path);
    const std::string prefix =
        (folder.empty() ? "" : BackslashAdd(folder)) + "TVL" + std::to_string(getpid()) + "-";
    for (int n = 0; n < 1000; ++n) {
        const std::string name = prefix + std::to_string(n) + ".tmp";
        if (!PathExist(name)) return name;
    }
    return "";
}

}  // namespace

bool FileReplace(const std::string& path, const std::string& bytes) {
    // Exactly the file of that name is replaced, never one that differs from
    // it only in case.
    const auto hostPath = HostPathGet(path, NameMatch::Exact);
    const std::string tmp = FreeTempName(path);
    const auto hostTmp = tmp.empty() ? std::nullopt : HostPathGet(tmp, NameMatch::Exact);
    if (!hostPath || !hostTmp) return false;
    BinFile out;
    if (!out.Open(tmp, BinFile::Mode::Create)) return false;
    bool written = out.Write(bytes.data(), static_cast<int64_t>(bytes.size())) && out.Sync();
    // A write error the file system reports only at closing fails the save.
    written = out.Close() && written;
    if (!written || std::rename(hostTmp->c_str(), hostPath->c_str()) != 0) {
        unlink(hostTmp->c_str());
        return false;
    }
    HostEntryAdded(*hostPath);
    return true;
}

}  // namespace tavlo

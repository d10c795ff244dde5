#pragma once
// What one run has made: the outputs and backups its jobs left. A later file
// of the same run never replaces, moves away or deletes one of them (two
// inputs whose Macintosh names are equal, three originals whose backup name
// is the same); it takes the next free name instead, and the run tells the
// user which names it gave.
#include <sys/stat.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "jobs/RunNotices.h"
#include "platform/DriveMap.h"
#include "platform/FolderLock.h"

namespace tavlo {

class RunRecord {
public:
    // Notes a file this run has just put in place, by its path or by the
    // status of the file itself.
    void MadeAdd(const HostPath& path);
    void MadeAdd(const struct stat& st) { made_.emplace(st.st_dev, st.st_ino); }
    // Reserves an input the run is still to convert (host path): no output
    // or backup of the run takes its name. Its own job releases it.
    void Reserve(const std::string& hostPath);
    void Release(const struct stat& st) { reserved_.erase({st.st_dev, st.st_ino}); }
    // True when the file now at this path is one this run made, or an input
    // it has yet to convert.
    bool Made(const HostPath& path) const;
    // A file that went under another name than the one planned; for a
    // backup, `keptOf` is the output whose earlier contents it holds.
    struct Rename {
        std::string planned, given, keptOf;
    };
    void RenameAdd(Rename rename) { renames_.push_back(std::move(rename)); }
    const std::vector<Rename>& Renames() const { return renames_; }
    // Files the run left as they were or kept, told at its end.
    RunNotices& Notices() { return notices_; }
    const RunNotices& Notices() const { return notices_; }
    // An entry of a folder or pattern the run left alone: no regular file.
    void SkipAdd(const std::string& winPath);
    // The output folders the run writes into, each locked against another
    // run for as long as this one lasts.
    FolderLocks& Locks() { return locks_; }
    // Takes back the note of a file that went back to its old name.
    void RenameForget(const std::string& given) {
        std::erase_if(renames_, [&](const Rename& r) { return r.given == given; });
    }

private:
    // Device and inode, whatever the spelling; a run may make many files.
    struct FileIdHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& id) const {
            return std::hash<uint64_t>{}(id.second * 0x9E3779B97F4A7C15ull ^ id.first);
        }
    };
    std::unordered_set<std::pair<uint64_t, uint64_t>, FileIdHash> made_, reserved_;
    std::vector<Rename> renames_;
    RunNotices notices_;
    FolderLocks locks_;
};

// The record of the run in progress; nullptr outside a run.
RunRecord* RunRecordCurrent();

// Makes a record the current one for the length of a run.
class RunRecordScope {
public:
    explicit RunRecordScope(RunRecord& record);
    ~RunRecordScope();
    RunRecordScope(const RunRecordScope&) = delete;
    RunRecordScope& operator=(const RunRecordScope&) = delete;

private:
    RunRecord* previous_;
};

// The n-th numbered form of a path: the number in parentheses goes before
// the extension of the last component, "memo.txt" -> "memo(2).txt",
// "readme" -> "readme(2)".
std::string NumberedName(const std::string& winPath, int n);

// The first numbered form of the path, from 2 on, that names nothing in its
// folder in any letter case and that `taken` (when given) does not refuse;
// "" when there is none.
std::string FreeNameGet(const std::string& winPath,
                        const std::function<bool(const std::string&)>& taken = nullptr);

// The message that tells which files went under another name (native paths);
// "" when none.
std::string RunRenamesText(const RunRecord& record);
// Everything the run tells at its end: the renames, then its notices; ""
// when there is nothing.
std::string RunEndText(const RunRecord& record);

}  // namespace tavlo

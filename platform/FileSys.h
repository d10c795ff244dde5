#pragma once
// File-system functions on Windows-style paths, over POSIX. None shows a
// message; each reports failure through its result.
#include <cstdint>
#include <string>
#include <vector>

namespace tavlo {

// Attribute word bits.
constexpr int kAttrReadOnly = 0x01;
constexpr int kAttrHidden = 0x02;
constexpr int kAttrSystem = 0x04;
constexpr int kAttrFolder = 0x10;
constexpr int kAttrArchive = 0x20;

// The attribute word of a path, -1 when it cannot be read. Read-only from
// the owner write bit, hidden for names starting with ".", archive for
// regular files, folder for directories.
int AttrGet(const std::string& path);
// Sets the read-only bit (the only one the host can hold); false on failure
// and for a link, which is never followed.
bool AttrSet(const std::string& path, int attr);

bool PathExist(const std::string& path);
// True when the path names a symbolic link (which is not followed).
bool LinkExist(const std::string& path);
bool FolderExist(const std::string& path);
bool FileExist(const std::string& path);
int FolderMake(const std::string& path);
int FileDelete(const std::string& path);
std::string LongPathGet(const std::string& path, int mask);

// One entry a directory search returns.
struct DirEntry {
    std::string name;  // as stored
    int attr = 0;      // of what a link leads to
    int64_t size = 0;
    bool link = false;  // the entry is a symbolic link
};
// Directory search for "folder\pattern" with Windows wildcard matching
// (case-insensitive, "*.*" matches every name, "." and ".." included as the
// platform returns them). Plain files always match; entries with the hidden,
// system or folder bit are returned only when the mask has that bit.
std::vector<DirEntry> DirSearch(const std::string& pathPattern, int mask);
// Windows-style wildcard match of one name, case-insensitive.
bool DirPatternMatch(const std::string& pattern, const std::string& name);

}  // namespace tavlo

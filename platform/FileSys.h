#pragma once
// File-system functions on Windows-style paths, over POSIX. None shows a
// message; each reports failure through its result.
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/DriveMap.h"

namespace tavlo {

class BinFile;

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
// The same, with the status it was read from (what a link leads to) and the
// host path, for callers that go on with the file: no second lookup.
int AttrGet(const std::string& path, struct stat& st, std::string& host);
// The same for a file about to be read: a path spelled as stored is opened
// at once, and the open file's status answers for what the name leads to;
// any other path is looked up as AttrGet does, and opened when it names a
// regular file. `file` is open when the name leads to a regular file that
// could be opened for reading.
int AttrGetOpen(const std::string& path, struct stat& st, std::string& host, BinFile& file);
// Sets the read-only bit (the only one the host can hold) of the file of
// exactly that name; false on failure and for a link, which is never
// followed.
bool AttrSet(const std::string& path, int attr);

bool PathExist(const std::string& path);
// True when the path names a symbolic link (which is not followed).
bool LinkExist(const std::string& path);
bool FolderExist(const std::string& path);
bool FileExist(const std::string& path, NameMatch last = NameMatch::CaseBlind);
bool FileExist(const HostPath& path);
int FolderMake(const std::string& path);
// Deletes the file of exactly that name (never one that differs in case; a
// link itself, never what it leads to).
int FileDelete(const std::string& path);
int FileDelete(const HostPath& path);
std::string LongPathGet(const std::string& path, int mask);

// One entry a directory search returns.
struct DirEntry {
    std::string name;  // as stored
    int attr = 0;      // of what a link leads to
    int64_t size = 0;
    bool link = false;  // the entry is a symbolic link
    // What it is (or leads to) is a FIFO, socket or device node: no file to
    // read, and one that reading may block on for ever.
    bool special = false;
};
// Directory search for "folder\pattern" with Windows wildcard matching
// (case-insensitive, "*.*" matches every name, "." and ".." included as the
// platform returns them). Plain files always match; entries with the hidden,
// system or folder bit are returned only when the mask has that bit. Host
// names that hold a "\" are left out: no Windows path can name them.
std::vector<DirEntry> DirSearch(const std::string& pathPattern, int mask);
// The same for a walk that needs only what each entry is (file, folder,
// link): an entry the folder reports as a regular file is not looked at on
// its own, so its attr holds the archive bit (and hidden for a name that
// starts with ".") and its size is 0. Links, folders and entries of unknown
// type are looked at as DirSearch does.
std::vector<DirEntry> DirSearchKinds(const std::string& pathPattern, int mask);
// Windows-style wildcard match of one name, case-insensitive.
bool DirPatternMatch(const std::string& pattern, const std::string& name);

}  // namespace tavlo

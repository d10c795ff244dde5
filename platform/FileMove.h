#pragma once
// Moves and permission copies that never replace an existing file by
// accident. Paths are Windows-style; every function reports failure by its
// result and shows nothing.
#include <cstdint>
#include <string>

namespace tavlo {

class BinFile;

// Moves a file to a name that must not exist yet. Within one file system the
// file is renamed (atomically refusing an existing target); across file
// systems it is copied to a newly created target, flushed, and then the
// source is removed. False when the target exists or any step fails; the
// source is then still in place and no partial target is left.
bool FileMoveNoReplace(const std::string& from, const std::string& to);
// The copying half of FileMoveNoReplace, for moves between file systems.
bool FileCopyMove(const std::string& from, const std::string& to);

// rename(2) of host paths that fails with EEXIST instead of replacing the
// target (a hard link and an unlink where the file system has no such
// rename); 0 or -1 with errno.
int HostRenameNoReplace(const std::string& from, const std::string& to);

// Moves a file out of the way beside itself, under the first free name of
// "<path>.bak", "<path>.1.bak", "<path>.2.bak", ...; its data stays. Returns
// the new name, or "" when no move was possible.
std::string FileMoveAside(const std::string& path);

// The permission bits (0777) of a file, -1 when it cannot be read.
int FilePermGet(const std::string& path);
bool FilePermSet(const std::string& path, int perm);
// The same through an open file, whatever its name is meanwhile.
bool FilePermSet(const BinFile& file, int perm);

// True when both paths exist and name the same file (device and inode).
bool FileSameCheck(const std::string& a, const std::string& b);

}  // namespace tavlo

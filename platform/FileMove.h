#pragma once
// Moves and permission copies that never replace an existing file by
// accident. Paths are Windows-style, or resolved once (HostPath); a file
// that is moved, replaced or changed is always the one of exactly the name
// given, never one that differs in case. Every function reports failure by
// its result and shows nothing.
#include <cstdint>
#include <string>

#include "platform/DriveMap.h"

namespace tavlo {

class BinFile;

// Moves a file to a name that must not exist yet. Within one file system the
// file is renamed (atomically refusing an existing target); across file
// systems it is copied to a newly created target, flushed, and then the
// source is removed. False when the target exists or any step fails (errno
// tells why: EEXIST, ENAMETOOLONG, ...); the source is then still in place
// and no partial target is left.
bool FileMoveNoReplace(const std::string& from, const std::string& to);
bool FileMoveNoReplace(const HostPath& from, const HostPath& to);
// The copying half of FileMoveNoReplace, for moves between file systems.
bool FileCopyMove(const std::string& from, const std::string& to);

// rename(2) of host paths that fails with EEXIST instead of replacing the
// target (a hard link and an unlink where the file system has no such
// rename); 0 or -1 with errno.
int HostRenameNoReplace(const std::string& from, const std::string& to);

// Makes a file and its folder entry durable: flushes the file's data and its
// folder to the device, so a crash or power loss afterwards still finds the
// file under its name. Done only before a source is deleted, the one point
// after which the file is the only copy of the data: elsewhere the flush
// would cost a disk round trip per file of a folder run for nothing.
bool FileDurableMake(const HostPath& path);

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
bool FileSameCheck(const HostPath& a, const HostPath& b);

}  // namespace tavlo

#pragma once
// Working files of the conversion job: created exclusively under names that
// carry this process's id, kept open by descriptor for as long as they are
// worked on, and moved or removed only by a name that is checked to be the
// same file at that moment. Paths here are host paths: the program makes
// these names itself, so they are never looked up case-blind.
#include <string>
#include <vector>

#include "platform/BinFile.h"

namespace tavlo {

// The folder a host path lies in ("/" for a name at the root).
std::string HostFolderOf(const std::string& path);

// "TVL" + this process's id + ".tmp".
std::string TempFileName();

// Creates a new working file in the host folder: exclusively, never through
// a link, mode 0600, open for reading and writing, and locked (flock) for as
// long as it is open (where the file system has locks), which tells every
// sweep that its process runs. Its
// name is TempFileName(); a leftover of this user under that name (a failed
// job's, or a killed run's that had the same id) is removed first, and when
// another user's entry or a running process's file holds the name,
// "TVL<id>.<n>.tmp" is tried instead, with a few small numbers and then
// numbers no one can foresee. False with errno on failure (ENOSPC when the
// disk is full, EEXIST when every name tried was taken).
bool TempFileCreate(const std::string& hostFolder, BinFile& file);

// True when the host path names this very file (device and inode), not a
// link or anything else put there.
bool TempFileIs(const std::string& hostPath, const BinFile& file);

// Renames the file from its current name to hostTo, which must not exist.
// Its name is checked to be the file just before the rename, and the target
// just after: whatever took the name in between is taken out of the target
// again and the move fails (errno EBUSY). Across file systems it fails with
// EXDEV and nothing moves. On success the file's host path is hostTo.
bool TempFileMove(BinFile& file, const std::string& hostTo);

// Renames the file over hostTo in one step: whatever file or link stands
// there is replaced, and at no moment is the name empty (a folder there
// makes it fail). Checked as TempFileMove checks; across file systems it
// fails with EXDEV and nothing moves.
bool TempFileReplace(BinFile& file, const std::string& hostTo);

// Notes beside the complete working file the output it is about to become,
// for the steps in which the old output is moved aside before the new one
// takes its name. A sweep that finds a stale working file with such a note
// and nothing at the output puts it there (or keeps it, across file systems).
// Returns the note's host path, "" on failure; TempFilePendingClear removes
// the note by that path again.
std::string TempFilePendingSet(const BinFile& file, const std::string& hostTo);
void TempFilePendingClear(const std::string& note);

// Removes the file's current name when it still names the file; the
// descriptor stays as it is.
bool TempFileRemove(BinFile& file);

// A working file with no name, created in the host folder for a copy the
// job reads back (a decoded data fork, a text in code page 932); its name
// is removed as soon as it is made, so nothing of it outlives the job.
bool TempFileUnnamed(const std::string& hostFolder, BinFile& file);

// Copies the whole content of `from` into a new working file `to` in the
// host folder (created as TempFileCreate does), flushed to the disk when
// `durable`. `to` stays open for its times and permissions. On failure `to`
// is removed and closed again; errno says why (ENOSPC: the disk is full).
bool TempFileCopy(BinFile& from, const std::string& hostFolder, BinFile& to, bool durable);

// A complete output that a stale working file held: put at its name
// (`restored`), or kept where it is because it could not be moved there.
struct TempRecovered {
    std::string temp, output;
    bool restored = false;
};

// Removes stale working files from the host folder: entries named as
// TempFileCreate names them that are regular files of this user, whose lock
// no process holds and whose process id is not in use here. Others' files, links and the files of
// running processes stay, and so does a complete output whose name is empty: it is put there, or
// kept, and listed in `recovered`. Returns the number removed.
int TempStaleRemove(const std::string& hostFolder, std::vector<TempRecovered>* recovered = nullptr);

// Test hook: while set, TempFileMove into another folder fails with EXDEV, as
// between file systems, so the job takes the copying route on one disk.
void TempFileCrossDeviceForce(bool force);

}  // namespace tavlo

#pragma once
// Moving a file or folder to the recycle bin (the freedesktop.org trash).
#include <cstdint>
#include <string>

#include "platform/DriveMap.h"

namespace tavlo {

// Moves the file or folder (Windows-style path; a trailing "\" is ignored) to
// the trash without asking. When the trash cannot take it (no usable trash
// folder on that file system, say), it is moved aside under a free name
// ending in ".bak" instead, its data kept. Missing paths are left alone;
// nothing is reported. The owner window is not needed on this host. Only the
// file or folder of exactly that name is moved, never one that differs in case.
void TrashMove(int64_t owner, const std::string& path);
void TrashMove(int64_t owner, const HostPath& path);
// Moves the file or folder to the trash only; false, with the file in place,
// when the trash cannot take it.
bool TrashTake(const HostPath& path, std::string* trashedHost = nullptr);
// Takes a file that TrashTake moved to `trashedHost` back to its old place,
// and its trash record with it; false, with the file left in the trash, when
// its old name is taken again or the move fails.
bool TrashPutBack(const std::string& trashedHost, const HostPath& path);

}  // namespace tavlo

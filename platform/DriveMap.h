#pragma once
// Maps the program's Windows-style paths onto host paths the way Wine does:
// every drive letter stands for a host folder (by default only Z: = "/"),
// "\\server\share" stands for the host folder configured for it, if any.
// Native paths are converted to the Windows form only at the edges
// (command line, dropped files, dialogs, the TMP variable).
#include <sys/stat.h>

#include <optional>
#include <string>

namespace tavlo {

// Host folder for a drive letter ('A'..'Z'); an empty folder removes it.
void DriveMapSet(char letter, const std::string& hostFolder);
// Host folder for a network share "\\srv\share" (empty removes it).
void ShareMapSet(const std::string& share, const std::string& hostFolder);
// Back to the default map (Z: = "/" only).
void DriveMapReset();

// Host path for a Windows-style path; nullopt when the path has no drive
// part, or names an unmapped drive or share. "." and ".." are resolved by
// name, as Windows does, and never lead above the drive's root.
std::optional<std::string> HostPathGet(const std::string& winPath);
// HostPathGet and the lstat of the host path found: 0 when the entry exists
// (st filled, a link not followed), -1 with errno when it does not or the
// path has no host form. Costs no more system calls than HostPathGet.
int HostPathLstat(const std::string& winPath, std::string& host, struct stat& st);
// Windows form of a native path: absolute paths go through the drive map
// (the longest mapped host folder wins), relative ones are first made
// absolute against the current folder. "" when no drive maps the path.
std::string WinPathGet(const std::string& nativePath);
// Tells the case-blind name lookup that the program itself just created or
// moved an entry to this host path, so the folder need not be read again.
void HostEntryAdded(const std::string& hostPath);
// The same for an entry the program removed or moved away.
void HostEntryRemoved(const std::string& hostPath);

// Windows form of the value of the environment variable TMP: $TMP, else
// $TMPDIR, else /tmp, each converted with WinPathGet.
std::string TempFolderGet();

}  // namespace tavlo

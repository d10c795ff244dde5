#pragma once
// Maps the program's Windows-style paths onto host paths the way Wine does:
// every drive letter stands for a host folder (by default only Z: = "/"),
// "\\server\share" stands for the host folder configured for it, if any.
// Native paths are converted to the Windows form only at the edges
// (command line, dropped files, dialogs, the TMP variable).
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
// Windows form of a native path: absolute paths go through the drive map
// (the longest mapped host folder wins), relative ones are first made
// absolute against the current folder. "" when no drive maps the path or a
// name in it holds a "\".
std::string WinPathGet(const std::string& nativePath);
// The host spelling of a Windows-style path by its text alone, as a person
// on this host reads it: the drive's or share's host folder followed by the
// rest with "/" for "\" (no lookup, no case resolution, "." and ".." kept).
// nullopt when the drive or share is not mapped or a name holds "/" or NUL.
std::optional<std::string> NativePathGet(const std::string& winPath);
// Tells the case-blind name lookup that the program itself just created or
// moved an entry to this host path, so the folder need not be read again.
void HostEntryAdded(const std::string& hostPath);

// Windows form of the value of the environment variable TMP: $TMP, else
// $TMPDIR, else /tmp, each converted with WinPathGet.
std::string TempFolderGet();

}  // namespace tavlo

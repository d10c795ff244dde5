#pragma once
// Maps the program's Windows-style paths onto host paths the way Wine does:
// every drive letter stands for a host folder (by default only Z: = "/"),
// "\\server\share" stands for the host folder configured for it, if any.
// Native paths are converted to the Windows form only at the edges
// (command line, dropped files, dialogs, the TMP variable).
#include <sys/stat.h>

#include <cstddef>
#include <optional>
#include <string>

namespace tavlo {

// Host folder for a drive letter ('A'..'Z'); an empty folder removes it.
void DriveMapSet(char letter, const std::string& hostFolder);
// Host folder for a network share "\\srv\share" (empty removes it).
void ShareMapSet(const std::string& share, const std::string& hostFolder);
// Back to the default map (Z: = "/" only).
void DriveMapReset();

// How the last component of a path is matched against the host's names.
// Windows names are case-blind, this host's are not: "A.TXT" and "a.txt" can
// stand side by side. CaseBlind finds what a person named in another case (an
// input to read); Exact names the one file a delete, replace, move or backup
// may touch, so an exact name that does not exist stays a new name and never
// becomes another file that merely differs in case. Folders of the path are
// matched case-blind either way.
enum class NameMatch { CaseBlind, Exact };

// Host path for a Windows-style path; nullopt when the path has no drive
// part, or names an unmapped drive or share. "." and ".." are resolved by
// name, as Windows does, and never lead above the drive's root. A case-blind
// match that is not unique (two names differ only in case and neither is
// spelled as asked) is no match.
std::optional<std::string> HostPathGet(const std::string& winPath,
                                       NameMatch last = NameMatch::CaseBlind);

// A path in both forms: the Windows-style text the program shows and the host
// path it was resolved to once. Operations given a HostPath act on `host`
// without resolving the name again, so the file a job found is the file it
// acts on, and a job pays for the case-blind lookup once per path.
struct HostPath {
    std::string win;
    std::string host;
};
std::optional<HostPath> HostPathResolve(const std::string& winPath, NameMatch last);
// HostPathResolve(winPath, NameMatch::Exact) for a path whose folder part
// (FolderNameGet) the caller has just resolved to folderHost, as HostPathGet
// or AttrGet gave it: the folder is not looked up again. An empty folderHost
// resolves the whole path.
std::optional<HostPath> HostPathResolveIn(const std::string& winPath,
                                          const std::string& folderHost);

// The longest name of one path component on this host, in bytes (of UTF-8,
// so a name within 255 bytes of code page 932 may still be too long).
constexpr size_t HostNameMax = 255;
// Whether a host path keeps within the host's limits: no component longer
// than HostNameMax, the whole shorter than PATH_MAX.
bool HostPathFits(const std::string& host);
// The host path a Windows-style path has when every name in it is spelled
// as stored: the path the lookup tries first, without looking at it. nullopt
// for a path without a host form, one with "." or ".." components, one
// ending in a separator and a drive's root.
std::optional<std::string> HostPathLiteral(const std::string& winPath);
// HostPathGet and the lstat of the host path found: 0 when the entry exists
// (st filled, a link not followed), -1 with errno when it does not or the
// path has no host form. Costs no more system calls than HostPathGet.
int HostPathLstat(const std::string& winPath, std::string& host, struct stat& st);
// Windows form of a native path: absolute paths go through the drive map
// (the longest mapped host folder wins), relative ones are first made
// absolute against the current folder. "" when no drive maps the path or a
// name in it holds a "\". Characters no Windows name may hold, "?" and "*"
// apart (wildcards where a person types them), become private-use
// characters (platform/HostName.h), which HostPathGet turns back.
std::string WinPathGet(const std::string& nativePath);
// The host spelling of a Windows-style path by its text alone, as a person
// on this host reads it: the drive's or share's host folder followed by the
// rest with "/" for "\" (no lookup, no case resolution, "." and ".." kept).
// nullopt when the drive or share is not mapped or a name holds "/" or NUL.
std::optional<std::string> NativePathGet(const std::string& winPath);
// Tells the case-blind name lookup that the program itself just created or
// moved an entry to this host path, so the folder need not be read again.
void HostEntryAdded(const std::string& hostPath);
// The same for an entry the program removed or moved away.
void HostEntryRemoved(const std::string& hostPath);

// Windows form of the value of the environment variable TMP: $TMP, else
// $TMPDIR, else /tmp, each converted with WinPathGet.
std::string TempFolderGet();

}  // namespace tavlo

#include "platform/DriveMap.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/HostName.h"
#include "platform/PathText.h"

namespace tavlo {
namespace {

struct Map {
    std::array<std::string, 26> drives;
    std::map<std::string, std::string> shares;  // key: lower-case "\\srv\share"
};

// The default map: only Z:, the host's root.
Map DefaultMap() {
    Map m;
    m.drives['Z' - 'A'] = std::string(1, '/');
    return m;
}

Map& TheMap() {
    static Map m = DefaultMap();
    return m;
}

std::string AsciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// A "/" inside a Windows name cannot be a host separator, and a NUL would
// cut the host path short: such a name has no host spelling.
bool HasSlashOrNul(std::string_view s) {
    for (char c : s)
        if (c == '/' || c == '\0') return true;
    return false;
}

std::string StripTrailingSlash(std::string s) {
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
}

// What the lookup learnt about the last entry it looked at, so a caller that
// needs the entry's status does not have to ask again.
struct Probe {
    std::string path;
    bool exists = false;
    struct stat st {};
    // The lookup's result is the path as written, and `st` its status: no
    // copy of the path is needed to tell.
    bool literal = false;
};

bool Exists(const std::string& p, Probe* probe = nullptr) {
    struct stat st;
    const bool found = lstat(p.c_str(), &st) == 0;
    if (probe) {
        probe->path = p;
        probe->exists = found;
        if (found) probe->st = st;
    }
    return found;
}

std::string JoinHost(const std::string& base, const std::string& name) {
    return base + (base.back() == '/' ? "" : "/") + name;
}

// Case-blind index of the folders looked into: lower-case name -> stored
// name. A folder is read again only when its modification time moved for a
// reason other than the program's own additions, so a run that writes many
// new files into one folder does not read that folder once per file.
struct FolderIndex {
    timespec mtime{};
    // Names that differ only in case can stand side by side here.
    std::unordered_map<std::string, std::vector<std::string>> names;
};

// Folder paths hash as views, so a lookup needs no copy of the path.
struct PathHash {
    using is_transparent = void;
    size_t operator()(std::string_view path) const { return std::hash<std::string_view>{}(path); }
};
using IndexMap = std::unordered_map<std::string, FolderIndex, PathHash, std::equal_to<>>;

IndexMap& Indexes() {
    static IndexMap indexes;
    return indexes;
}

bool SameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The index of a folder, read again when the folder changed. `known` is the
// folder's status when the caller has it already (from an lstat that found
// no link).
FolderIndex* IndexGet(const std::string& base, const struct stat* known = nullptr) {
    struct stat st;
    if (known) {
        st = *known;
    } else if (stat(base.c_str(), &st) != 0) {
        return nullptr;
    }
    if (!S_ISDIR(st.st_mode)) return nullptr;
    auto& indexes = Indexes();
    auto it = indexes.find(base);
    if (it != indexes.end() && SameTime(it->second.mtime, st.st_mtim)) return &it->second;
    DIR* dir = opendir(base.c_str());
    if (!dir) return nullptr;
    if (indexes.size() >= 256) indexes.clear();  // bounded memory over long runs
    FolderIndex& index = indexes[base];
    index.mtime = st.st_mtim;
    index.names.clear();
    while (dirent* e = readdir(dir)) index.names[AsciiLower(e->d_name)].push_back(e->d_name);
    closedir(dir);
    return &index;
}

// Windows names are case-blind: when a component is not there as written,
// take the one entry of the folder whose name differs only in letter case.
// When there are several, none of them is the one named. `exactMissing` says
// the caller has just found the exact name missing; `baseStat` is the
// folder's status when the caller has it.
std::string ResolveCase(const std::string& base, const std::string& component, Probe* probe,
                        bool exactMissing = false, const struct stat* baseStat = nullptr) {
    std::string exact = JoinHost(base, component);
    if (!exactMissing && Exists(exact, probe)) return exact;
    auto missing = [&] {
        if (probe) {
            probe->path = exact;
            probe->exists = false;
        }
        return exact;
    };
    FolderIndex* index = IndexGet(base, baseStat);
    if (!index) return missing();
    auto it = index->names.find(AsciiLower(component));
    if (it == index->names.end()) return missing();
    std::vector<std::string>& names = it->second;
    // Names removed since the folder was read are dropped on the way.
    Probe seen;
    size_t present = 0;
    for (size_t i = 0; i < names.size();) {
        Probe p;
        if (Exists(JoinHost(base, names[i]), &p)) {
            seen = std::move(p);
            ++present;
            ++i;
        } else {
            names.erase(names.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    if (names.empty()) index->names.erase(it);
    if (present != 1) return missing();
    if (probe) *probe = seen;
    return seen.path;
}

// The host path of the drive's folder `base` and the rest of a Windows path
// spelled as written, and the number of its components; false for a rest
// with "." or ".." components or a name no host path can hold. The
// components hold no "/", so the separators after `base` are exactly where
// they end.
bool LiteralSpelling(const std::string& base, std::string_view rest, std::string& host,
                     size_t& count) {
    // One pass: each name is copied as it comes, and checked when its
    // separator (or the end) is reached; empty names between separators
    // fall away. The text takes at most one "/" more than `rest` has "\\".
    host.assign(base);
    host.resize(base.size() + rest.size() + 1);
    char* const begin = host.data();
    char* out = begin + base.size();
    count = 0;
    const char* name = nullptr;  // the start of the name being copied
    for (size_t i = 0; i <= rest.size(); ++i) {
        const char c = i < rest.size() ? rest[i] : '\\';
        if (c == '\\') {
            if (!name) continue;
            const size_t length = static_cast<size_t>(out - name);
            if (name[0] == '.' && (length == 1 || (length == 2 && name[1] == '.'))) return false;
            ++count;
            name = nullptr;
            continue;
        }
        if (c == '/' || c == '\0') return false;
        if (!name) {
            if (out[-1] != '/') *out++ = '/';
            name = out;
        }
        *out++ = c;
    }
    host.resize(static_cast<size_t>(out - begin));
    return true;
}

// Most paths are spelled as stored: one lstat of the whole path settles
// them, and a new file costs one more for its folder. Only the components
// below the longest prefix that exists as written go through the case-blind
// lookup. Paths with "." or ".." components take the general walk (nullopt).
std::optional<std::string> LiteralHostPath(const std::string& base, std::string_view rest,
                                           Probe* probe) {
    std::string host;
    size_t count = 0;
    if (!LiteralSpelling(base, rest, host, count)) return std::nullopt;
    const bool trailing = !rest.empty() && rest.back() == '\\';
    struct stat st;
    if (count == 0 || lstat(host.c_str(), &st) == 0) {
        if (trailing && host.back() != '/') host += '/';
        if (probe && count > 0 && !trailing) {
            probe->literal = true;
            probe->exists = true;
            probe->st = st;
        }
        return host;
    }
    std::vector<size_t> ends;
    for (size_t i = base.size() + 1; i < host.size(); ++i)
        if (host[i] == '/') ends.push_back(i);
    ends.push_back(host.size());
    // The longest prefix that exists as written; the next one does not.
    size_t known = ends.size();
    bool prefixKnown = false;
    while (--known > 0) {
        const char saved = host[ends[known - 1]];
        host[ends[known - 1]] = '\0';
        prefixKnown = lstat(host.c_str(), &st) == 0;
        host[ends[known - 1]] = saved;
        if (prefixKnown) break;
    }
    std::string resolved = known == 0 ? base : host.substr(0, ends[known - 1]);
    for (size_t i = known; i < ends.size(); ++i) {
        const size_t from = i == 0 ? base.size() + (base.back() == '/' ? 0 : 1) : ends[i - 1] + 1;
        const std::string comp = host.substr(from, ends[i] - from);
        const bool first = i == known;
        const bool plainFolder = first && prefixKnown && !S_ISLNK(st.st_mode);
        resolved = ResolveCase(resolved, comp, probe, first, plainFolder ? &st : nullptr);
    }
    if (trailing && resolved.back() != '/') resolved += '/';
    return resolved;
}

}  // namespace

namespace {

// Brings the index of the entry's folder, if there is one, up to date with
// one change the program made itself.
void IndexUpdate(const std::string& hostPath, bool added) {
    // Most runs never read a folder for the case-blind lookup, nor the
    // folders they write into.
    if (Indexes().empty()) return;
    std::string_view view(hostPath);
    while (view.size() > 1 && view.back() == '/') view.remove_suffix(1);
    const size_t slash = view.rfind('/');
    if (slash == std::string_view::npos) return;
    auto it = Indexes().find(slash == 0 ? std::string_view("/") : view.substr(0, slash));
    if (it == Indexes().end()) return;
    const std::string path(view);
    const std::string& base = it->first;
    // The folder's time right after the change, so that a later change by
    // anyone else still shows.
    struct stat st;
    if (stat(base.c_str(), &st) != 0) {
        Indexes().erase(it);
        return;
    }
    std::string name = path.substr(slash + 1);
    auto& names = it->second.names;
    const std::string key = AsciiLower(name);
    auto found = names.find(key);
    if (added) {
        if (found == names.end()) {
            names[key].push_back(name);
        } else if (std::find(found->second.begin(), found->second.end(), name) ==
                   found->second.end()) {
            found->second.push_back(name);
        }
    } else if (found != names.end()) {
        std::erase(found->second, name);
        if (found->second.empty()) names.erase(found);
    }
    it->second.mtime = st.st_mtim;
}

}  // namespace

void HostEntryAdded(const std::string& hostPath) {
    IndexUpdate(hostPath, true);
}

void HostEntryRemoved(const std::string& hostPath) {
    IndexUpdate(hostPath, false);
}

void DriveMapSet(char letter, const std::string& hostFolder) {
    if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
    if (letter < 'A' || letter > 'Z') return;
    TheMap().drives[letter - 'A'] = hostFolder.empty() ? "" : StripTrailingSlash(hostFolder);
}

void ShareMapSet(const std::string& share, const std::string& hostFolder) {
    std::string key = AsciiLower(share);
    if (hostFolder.empty())
        TheMap().shares.erase(key);
    else
        TheMap().shares[key] = StripTrailingSlash(hostFolder);
}

void DriveMapReset() {
    TheMap() = DefaultMap();
}

namespace {

// The host folder a drive ("C:") or share is mapped to; "" when unmapped.
const std::string& DriveBaseGet(std::string_view drive) {
    static const std::string none;
    if (drive.size() == 2 && drive[1] == ':') {
        char letter = drive[0];
        if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
        if (letter < 'A' || letter > 'Z') return none;
        return TheMap().drives[letter - 'A'];
    }
    if (drive.starts_with("\\\\")) {
        auto it = TheMap().shares.find(AsciiLower(std::string(drive)));
        if (it != TheMap().shares.end()) return it->second;
    }
    return none;
}

std::optional<std::string> HostPathFind(const std::string& winPath, Probe* probe) {
    // A name's characters that no Windows name may hold stand in the
    // Windows form as private-use characters: back to the host's bytes.
    if (HostNameHasMapped(winPath)) return HostPathFind(HostNameHostForm(winPath), probe);
    const size_t driveLength = DriveNameLength(winPath);
    if (driveLength == 0) return std::nullopt;
    const std::string& base = DriveBaseGet(std::string_view(winPath).substr(0, driveLength));
    if (base.empty()) return std::nullopt;

    if (auto fast = LiteralHostPath(base, std::string_view(winPath).substr(driveLength), probe)) {
        return fast;
    }

    std::string host = base;
    // Host path lengths before each component, so ".." can step back; as
    // on Windows it goes up by name and never above the drive's root.
    std::vector<size_t> parents;
    std::string rest = winPath.substr(driveLength);
    size_t pos = 0;
    while (pos <= rest.size()) {
        size_t next = rest.find('\\', pos);
        std::string comp =
            rest.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        if (HasSlashOrNul(comp)) return std::nullopt;
        if (comp == "..") {
            if (!parents.empty()) {
                host.resize(parents.back());
                parents.pop_back();
            }
        } else if (!comp.empty() && comp != ".") {
            parents.push_back(host.size());
            host = ResolveCase(host, comp, nullptr);
        }
        if (next == std::string::npos) break;
        pos = next + 1;
    }
    // Keep a trailing separator: "C:\dir\" must name a folder.
    if (!rest.empty() && rest.back() == '\\' && host.back() != '/') host += '/';
    return host;
}

}  // namespace

namespace {

// For an exact name: the folders are found case-blind, the name itself is
// taken as written. The name when the path goes that way; a path without a
// folder part, or ending in a folder separator, "." or ".." (which names a
// folder) goes the general way (false).
bool ExactLeafGet(const std::string& winPath, std::string& leaf) {
    if (DriveNameLength(winPath) == 0) return false;  // no folder part
    leaf = FileNameGet(winPath);
    return !leaf.empty() && leaf != "." && leaf != ".." && !HasSlashOrNul(leaf);
}

}  // namespace

std::optional<std::string> HostPathLiteral(const std::string& winPath) {
    if (HostNameHasMapped(winPath)) return HostPathLiteral(HostNameHostForm(winPath));
    const size_t driveLength = DriveNameLength(winPath);
    if (driveLength == 0) return std::nullopt;
    const std::string& base = DriveBaseGet(std::string_view(winPath).substr(0, driveLength));
    const std::string_view rest = std::string_view(winPath).substr(driveLength);
    std::string host;
    size_t count = 0;
    if (base.empty() || rest.ends_with('\\') || !LiteralSpelling(base, rest, host, count) ||
        count == 0) {
        return std::nullopt;
    }
    return host;
}

std::optional<std::string> HostPathGet(const std::string& winPath, NameMatch last) {
    if (HostNameHasMapped(winPath)) return HostPathGet(HostNameHostForm(winPath), last);
    std::string leaf;
    if (last == NameMatch::Exact && ExactLeafGet(winPath, leaf)) {
        auto base = HostPathFind(FolderNameGet(winPath), nullptr);
        if (!base) return std::nullopt;
        return JoinHost(StripTrailingSlash(*base), leaf);
    }
    return HostPathFind(winPath, nullptr);
}

std::optional<HostPath> HostPathResolve(const std::string& winPath, NameMatch last) {
    auto host = HostPathGet(winPath, last);
    if (!host) return std::nullopt;
    return HostPath{winPath, std::move(*host)};
}

std::optional<HostPath> HostPathResolveIn(const std::string& winPath,
                                          const std::string& folderHost) {
    if (HostNameHasMapped(winPath)) {
        auto resolved = HostPathResolveIn(HostNameHostForm(winPath), folderHost);
        if (resolved) resolved->win = winPath;
        return resolved;
    }
    std::string leaf;
    if (folderHost.empty() || !ExactLeafGet(winPath, leaf)) {
        return HostPathResolve(winPath, NameMatch::Exact);
    }
    std::string host;
    host.reserve(folderHost.size() + leaf.size() + 1);
    host = folderHost;
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    if (host.back() != '/') host += '/';
    host += leaf;
    return HostPath{winPath, std::move(host)};
}

bool HostPathFits(const std::string& host) {
    if (host.size() >= PATH_MAX) return false;
    for (size_t pos = 0; pos < host.size();) {
        size_t next = host.find('/', pos);
        if (next == std::string::npos) next = host.size();
        if (next - pos > HostNameMax) return false;
        pos = next + 1;
    }
    return true;
}

int HostPathLstat(const std::string& winPath, std::string& host, struct stat& st) {
    Probe probe;
    auto found = HostPathFind(winPath, &probe);
    if (!found) {
        errno = ENOENT;
        return -1;
    }
    host = std::move(*found);
    // The lookup has looked at the very entry most of the time; a path it
    // reached another way (through "..", or ending in a separator, which
    // lstat reads through a link) is looked at once more.
    if (probe.literal || probe.path == host) {
        if (probe.exists) {
            st = probe.st;
            return 0;
        }
        errno = ENOENT;
        return -1;
    }
    return lstat(host.c_str(), &st);
}

std::string WinPathGet(const std::string& nativePath) {
    if (nativePath.empty()) return "";
    std::filesystem::path p = std::filesystem::path(nativePath);
    if (p.is_relative()) {
        // The current folder may have been removed: no Windows form then.
        std::error_code ec;
        std::filesystem::path cwd = std::filesystem::current_path(ec);
        if (ec) return "";
        p = cwd / p;
    }
    std::string abs = p.lexically_normal().string();
    // A host name may hold "\", which a Windows path would read as a
    // separator and so name another file ("a\..\..\x" even one outside
    // the folder): such a path has no Windows form.
    if (abs.find('\\') != std::string::npos) return "";
    bool trailing = abs.size() > 1 && abs.back() == '/';
    abs = StripTrailingSlash(abs);

    // The longest mapped folder that contains the path names its drive.
    std::string bestPrefix, bestDrive;
    auto consider = [&](const std::string& folder, const std::string& driveText) {
        if (folder.empty()) return;
        bool inside =
            folder == "/" || abs == folder ||
            (abs.rfind(folder, 0) == 0 && abs.size() > folder.size() && abs[folder.size()] == '/');
        if (inside && folder.size() > bestPrefix.size()) {
            bestPrefix = folder;
            bestDrive = driveText;
        }
    };
    for (int i = 0; i < 26; ++i)
        consider(TheMap().drives[i], std::string(1, static_cast<char>('A' + i)) + ":");
    for (const auto& [share, folder] : TheMap().shares) consider(folder, share);
    if (bestDrive.empty()) return "";

    std::string rest = bestPrefix == "/" ? abs.substr(1) : abs.substr(bestPrefix.size());
    if (!rest.empty() && rest[0] == '/') rest.erase(0, 1);
    // Characters no Windows name may hold become private-use characters;
    // "?" and "*" stay wildcards, as a person types them.
    auto winRest = HostNameWinForm(rest, true);
    if (!winRest) return "";
    rest = std::move(*winRest);
    for (char& c : rest)
        if (c == '/') c = '\\';
    std::string out = bestDrive + "\\" + rest;
    if (trailing && out.back() != '\\') out += '\\';
    return out;
}

std::optional<std::string> NativePathGet(const std::string& winPath) {
    if (HostNameHasMapped(winPath)) return NativePathGet(HostNameHostForm(winPath));
    const size_t driveLength = DriveNameLength(winPath);
    if (driveLength == 0) return std::nullopt;
    const std::string& base = DriveBaseGet(std::string_view(winPath).substr(0, driveLength));
    const std::string_view rest = std::string_view(winPath).substr(driveLength);
    if (base.empty()) return std::nullopt;
    if (rest.empty()) return base;
    // The drive's folder (none for "/"), then the rest with "/" for "\\";
    // "C:name" stands for the drive's root, as HostPathGet takes it, so a
    // "/" goes first. One pass copies and checks.
    const size_t lead = base == "/" ? 0 : base.size();
    const size_t root = rest[0] == '\\' ? 0 : 1;
    std::string native(lead + root + rest.size(), '/');
    std::copy_n(base.data(), lead, native.data());
    char* out = native.data() + lead + root;
    for (const char c : rest) {
        if (c == '/' || c == '\0') return std::nullopt;
        *out++ = c == '\\' ? '/' : c;
    }
    return native;
}

std::string TempFolderGet() {
    for (const char* name : {"TMP", "TMPDIR"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            std::string w = WinPathGet(v);
            if (!w.empty()) return w;
        }
    }
    return WinPathGet("/tmp");
}

}  // namespace tavlo

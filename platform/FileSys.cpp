#include "platform/FileSys.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string_view>

#include "platform/BinFile.h"
#include "platform/DriveMap.h"
#include "platform/HostName.h"
#include "platform/PathText.h"
#include "platform/Utf8.h"

namespace tavlo {
namespace {

// Characters Windows never accepts in a path it is asked about: control
// characters and * ? " < > |. Every lookup asks, so it is one table look a
// byte.
bool IsMalformed(const std::string& path) {
    static constexpr auto kRefused = [] {
        std::array<bool, 256> refused{};
        for (int c = 0; c < 0x20; ++c) refused[c] = true;
        for (unsigned char c : std::string_view("*?\"<>|")) refused[c] = true;
        return refused;
    }();
    if (path.empty()) return true;
    for (char c : path)
        if (kRefused[static_cast<unsigned char>(c)]) return true;
    return false;
}

std::string LastSlashCut(std::string host) {
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    return host;
}

// The last name of a host path, a trailing "/" aside.
std::string_view LastHostName(const std::string& host) {
    std::string_view h(host);
    while (h.size() > 1 && h.back() == '/') h.remove_suffix(1);
    const size_t slash = h.rfind('/');
    return slash == std::string_view::npos ? h : h.substr(slash + 1);
}

int AttrFromStat(const struct stat& st, std::string_view name) {
    int attr = 0;
    if (S_ISDIR(st.st_mode))
        attr |= kAttrFolder;
    else if (S_ISREG(st.st_mode))
        attr |= kAttrArchive;
    else
        attr |= kAttrSystem;  // devices, sockets, pipes
    if (!(st.st_mode & S_IWUSR)) attr |= kAttrReadOnly;
    if (name.size() > 1 && name[0] == '.' && name != "..") attr |= kAttrHidden;
    return attr;
}

// The components of a path between its "\\" separators; a trailing
// separator adds no empty component.
std::vector<std::string> Components(const std::string& rest) {
    std::vector<std::string> comps;
    size_t pos = 0;
    while (pos < rest.size()) {
        size_t next = rest.find('\\', pos);
        if (next == std::string::npos) next = rest.size();
        comps.push_back(rest.substr(pos, next - pos));
        pos = next + 1;
    }
    return comps;
}

// A linked folder that leads back to the folder being listed or one of its
// parents would make every walk over the tree endless; such an entry is
// left out. The real paths of the folder and its parents are worked out
// once per listing, and only when a linked folder turns up.
bool LinksBackUp(const std::string& entry, const std::string& folder,
                 std::vector<std::string>& ancestors) {
    struct stat lst;
    if (lstat(entry.c_str(), &lst) != 0 || !S_ISLNK(lst.st_mode)) return false;
    char real[PATH_MAX];
    if (!realpath(entry.c_str(), real)) return true;
    if (ancestors.empty()) {
        // Parents both as the listing reached the folder and as it really lies.
        auto addParents = [&ancestors](std::string p) {
            for (;;) {
                char r[PATH_MAX];
                if (realpath(p.c_str(), r)) ancestors.push_back(r);
                while (p.size() > 1 && p.back() == '/') p.pop_back();
                size_t slash = p.rfind('/');
                if (slash == std::string::npos || p == "/") break;
                p = slash == 0 ? "/" : p.substr(0, slash);
            }
        };
        addParents(folder);
        char r[PATH_MAX];
        if (realpath(folder.c_str(), r)) addParents(r);
    }
    for (const std::string& a : ancestors)
        if (a == real) return true;
    return false;
}

char32_t FoldCase(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c - U'A' + U'a';
    return c;
}

// "*" and "?" matching that only ever returns to the latest "*": a later
// star can take over whatever an earlier one would have, so this finds a
// match whenever one exists, in time proportional to pattern times name
// (trying every split for every star takes exponential time on names
// like "aaaa...").
bool MatchFrom(const std::u32string& p, const std::u32string& n) {
    size_t pi = 0, ni = 0;
    size_t starP = std::u32string::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == U'*') {
            starP = ++pi;
            starN = ni;
        } else if (pi < p.size() && (p[pi] == U'?' || FoldCase(p[pi]) == FoldCase(n[ni]))) {
            ++pi;
            ++ni;
        } else if (starP != std::u32string::npos) {
            pi = starP;
            ni = ++starN;
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == U'*') ++pi;
    return pi == p.size();
}

}  // namespace

int AttrGet(const std::string& path) {
    std::string host;
    struct stat st;
    return AttrGet(path, st, host);
}

int AttrGet(const std::string& path, struct stat& st, std::string& host) {
    if (IsMalformed(path)) return -1;
    if (HostPathLstat(path, host, st) != 0) return -1;
    // A link answers for what it leads to, as a Windows shortcut never
    // would, but as every program here reads it.
    if (S_ISLNK(st.st_mode) && stat(host.c_str(), &st) != 0) return -1;
    return AttrFromStat(st, LastHostName(host));
}

int AttrGetOpen(const std::string& path, struct stat& st, std::string& host, BinFile& file) {
    if (IsMalformed(path)) return -1;
    if (auto literal = HostPathLiteral(path)) {
        // Opened, or found to be a folder or no regular file: the name is
        // there as written. Anything else (missing, another letter case, no
        // permission) is for the lookup to settle.
        const bool opened = file.OpenHost(*literal, BinFile::Mode::Read);
        if (opened || ((errno == EISDIR || errno == EINVAL) && file.OpenStat().st_mode != 0)) {
            st = file.OpenStat();
            host = std::move(*literal);
            return AttrFromStat(st, LastHostName(host));
        }
    }
    const int attr = AttrGet(path, st, host);
    if (attr >= 0 && S_ISREG(st.st_mode)) file.OpenHost(host, BinFile::Mode::Read);
    return attr;
}

bool AttrSet(const std::string& path, int attr) {
    if (IsMalformed(path)) return false;
    const auto found = HostPathGet(path, NameMatch::Exact);
    if (!found) return false;
    const std::string& host = *found;
    struct stat st;
    if (lstat(host.c_str(), &st) != 0) return false;
    // The attributes of a link are its own, and this host keeps none: the
    // file it leads to is never changed through it.
    if (S_ISLNK(st.st_mode)) {
        errno = EPERM;
        return false;
    }
    mode_t mode = st.st_mode & 07777;
    mode = (attr & kAttrReadOnly) ? (mode & ~S_IWUSR) : (mode | S_IWUSR);
    return chmod(host.c_str(), mode) == 0;
}

bool FolderExist(const std::string& path) {
    int a = AttrGet(path);
    return a >= 0 && (a & kAttrFolder);
}

bool FileExist(const std::string& path, NameMatch last) {
    if (last == NameMatch::CaseBlind) {
        int a = AttrGet(path);
        return a >= 0 && !(a & kAttrFolder);
    }
    auto host = HostPathResolve(path, last);
    return host && FileExist(*host);
}

bool FileExist(const HostPath& path) {
    struct stat st;
    return !IsMalformed(path.win) && stat(path.host.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool PathExist(const std::string& path) {
    return AttrGet(path) >= 0;
}

bool LinkExist(const std::string& path) {
    if (IsMalformed(path)) return false;
    std::string host;
    struct stat st;
    return HostPathLstat(path, host, st) == 0 && S_ISLNK(st.st_mode);
}

int FolderMake(const std::string& path) {
    if (FolderExist(path)) return 0;
    std::string drive = DriveNameGet(path);
    std::string rest = path.substr(drive.size());
    if (!rest.empty() && rest[0] == '\\') drive += '\\';
    std::string current = drive;
    for (const std::string& comp : Components(rest)) {
        if (comp.empty()) continue;
        current += comp;
        int attr = AttrGet(current);
        if (attr >= 0) {
            if (!(attr & kAttrFolder)) return -1;
        } else {
            if (IsMalformed(current)) return -1;
            auto host = HostPathGet(current);
            if (!host || mkdir(host->c_str(), 0777) != 0) return -1;
            HostEntryAdded(*host);
        }
        current += '\\';
    }
    return 0;
}

int FileDelete(const std::string& path) {
    auto host = HostPathResolve(path, NameMatch::Exact);
    return host ? FileDelete(*host) : -1;
}

int FileDelete(const HostPath& path) {
    if (!FileExist(path)) return -1;
    // The write protection does not stand in the way of a deletion here, so
    // it is left alone: clearing it would change the file through any other
    // name it has, and through a link the file the link leads to. A link is
    // deleted itself.
    if (BinFileCallFaulted(BinFileCall::Delete, path.host)) return -1;
    if (unlink(path.host.c_str()) != 0) return -1;
    HostEntryRemoved(path.host);
    return 0;
}

bool DirPatternMatch(const std::string& pattern, const std::string& name) {
    std::u32string p = Utf8ToU32(pattern), n = Utf8ToU32(name);
    if (MatchFrom(p, n)) return true;
    // "x.*" also matches "x": a name without extension has an empty one.
    if (p.size() >= 2 && p.substr(p.size() - 2) == U".*")
        return MatchFrom(p.substr(0, p.size() - 2), n);
    // "x." asks for names without extension, as "*." does on Windows.
    if (!p.empty() && p.back() == U'.' && n.find(U'.') == std::u32string::npos)
        return MatchFrom(p.substr(0, p.size() - 1), n);
    return false;
}

namespace {

// "*" and "*.*" match every name; most walks ask for them.
bool MatchesEverything(const std::string& pattern) {
    return pattern == "*" || pattern == "*.*";
}

std::vector<DirEntry> Search(const std::string& pathPattern, int mask, bool kindsOnly) {
    std::vector<DirEntry> out;
    std::string folder = FolderNameGet(pathPattern);
    std::string pattern = FileNameGet(pathPattern);
    if (folder.empty() || pattern.empty()) return out;
    auto host = HostPathGet(folder);
    if (!host) return out;
    DIR* dir = opendir(host->c_str());
    if (!dir) return out;
    std::string base = *host;
    if (base.back() != '/') base += '/';
    // The root of a drive or share, wherever it is mapped, has no "." and
    // ".." entries on Windows.
    auto root = HostPathGet(DriveNameGet(folder));
    bool isRoot = root && LastSlashCut(*root) == LastSlashCut(*host);
    std::vector<std::string> ancestors;  // filled on the first linked folder
    const bool everything = MatchesEverything(pattern);
    while (dirent* e = readdir(dir)) {
        const std::string hostName = e->d_name;
        if (isRoot && (hostName == "." || hostName == "..")) continue;
        // A name holding "\" cannot be written in a Windows path: the walks
        // that append it to the folder would name another file instead.
        if (hostName.find('\\') != std::string::npos) continue;
        // The name as the program writes it: characters no Windows name may
        // hold as private-use characters; none for a name that would not
        // lead back to itself.
        auto winName = HostNameWinForm(hostName);
        if (!winName) continue;
        std::string name = std::move(*winName);
        if (!everything && !DirPatternMatch(pattern, name)) continue;
        // A regular file needs no look of its own when only kinds matter.
        if (kindsOnly && e->d_type == DT_REG) {
            struct stat st {};
            st.st_mode = S_IFREG | S_IWUSR;
            const int attr = AttrFromStat(st, hostName);
            if ((attr & (kAttrHidden | kAttrSystem | kAttrFolder)) & ~mask) continue;
            out.push_back({name, attr, 0, false});
            continue;
        }
        struct stat st;
        if (stat((base + hostName).c_str(), &st) != 0) {
            // Beyond the host's path limit the entry cannot be looked at, but
            // it is there: it is listed, so a walk can say it cannot reach it.
            const int attr = e->d_type == DT_DIR ? kAttrFolder : 0;
            if (errno == ENAMETOOLONG && !(attr & ~mask)) out.push_back({name, attr, 0, false});
            continue;  // a dangling link
        }
        bool link = e->d_type == DT_LNK;
        if (e->d_type == DT_UNKNOWN) {
            struct stat lst;
            link = lstat((base + hostName).c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
        }
        if (S_ISDIR(st.st_mode) && link && LinksBackUp(base + hostName, *host, ancestors)) continue;
        int attr = AttrFromStat(st, hostName);
        if ((attr & (kAttrHidden | kAttrSystem | kAttrFolder)) & ~mask) continue;
        const bool special = S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISCHR(st.st_mode) ||
                             S_ISBLK(st.st_mode);
        out.push_back({name, attr, S_ISREG(st.st_mode) ? static_cast<int64_t>(st.st_size) : 0, link,
                       special});
    }
    closedir(dir);
    return out;
}

}  // namespace

std::vector<DirEntry> DirSearch(const std::string& pathPattern, int mask) {
    return Search(pathPattern, mask, false);
}

std::vector<DirEntry> DirSearchKinds(const std::string& pathPattern, int mask) {
    return Search(pathPattern, mask, true);
}

std::string LongPathGet(const std::string& path, int mask) {
    int attr = AttrGet(path);
    if (attr < 0) return "";
    if ((attr & kAttrFolder) != (mask & kAttrFolder)) return "";
    if ((attr & (kAttrReadOnly | kAttrHidden | kAttrSystem)) & ~mask) return "";
    std::string drive = DriveNameGet(path);
    std::string rest = path.substr(drive.size());
    std::string built;
    if (!rest.empty() && rest[0] == '\\') {
        rest.erase(0, 1);
        built.push_back('\\');
    }
    std::vector<std::string> comps = Components(rest);
    for (size_t i = 0; i < comps.size(); ++i) {
        std::string comp = comps[i];
        if (comp.find_first_not_of('.') != std::string::npos) {
            auto found = DirSearch(drive + built + comp, kAttrHidden | kAttrSystem | kAttrFolder);
            if (found.empty()) return "";
            // Names that differ only in case can live side by side on this
            // host: the one spelled as asked wins, then one equal apart from
            // case ("x." also finds "x", which is another file here).
            auto rank = [&comp](const std::string& name) {
                return name == comp ? 2 : FileNameComp(name, comp) == 0 ? 1 : 0;
            };
            const DirEntry* best = &found.front();
            for (const DirEntry& e : found)
                if (rank(e.name) > rank(best->name)) best = &e;
            comp = best->name;
        }
        built += comp;
        if (i + 1 < comps.size()) built += '\\';
    }
    return drive + built;
}

}  // namespace tavlo

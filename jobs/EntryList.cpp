#include "jobs/EntryList.h"

#include <algorithm>
#include <exception>

#include "engine/Survey.h"
#include "jobs/FileNameRec.h"
#include "jobs/MacBinary.h"
#include "platform/FileSys.h"
#include "platform/PathText.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

constexpr int kSearchAll = kAttrHidden | kAttrSystem | kAttrFolder;

bool HasWildcard(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

std::string TrimRight(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

size_t SkipBlanks(const std::string& s, size_t pos) {
    while (pos < s.size() && s[pos] == ' ') ++pos;
    return pos;
}

// The names a directory search returns, without "." and "..", letting the
// window breathe before each.
std::vector<DirEntry> Listing(MainForm& form, const std::string& pattern) {
    std::vector<DirEntry> out;
    for (DirEntry& e : DirSearch(pattern, kSearchAll)) {
        form.DoEvents();
        if (e.name != "." && e.name != "..") out.push_back(std::move(e));
    }
    return out;
}

void ShowCounters(MainForm& form, const EntryCounters& c) {
    form.InfoLineSet(EntryCountText(c));
    form.DoEvents();
}

// Surveys one file; a file that needs work joins the target list.
void FileCount(MainForm& form, const std::string& path, EntryCounters& c) {
    std::string unused;
    const int16_t r = ChangeValue(form, unused, path);
    if (r < 1 || r > 3) return;
    static const char* const kMarks[] = {"", "○  －  ", "－  ○  ", "○  ○  "};
    form.TargetList += kMarks[r] + path + "\r\n";
    ++form.TargetCount;
    ++c.Targets;
}

}  // namespace

int CommaToDim(const std::string& text, std::vector<std::string>& entries) {
    entries.clear();
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return 0;
    const std::string s = text.substr(first, text.find_last_not_of(' ') - first + 1);
    size_t pos = 0;
    while (pos < s.size()) {
        if (s[pos] == '"') {
            const size_t close = s.find('"', pos + 1);
            if (close == std::string::npos) {  // no closing quote: the rest is the entry
                entries.push_back(s.substr(pos + 1));
                break;
            }
            entries.push_back(s.substr(pos + 1, close - pos - 1));
            pos = SkipBlanks(s, close + 1);
        } else {
            const size_t comma = std::min(s.find(',', pos), s.size());
            entries.push_back(TrimRight(s.substr(pos, comma - pos)));
            pos = comma;
        }
        // Anything but a comma after an entry ends the list.
        if (pos >= s.size() || s[pos] != ',') break;
        pos = SkipBlanks(s, pos + 1);
    }
    return int(entries.size());
}

std::string NullToComma(const std::string& text) {
    const size_t nul = text.find('\0');
    std::string folder = text.substr(0, nul);
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    std::string out;
    for (size_t pos = nul; pos != std::string::npos && pos < text.size();) {
        const size_t next = text.find('\0', pos + 1);
        const std::string name =
            text.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        pos = next;
        if (name.empty()) continue;  // the dialog's closing NUL
        if (!out.empty()) out += ',';
        out += '"' + (name.find('\\') != std::string::npos ? name : folder + name) + '"';
    }
    return out;
}

bool TextConversionNeeded(uint16_t flags) {
    if (int16_t(flags) <= 0) return false;
    const bool eofWanted = (Setting.ConvMode & ConvEof) != 0;
    const bool hasEof = (flags & EofMark) != 0;
    return (flags & (Bin | Mac | Unix)) != 0 || eofWanted != hasEof ||
           ((Setting.ConvMode & ConvJisEuc) && (flags & (Jis | Euc)));
}

int16_t ChangeValue(MainForm& form, std::string& outName, const std::string& inPath) {
    MBInfo info;
    uint16_t flags = 0;
    const int16_t kind = FileTypeChk(form, inPath, info, flags);
    if (kind < 0) return 0;
    outName = inPath;
    int16_t result = 0;
    if (kind == KindMacBinary) {
        result = ChangeMBCut;
        if (Setting.FileMode & FileMacName) {
            outName = FileNameRec(info.FileName, info.FileType, info.Creator);
            if (!outName.empty()) outName = BackslashAdd(FolderNameGet(inPath)) + outName;
        }
    }
    if (TextConversionNeeded(flags)) result |= ChangeTextCnv;
    return result;
}

std::string EntryCountText(const EntryCounters& c) {
    const std::string files =
        "  ﾌｧｲﾙ：" + std::to_string(c.Targets) + "／" + std::to_string(c.Files);
    if (Setting.FileMode & FileSelDir) {
        return "一括  ﾌｫﾙﾀﾞ：" + std::to_string(c.Folders) + files;
    }
    return "一括" + files;
}

void EntryGet(MainForm& form, std::string& outText, const std::string& inText) {
    std::vector<std::string> entries;
    const size_t first = inText.find_first_not_of(' ');
    if (first != std::string::npos && inText[first] == '"') {
        CommaToDim(inText, entries);
    } else {
        entries.push_back(inText);
    }
    EntryCounters counters;
    outText.clear();
    if (entries.size() == 1) {
        if (!entries[0].empty()) {
            const std::string e = EntryGetSub1(form, entries[0], counters);
            outText = e.empty() ? entries[0] : e;
        }
    } else {
        for (const std::string& entry : entries) {
            if (entry.empty()) continue;
            form.DoEvents();
            const std::string e = EntryGetSub1(form, entry, counters);
            outText += '"' + (e.empty() ? entry : e) + "\",";
        }
        if (!outText.empty()) outText.pop_back();
    }
    form.InfoLineSet(EntryCountText(counters));
}

std::string EntryGetSub1(MainForm& form, const std::string& entry, EntryCounters& counters) {
    std::vector<std::string> paths;
    std::string proposed;
    if (!HasWildcard(entry)) {
        if (!PathExist(entry)) return "";
        paths.push_back(entry);
        ChangeValue(form, proposed, entry);
        if (form.Running) return proposed;
    } else {
        std::string dir = FolderNameGet(entry);
        if (dir.empty()) return "";
        dir = BackslashAdd(dir);
        if (form.Running) return dir;
        // Linked folders are not walked, as the run does not walk them.
        for (const DirEntry& e : Listing(form, entry)) {
            if (!(e.link && (e.attr & kAttrFolder))) paths.push_back(dir + e.name);
        }
        proposed = dir;
    }
    for (std::string path : paths) {
        ShowCounters(form, counters);
        // A failure while examining one path skips just that path.
        try {
            if (FolderExist(path)) {
                if (!(Setting.FileMode & FileSelDir)) continue;
                if (!path.empty() && path.back() == '\\') path.pop_back();
                EntryGetSub2(form, path, counters);
                ++counters.Entries;
                ++counters.Folders;
            } else if (FileExist(path)) {
                ++counters.Entries;
                ++counters.Files;
                FileCount(form, path, counters);
            }
        } catch (const std::exception&) {
            continue;
        }
    }
    return proposed;
}

void EntryGetSub2(MainForm& form, const std::string& folder, EntryCounters& counters) {
    for (const DirEntry& e : Listing(form, folder + "\\*.*")) {
        ShowCounters(form, counters);
        const std::string path = folder + "\\" + e.name;
        if (e.attr & kAttrFolder) {
            if (!(Setting.FileMode & FileSubDir) || e.link) continue;
            EntryGetSub2(form, path, counters);
            ++counters.Folders;
        } else {
            FileCount(form, path, counters);
            ++counters.Files;
        }
    }
}

}  // namespace tavlo

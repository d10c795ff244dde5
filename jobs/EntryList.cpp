/*
 * Splits the input field's text into entries, examines the files they stand for and collects those
 * that need work in the form's TargetList. EntryGet passes each entry to EntryGetSub1, which
 * expands wildcards and sends folders through the recursive EntryGetSub2; both hand files to
 * FileCount, where the bits from ChangeValue decide whether a file becomes a target. One
 * EntryCounters object is passed by reference through the whole walk and shown as it grows.
 * TargetList is only appended to here, so the caller clears it first. An entry started while
 * form.Running is set yields just its proposed output, with no targets.
 */
#include "jobs/EntryList.h"

#include <algorithm>
#include <exception>

#include "engine/Survey.h"
#include "jobs/FileNameRec.h"
#include "jobs/MacBinary.h"
#include "jobs/Utf8Text.h"
#include "platform/FileSys.h"
#include "platform/PathText.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

constexpr int kSearchAll = kAttrHidden | kAttrSystem | kAttrFolder;

bool HasWildcard(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

size_t SkipBlanks(const std::string& s, size_t pos) {
    while (pos < s.size() && s[pos] == ' ') ++pos;
    return pos;
}

// The names a directory search returns, without "." and "..", letting the
// window breathe before each.
std::vector<DirEntry> Listing(MainController& form, const std::string& pattern) {
    std::vector<DirEntry> out;
    for (DirEntry& e : DirSearch(pattern, kSearchAll)) {
        form.DoEvents();
        // A FIFO, socket or device node is never surveyed: reading it may
        // block for ever.
        if (e.name != "." && e.name != ".." && !e.special) out.push_back(std::move(e));
    }
    return out;
}

void ShowCounters(MainController& form, const EntryCounters& c) {
    form.InfoLineSet(EntryCountText(c));
    form.DoEvents();
}

// Surveys one file; a file that needs work joins the target list. A direct
// match of a wildcard pattern keeps its own name in the run.
void FileCount(MainController& form, const std::string& path, EntryCounters& c,
               bool ownName = false) {
    std::string output = path;
    const int16_t r = ChangeValue(form, output, path);
    // A result of 0 means the file needs nothing; 1 to 3 are the combinations of ChangeTextCnv and
    // ChangeMBCut.
    if (r < 1 || r > 3) return;
    if (ownName || output.empty()) output = path;
    form.TargetList.push_back({path, (r & ChangeTextCnv) != 0, (r & ChangeMBCut) != 0, output});
    ++c.Targets;
}

}  // namespace

// Example: the text "a,b" , c with its quotes gives the spans {1,3} and {8,1}: the quoted comma
// does not split, and blanks around the separator are dropped. Two commas in a row give an entry
// of length 0, while a comma at the very end adds none.
std::vector<EntrySpan> EntrySpans(const std::string& text) {
    std::vector<EntrySpan> spans;
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return spans;
    // Blanks around the whole text belong to no entry.
    const size_t end = text.find_last_not_of(' ') + 1;
    size_t pos = first;
    while (pos < end) {
        if (text[pos] == '"') {
            const size_t close = text.find('"', pos + 1);
            if (close == std::string::npos) {  // no closing quote: the rest is the entry
                spans.push_back({pos + 1, end - pos - 1});
                break;
            }
            spans.push_back({pos + 1, close - pos - 1});
            pos = SkipBlanks(text, close + 1);
        } else {
            // The min turns "no comma found" into the end of the trimmed text, so the last entry
            // stops there.
            const size_t comma = std::min(text.find(',', pos), end);
            size_t last = comma;
            while (last > pos && text[last - 1] == ' ') --last;
            spans.push_back({pos, last - pos});
            pos = comma;
        }
        // Anything but a comma after an entry ends the list.
        if (pos >= end || text[pos] != ',') break;
        pos = SkipBlanks(text, pos + 1);
    }
    return spans;
}

int CommaToDim(const std::string& text, std::vector<std::string>& entries) {
    entries.clear();
    for (const EntrySpan& span : EntrySpans(text))
        entries.push_back(text.substr(span.pos, span.len));
    return int(entries.size());
}

std::string EntryListJoin(const std::vector<std::string>& entries) {
    std::string text;
    for (const std::string& e : entries) text += (text.empty() ? "\"" : ",\"") + e + "\"";
    return text;
}

// Example: C:\d NUL a.txt NUL b.txt becomes "C:\d\a.txt","C:\d\b.txt". Text without a NUL has no
// names after the folder and gives an empty string.
std::string NullToComma(const std::string& text) {
    const size_t nul = text.find('\0');
    std::string folder = text.substr(0, nul);
    if (folder.empty() || folder.back() != '\\') folder += '\\';
    std::vector<std::string> entries;
    for (size_t pos = nul; pos != std::string::npos && pos < text.size();) {
        const size_t next = text.find('\0', pos + 1);
        const std::string name =
            text.substr(pos + 1, next == std::string::npos ? std::string::npos : next - pos - 1);
        // Moves on before the empty-name test, because the continue would otherwise repeat the
        // same position for ever.
        pos = next;
        if (name.empty()) continue;  // the dialog's closing NUL
        // A name that contains a backslash already carries its own path and is taken as it is.
        entries.push_back(name.find('\\') != std::string::npos ? name : folder + name);
    }
    return EntryListJoin(entries);
}

bool TextConversionNeeded(uint16_t flags) {
    // The cast makes flags with the top bit set negative, so they are turned away together with 0.
    if (int16_t(flags) <= 0) return false;
    // A UTF-8 output rewrites every text, a Shift-JIS CR LF one too.
    if (Setting.OutCode != 0) return true;
    const bool eofWanted = (Setting.ConvMode & ConvEof) != 0;
    const bool hasEof = (flags & EofMark) != 0;
    return (flags & (Bin | Mac | Unix)) != 0 || eofWanted != hasEof ||
           ((Setting.ConvMode & ConvJisEuc) && (flags & (Jis | Euc)));
}

// With FileMacName set, outName comes back empty when FileNameRec gives no name. Callers must
// allow for that: FileCount falls back to the file's own path, EntryGet to the entry.
int16_t ChangeValue(MainController& form, std::string& outName, const std::string& inPath) {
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
    if (TextConversionWanted(form, inPath, flags)) result |= ChangeTextCnv;
    return result;
}

// Example: 2 targets among 5 files in 1 folder read "一括  ﾌｫﾙﾀﾞ：1  ﾌｧｲﾙ：2／5"; without FileSelDir
// the folder part is left out.
std::string EntryCountText(const EntryCounters& c) {
    const std::string files =
        "  ﾌｧｲﾙ：" + std::to_string(c.Targets) + "／" + std::to_string(c.Files);
    if (Setting.FileMode & FileSelDir) {
        return "一括  ﾌｫﾙﾀﾞ：" + std::to_string(c.Folders) + files;
    }
    return "一括" + files;
}

void EntryGet(MainController& form, std::string& outText, const std::string& inText) {
    std::vector<std::string> entries;
    const size_t first = inText.find_first_not_of(' ');
    // Only text that begins with a quote is split as a list. Anything else is a single entry, so
    // an unquoted name may contain commas.
    if (first != std::string::npos && inText[first] == '"') {
        CommaToDim(inText, entries);
    } else {
        entries.push_back(inText);
    }
    EntryCounters counters;
    outText.clear();
    // A single entry gives its output without quotes; several are each quoted and followed by a
    // comma, the last of which is removed at the end.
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

std::string EntryGetSub1(MainController& form, const std::string& entry, EntryCounters& counters) {
    std::vector<std::string> paths;
    std::string proposed;
    const bool pattern = HasWildcard(entry);
    if (!pattern) {
        if (!PathExist(entry)) return "";
        paths.push_back(entry);
        // Only the proposed name is used here; FileCount below decides whether the file becomes a
        // target.
        ChangeValue(form, proposed, entry);
        if (form.Running) return proposed;
    } else {
        std::string dir = FolderNameGet(entry);
        // Returning an empty string makes EntryGet propose the pattern itself as the output.
        if (dir.empty()) return "";
        dir = BackslashAdd(dir);
        if (form.Running) return dir;
        // Linked folders are not walked, as the run does not walk them.
        for (const DirEntry& e : Listing(form, entry)) {
            if (!(e.link && (e.attr & kAttrFolder))) paths.push_back(dir + e.name);
        }
        // A pattern proposes just its folder, since its matches are many; FileCount is told to
        // keep each match's own name.
        proposed = dir;
    }
    for (std::string path : paths) {
        ShowCounters(form, counters);
        // A failure while examining one path skips just that path.
        try {
            if (FolderExist(path)) {
                if (!(Setting.FileMode & FileSelDir)) continue;
                // EntryGetSub2 adds the separator itself, so a trailing one is removed from this
                // copy of the path.
                if (!path.empty() && path.back() == '\\') path.pop_back();
                EntryGetSub2(form, path, counters);
                ++counters.Entries;
                ++counters.Folders;
            } else if (FileExist(path)) {
                ++counters.Entries;
                // Counted before the survey, so a file whose examination throws still appears in
                // Files, though not in Targets.
                ++counters.Files;
                FileCount(form, path, counters, pattern);
            }
        } catch (const std::exception&) {
            continue;
        }
    }
    return proposed;
}

// An exception thrown in here, at whatever depth, ends the walk of the whole top folder:
// EntryGetSub1 catches it and goes on with its next path. Targets found before it stay in the
// list.
void EntryGetSub2(MainController& form, const std::string& folder, EntryCounters& counters) {
    for (const DirEntry& e : Listing(form, folder + "\\*.*")) {
        ShowCounters(form, counters);
        const std::string path = folder + "\\" + e.name;
        if (e.attr & kAttrFolder) {
            // Not following links also keeps a link to a parent folder from making the recursion
            // endless.
            if (!(Setting.FileMode & FileSubDir) || e.link) continue;
            EntryGetSub2(form, path, counters);
            // Counted after its contents, so the number shown covers the sub-folders already
            // finished. Entries is left alone, as it counts only what EntryGetSub1 handles
            // directly.
            ++counters.Folders;
        } else {
            FileCount(form, path, counters);
            ++counters.Files;
        }
    }
}

}  // namespace tavlo

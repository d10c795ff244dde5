#include "platform/PathText.h"

#include <algorithm>

#include "platform/Utf8.h"

namespace tavlo {
namespace {

bool IsBlank(char c) {
    return c == ' ';
}

std::string TrimBlanks(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b])) ++b;
    while (e > b && IsBlank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

bool StartsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

}  // namespace

namespace {

// The length of the drive part ("C:" or "\\srv\share"), 0 for none.
size_t DriveLength(const std::string& path) {
    if (StartsWith(path, "\\\\")) {
        size_t serverEnd = path.find('\\', 2);
        if (serverEnd == std::string::npos) return 0;
        size_t shareEnd = std::min(path.find('\\', serverEnd + 1), path.size());
        // "\\srv\" names no share yet.
        return shareEnd == serverEnd + 1 ? 0 : shareEnd;
    }
    size_t colon = path.find(':');
    return colon == std::string::npos ? 0 : colon + 1;
}

// The length of the folder part: the drive, the separator after it, and the
// components before the last separator; 0 without a drive.
size_t FolderLength(const std::string& path) {
    const size_t drive = DriveLength(path);
    if (drive == 0) return 0;
    const size_t rest = drive + (drive < path.size() && path[drive] == '\\' ? 1 : 0);
    const size_t slash = path.rfind('\\');
    return slash == std::string::npos || slash < rest ? rest : slash;
}

}  // namespace

std::string DriveNameGet(const std::string& path) {
    return path.substr(0, DriveLength(path));
}

size_t DriveNameLength(const std::string& path) {
    return DriveLength(path);
}

std::string FolderNameGet(const std::string& path) {
    return path.substr(0, FolderLength(path));
}

std::string FileNameGet(const std::string& path) {
    const size_t folder = FolderLength(path);
    if (folder == 0) return path;
    return path.substr(folder < path.size() && path[folder] == '\\' ? folder + 1 : folder);
}

namespace {

// Position of the "." that starts the extension of the last component.
size_t ExtDotPos(const std::string& path) {
    for (size_t i = path.size(); i-- > 0;) {
        char c = path[i];
        if (c == '.') return i;
        if (c == '\\' || c == ':') break;
    }
    return std::string::npos;
}

}  // namespace

std::string ExtNameGet(const std::string& path) {
    size_t dot = ExtDotPos(path);
    return dot == std::string::npos ? "" : path.substr(dot + 1);
}

std::string ExtNameCut(const std::string& path) {
    size_t dot = ExtDotPos(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string BackslashAdd(const std::string& path) {
    std::string p = TrimBlanks(path);
    if (p.empty() || p.back() == '\\') return p;
    return p + '\\';
}

std::string BackslashCut(const std::string& path) {
    std::string p = TrimBlanks(path);
    if (!p.empty() && p.back() == '\\' && !(p.size() >= 2 && p[p.size() - 2] == ':')) p.pop_back();
    return p;
}

int FileNameComp(const std::string& a, const std::string& b) {
    // Equal when nothing but the case of A-Z differs; a case-blind comparison
    // that also ignored width or kana would never decide differently then.
    auto lower = [](std::string s) {
        for (char& c : s)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return s;
    };
    int r = lower(a).compare(lower(b));
    return r < 0 ? -1 : r > 0 ? 1 : 0;
}

namespace {

// ArgEndGet on the characters of t from index from on: the 1-based position,
// counted from there, of the character that ends the argument, 0 when it
// runs to the end. Working in place keeps a long command line linear.
size_t ArgEnd(const std::u32string& t, size_t from) {
    size_t start = from;  // index where scanning starts
    if (t.size() >= from + 2 && t[from] == U'\\' && t[from + 1] == U'\\') {
        size_t first = t.find(U'\\', from + 2);
        if (first == std::u32string::npos) return 0;
        size_t second = t.find(U'\\', first + 1);
        if (second == std::u32string::npos) return 0;
        start = second;
    }
    bool quoted = false;
    for (size_t i = start; i < t.size(); ++i) {
        char32_t c = t[i];
        if (c == U'"') {
            quoted = !quoted;
        } else if (!quoted && (c == U' ' || c == U'\t' || c == U'\n' || c == U'\r')) {
            return i - from + 1;
        }
    }
    return 0;
}

}  // namespace

int ArgEndGet(const std::string& text) {
    return static_cast<int>(ArgEnd(Utf8ToU32(text), 0));
}

int CommandToDim(const std::string& line, std::vector<std::string>& args) {
    args.clear();
    if (line.empty()) return 0;
    std::u32string t = Utf8ToU32(line);
    for (size_t from = 0;;) {
        size_t end = ArgEnd(t, from);
        std::u32string arg = t.substr(from, end == 0 ? std::u32string::npos : end - 1);
        if (arg.size() >= 3 && arg.front() == U'"' && arg.back() == U'"')
            arg = arg.substr(1, arg.size() - 2);
        args.push_back(U32ToUtf8(arg));
        if (end == 0) return static_cast<int>(args.size());
        from += end;
    }
}

}  // namespace tavlo

#include "suffix/SuffixFile.h"

#include <ctime>
#include <string_view>

#include "platform/BinFile.h"
#include "platform/Cp932.h"
#include "platform/FileReplace.h"
#include "platform/FileSys.h"
#include "platform/PathEdge.h"
#include "platform/PathText.h"
#include "platform/ProgramDir.h"
#include "platform/TextLines.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

constexpr std::string_view kCrLf = "\r\n";

bool ReadAll(const std::string& path, std::string& bytes) {
    BinFile in;
    if (!in.Open(path, BinFile::Mode::Read)) return false;
    const int64_t len = in.Length();
    // It may have grown since it was looked at.
    if (len < 0 || len > kDefinitionFileMax) return false;
    bytes.resize(size_t(len));
    return len == 0 || in.ReadAt(0, bytes.data(), len) == len;
}

bool StartsWithNoCase(std::string_view line, std::string_view key) {
    if (line.size() < key.size()) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        char c = line[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        if (c != key[i]) return false;
    }
    return true;
}

// Splits an entry line into its four fields; text after a fourth separator
// is ignored.
SuffixEntry EntryParse(const std::string& line, const std::string& sep) {
    std::string* fields[4];
    SuffixEntry e;
    fields[0] = &e.Suffix;
    fields[1] = &e.Type;
    fields[2] = &e.Creator;
    fields[3] = &e.Description;
    size_t pos = 0;
    for (std::string* field : fields) {
        const size_t next = line.find(sep, pos);
        *field = line.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
        if (next == std::string::npos) break;
        pos = next + sep.size();
    }
    if (!e.Suffix.empty() && e.Suffix[0] == '.') e.Suffix.erase(0, 1);
    return e;
}

std::string TodayText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y/%m/%d", &local);
    return buf;
}

}  // namespace

std::string SuffixFilePath() {
    return BackslashAdd(ProgramDirGet()) + "SfxTbl.txt";
}
std::string SuffixBackupPath() {
    return BackslashAdd(ProgramDirGet()) + "SfxTbl.old";
}

void SuffixTableParse(const std::string& bytes, SuffixTable& table) {
    table.clear();
    std::string sep = "\t";
    // Only ended lines count; bytes after the last line end are not read.
    for (std::string_view bytesOfLine : TextLinesSplit(bytes)) {
        const std::string line = Cp932Decode(std::string(bytesOfLine));
        if (StartsWithNoCase(line, "punct=")) {
            if (line.size() > 6) sep = line.substr(6);
        } else if (!line.empty() && line[0] == '/') {
            continue;
        } else if (line.find(sep) != std::string::npos) {
            if (table.size() < size_t(SuffixTableMaxCount)) table.push_back(EntryParse(line, sep));
        }
    }
}

std::string SuffixTableLoad(SuffixTable& table) {
    table.clear();
    const std::string path = SuffixFilePath();
    // A plain search: a folder, hidden or system file of that name is no file.
    const std::vector<DirEntry> found = DirSearch(path, 0);
    if (found.empty()) {
        SuffixTableDefault(table);
        return "";
    }
    // A table holds some thousand lines; a file far beyond that (a sparse
    // file of gigabytes, say) is not read into memory.
    if (found.front().size > kDefinitionFileMax) {
        SuffixTableDefault(table);
        return "拡張子定義ﾌｧｲﾙ [" + PathShown(path) + "] は大きすぎるため読み込みませんでした";
    }
    // The file is read whole, also beyond the 32,767 bytes the format was
    // made for. A file that cannot be read counts as an empty file.
    std::string bytes;
    if (!ReadAll(path, bytes) || bytes.empty()) return "";
    SuffixTableParse(bytes, table);
    return "";
}

std::string SuffixTableBackup() {
    const std::string path = SuffixFilePath();
    const std::string old = SuffixBackupPath();
    if (!FileExist(path)) return "";
    // Written as the table itself is: the old backup is replaced only by a
    // complete new one, never through a link at its name.
    std::string bytes;
    if (ReadAll(path, bytes) && FileReplace(old, bytes)) return "";
    return PathShown(old) + " の書込みに失敗しました。";
}

std::string SuffixTableText(const SuffixTable& table, const std::string& date) {
    const std::string rule = "/" + std::string(78, '-') + "/";
    std::string text;
    auto line = [&text](const std::string& s) { text += s + std::string(kCrLf); };
    line(rule);
    line("/ Tavlo 拡張子定義ファイル" + std::string(18, ' ') + "by Tavlo v" + ProgramVersion + " " +
         date + " /");
    line(rule);
    line("/このファイルは Tavlo が自動で書き換えます。直接編集しないで下さい。");
    line("/一応、ヘルプに説明が書いてあります。");
    for (const SuffixEntry& e : table) {
        // The reader takes one leading "." away, skips lines that start with
        // "/" and takes "Punct=" lines as a new separator: an extension that
        // starts so is written after a "." of its own, or it would come
        // back without its dot, or not at all, and a new separator would
        // break every line after it.
        const bool guarded = e.Suffix.starts_with('.') || e.Suffix.starts_with('/') ||
                             StartsWithNoCase(e.Suffix, "punct=");
        std::string s = (guarded ? "." : "") + e.Suffix + "\t" + e.Type;
        if (!e.Creator.empty() || !e.Description.empty()) s += "\t" + e.Creator;
        if (!e.Description.empty()) s += "\t" + e.Description;
        line(s);
    }
    return text;
}

std::string SuffixTableSave() {
    const std::string path = SuffixFilePath();
    if (!FileReplace(path, Cp932Encode(SuffixTableText(SuffixTableCurrent, TodayText())))) {
        return PathShown(path) + " の書込みに失敗しました。";  // as a person reads it
    }
    return "";
}

}  // namespace tavlo

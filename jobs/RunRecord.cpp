#include "jobs/RunRecord.h"

#include <utility>

#include "platform/FileSys.h"
#include "platform/PathEdge.h"
#include "platform/PathText.h"

namespace tavlo {
namespace {

RunRecord*& Current() {
    static RunRecord* current = nullptr;
    return current;
}

// Enough to find a free name in any folder a person keeps; the bound only
// keeps a pathological folder from stalling the run.
constexpr int kNumberLimit = 100000;

}  // namespace

void RunRecord::MadeAdd(const HostPath& path) {
    struct stat st {};
    if (stat(path.host.c_str(), &st) == 0) MadeAdd(st);
}

void RunRecord::Reserve(const std::string& hostPath) {
    struct stat st {};
    if (stat(hostPath.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        reserved_.emplace(st.st_dev, st.st_ino);
    }
}

bool RunRecord::Made(const HostPath& path) const {
    struct stat st {};
    if (stat(path.host.c_str(), &st) != 0) return false;
    const std::pair<uint64_t, uint64_t> id{st.st_dev, st.st_ino};
    return made_.count(id) != 0 || reserved_.count(id) != 0;
}

RunRecord* RunRecordCurrent() {
    return Current();
}

RunRecordScope::RunRecordScope(RunRecord& record) : previous_(Current()) {
    Current() = &record;
}

RunRecordScope::~RunRecordScope() {
    Current() = previous_;
}

std::string NumberedName(const std::string& winPath, int n) {
    const std::string number = "(" + std::to_string(n) + ")";
    const std::string ext = ExtNameGet(winPath);
    const std::string stem = ExtNameCut(winPath);
    // "memo." has a dot but no extension: the number still goes before it.
    if (stem.size() < winPath.size()) return stem + number + "." + ext;
    return winPath + number;
}

std::string FreeNameGet(const std::string& winPath,
                        const std::function<bool(const std::string&)>& taken) {
    constexpr int kAll = kAttrHidden | kAttrSystem | kAttrFolder;
    for (int n = 2; n < kNumberLimit; ++n) {
        const std::string name = NumberedName(winPath, n);
        // A search for the name itself finds it in any letter case, so the
        // new name never sits beside one that differs only in case.
        if (DirSearch(name, kAll).empty() && !(taken && taken(name))) return name;
    }
    return "";
}

std::string RunRenamesText(const RunRecord& record) {
    std::vector<std::string> lines;
    for (const RunRecord::Rename& r : record.Renames()) {
        // Paths as a person on this host reads them.
        std::string line = PathShown(r.planned) + " -> " + PathShown(r.given);
        if (!r.keptOf.empty()) line += "  (" + PathShown(r.keptOf) + " の変換前のﾌｧｲﾙ)";
        lines.push_back(std::move(line));
    }
    return NoticeListText(
        "この変換で作成したﾌｧｲﾙと名前が重なるため、次のﾌｧｲﾙは別の名前で保存しました", lines);
}

void RunRecord::SkipAdd(const std::string& winPath) {
    notices_.Add("次のﾌｧｲﾙは通常のﾌｧｲﾙではない(ﾊﾟｲﾌﾟ、ｿｹｯﾄ、ﾃﾞﾊﾞｲｽ)ため、変換しませんでした",
                 PathShown(winPath));
}

std::string RunEndText(const RunRecord& record) {
    std::string text = RunRenamesText(record);
    const std::string notices = record.Notices().Text();
    if (!text.empty() && !notices.empty()) text += "\r\n\r\n";
    return text + notices;
}

}  // namespace tavlo

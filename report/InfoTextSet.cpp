// Gathers what the report needs from the survey, the file system and the
// extension table, and composes the report for the main window.
#include "jobs/MacBinary.h"
#include "jobs/MainForm.h"
#include "platform/FileSys.h"
#include "platform/FileTime.h"
#include "report/ReportFormat.h"
#include "report/ReportText.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"

namespace tavlo {

namespace {

// Combines the survey's results with what the disk and the extension table say now. r.utf8 is not
// filled in here, so FileReportText gets only flags to judge the content by.
FileReportFacts FileFactsGet(const std::string& path, int16_t kind, FileTypeFlags flags,
                             const MBInfo& info) {
    FileReportFacts r;
    r.path = path;
    r.kind = kind;
    r.flags = flags;
    r.info = info;
    SYSTEMTIME accessed;
    r.timesKnown = FileTimeGet(path, r.created, r.modified, accessed) == 0;
    r.attr = AttrGet(path);
    // A negative word means the attributes could not be read. Left negative, it would pass the bit
    // tests in AttrLine; 0 drops the line.
    if (r.attr < 0) r.attr = 0;
    SYSTEMTIME modified;
    // Size 0 ends the report after its size line, so an unreadable size is reported like an empty
    // file.
    if (!FileDateTimeGet(path, modified, r.size)) r.size = 0;
    if (kind == KindMacBinary) {
        const int16_t i = SuffixTableSearch(info.FileType, info.Creator);
        if (i >= 0) {
            const SuffixEntry& e = SuffixTableCurrent[static_cast<size_t>(i)];
            r.suffixFound = true;
            r.suffixExt = e.Suffix;
            r.suffixDesc = e.Description;
        }
    }
    return r;
}

std::string TargetReport(const MainForm& form, const std::string& path) {
    if (form.TargetCount == 0) return "";
    return ReportHeading(path) + "以下の " + std::to_string(form.TargetCount) +
           " 個のファイルが変換対象となります。\r\n\r\n"
           "テキスト変換\r\n"
           "｜  MacBinary除去\r\n"
           "↓  ↓\r\n" +
           form.TargetList;
}

}  // namespace

// The order of the tests matters: a missing path and a folder that is not allowed get their own
// sentence before the general test for negative kinds. With FileSelDir set, a folder goes on to
// the target list.
void InfoTextSet(MainForm& form, const std::string& path) {
    form.InfoText.clear();
    if (path.empty()) return;
    MBInfo info;
    uint16_t flags = 0;
    const int16_t kind = FileTypeChk(form, path, info, flags);
    if (kind == KindMissing) {
        form.InfoText = "読込みできません。";
    } else if (kind == KindFolder && !(Setting.FileMode & FileSelDir)) {
        form.InfoText =
            "[入力ﾌｧｲﾙ]にフォルダが設定されています。\r\n"
            "フォルダを指定するには[フォルダ選択を有効にする]にチェックが必要です。";
    } else if (kind < 0) {
        form.InfoText = TargetReport(form, path);
    } else {
        form.InfoText = FileReportText(FileFactsGet(path, kind, flags, info));
    }
}

std::string InfoReportText(MainForm& form) {
    InfoTextSet(form, form.LastInput);
    // The text is empty after an empty path or a target count of 0. The substitute sentence is
    // also kept in the form.
    if (form.InfoText.empty()) form.InfoText = std::string("調査結果") + "はありません";
    return form.InfoText;
}

}  // namespace tavlo

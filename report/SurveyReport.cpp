// Gathers what the report needs from the file system and the extension
// table, and composes the report of the main window's input.
#include "platform/FileSys.h"
#include "platform/FileTime.h"
#include "platform/PathEdge.h"
#include "report/ReportFormat.h"
#include "report/ReportText.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"

namespace tavlo {

namespace {

// Leaves r.utf8 alone; SurveyReportText adds it afterwards. The times, attributes and size are
// read when the report is made, not taken from the survey.
FileReportFacts FileFactsGet(const std::string& path, SurveyKind kind, FileTypeFlags flags,
                             const MBInfo& info) {
    FileReportFacts r;
    r.path = path;
    r.kind = kind;
    r.flags = flags;
    r.info = info;
    SYSTEMTIME accessed;
    r.timesKnown = FileTimeGet(path, r.created, r.modified, accessed) == 0;
    r.attr = AttrGet(path);
    // A failed read becomes 0, which leaves the attribute line out.
    if (r.attr < 0) r.attr = 0;
    SYSTEMTIME modified;
    // A failed read counts as size 0, and the report then ends at the size line.
    if (!FileDateTimeGet(path, modified, r.size)) r.size = 0;
    if (kind == KindMacBinary) {
        const int16_t i = SuffixTableSearch(info.FileType, info.Creator);
        // A negative index means no entry matches; it must be ruled out before the cast to size_t.
        if (i >= 0) {
            const SuffixEntry& e = SuffixTableCurrent[static_cast<size_t>(i)];
            r.suffixFound = true;
            r.suffixExt = e.Suffix;
            r.suffixDesc = e.Description;
        }
    }
    return r;
}

std::string TargetReport(const std::vector<Target>& targets, const std::string& shown) {
    if (targets.empty()) return "";
    // `shown` is already in reading form, so the heading must not convert it again as
    // ReportHeading would.
    return ReportHeadingShown(shown) + "以下の " + std::to_string(targets.size()) +
           " 個のファイルが変換対象となります。\r\n\r\n"
           "テキスト変換\r\n"
           "｜  MacBinary除去\r\n"
           "↓  ↓\r\n" +
           TargetListText(targets);
}

}  // namespace

std::string TargetMarks(const Target& target) {
    // The order of the two marks must match the arrows in TargetReport's legend, whose first
    // column is text conversion.
    return std::string(target.textCnv ? "○  " : "－  ") + (target.mbCut ? "○  " : "－  ");
}

std::string TargetListText(const std::vector<Target>& targets) {
    std::string text;
    // Targets hold native paths, so each is converted for reading here, and every entry ends with
    // CR LF, the last one too.
    for (const Target& t : targets) text += TargetMarks(t) + PathShown(t.path) + "\r\n";
    return text;
}

std::string SurveyReportText(const std::string& path, SurveyKind kind, FileTypeFlags flags,
                             const MBInfo& info, const std::vector<Target>& targets,
                             const std::string& shown, const Utf8Facts& utf8) {
    // The two single-sentence cases come before the test for negative kinds, which would otherwise
    // send them to the target list. What passes that test is a single file.
    if (kind == KindMissing) return "読込みできません。";
    if (kind == KindFolder && !(Setting.FileMode & FileSelDir)) {
        return "[入力ﾌｧｲﾙ]にフォルダが設定されています。\r\n"
               "フォルダを指定するには[フォルダ選択を有効にする]にチェックが必要です。";
    }
    if (kind < 0) return TargetReport(targets, shown);
    FileReportFacts facts = FileFactsGet(path, kind, flags, info);
    facts.utf8 = utf8;
    return FileReportText(facts);
}

}  // namespace tavlo

#pragma once
// The survey report ("調査結果") of the main window's current input, as one
// text with CR LF line ends.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Survey.h"
#include "jobs/MBInfo.h"
#include "jobs/Target.h"
#include "platform/SystemTime.h"

namespace tavlo {

// yyyy/mm/dd(W) hh:nn:ss, W the day of the week as one of 日月火水木金土.
std::string DateText(const SYSTEMTIME& t);

// What the report of a single file (survey kind 0 or 1) is made of; the
// survey, the file system and the extension table supply it.
struct FileReportFacts {
    std::string path;
    SurveyKind kind = KindPlain;  // KindMacBinary or KindPlain
    FileTypeFlags flags = 0;
    MBInfo info;  // kind 1 only
    bool timesKnown = false;
    SYSTEMTIME created;
    SYSTEMTIME modified;
    int attr = 0;  // attribute word; 0 leaves the attribute line out
    int64_t size = 0;
    bool suffixFound = false;  // an extension-table entry matches type and creator
    std::string suffixExt;
    std::string suffixDesc;
    Utf8Facts utf8;  // a UTF-8 text, recognised apart from `flags`
};

// The report of one file from its facts, with the Setting record's ChkSize,
// BinRate, ConvEof, ConvJisEuc and ConvGaijiChar.
std::string FileReportText(const FileReportFacts& facts);

// The report of `path` from its survey (kind, flags and header as
// FileTypeChk found them) and the target list of the last evaluation: ""
// for an empty target list, one sentence for an unreadable path or a folder
// that may not be given, the target list for folders, patterns and lists,
// and the file report for a single file. Paths are shown as a person on
// this host reads them; `shown` is the whole input so (every entry of a
// list native), the target list's heading.
std::string SurveyReportText(const std::string& path, SurveyKind kind, FileTypeFlags flags,
                             const MBInfo& info, const std::vector<Target>& targets,
                             const std::string& shown, const Utf8Facts& utf8 = {});

// The mark pair of a target: "○  " for a step it needs, "－  " for one it
// does not; text conversion first, then MacBinary removal.
std::string TargetMarks(const Target& target);
// The target list as the report shows it: per file its marks, its path and
// CR LF.
std::string TargetListText(const std::vector<Target>& targets);

}  // namespace tavlo

#pragma once
// The survey report ("調査結果") of the main window's current input, as one
// text with CR LF line ends.
#include <cstdint>
#include <string>

#include "engine/Survey.h"
#include "jobs/MBInfo.h"
#include "platform/SystemTime.h"

namespace tavlo {

class MainForm;

// yyyy/mm/dd(W) hh:nn:ss, W the day of the week as one of 日月火水木金土.
std::string DateText(const SYSTEMTIME& t);

// What the report of a single file (survey kind 0 or 1) is made of; the
// survey, the file system and the extension table supply it.
struct FileReportFacts {
    std::string path;
    int16_t kind = 0;  // 1 MacBinary, 0 plain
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
};

// The report of one file from its facts, with the Setting record's ChkSize,
// BinRate, ConvEof, ConvJisEuc and ConvGaijiChar.
std::string FileReportText(const FileReportFacts& facts);

// Composes the report for `path` into form.InfoText: "" for an empty path or
// an empty target list, one sentence for an unreadable path or a folder that
// may not be given, the target list for folders, patterns and lists, and the
// file report for a single file.
void InfoTextSet(MainForm& form, const std::string& path);

// The report button: the report of form.LastInput, "調査結果はありません"
// when there is none. Leaves the text in form.InfoText and returns it; the
// caller shows it (and does not call this during a run).
std::string InfoReportText(MainForm& form);

}  // namespace tavlo

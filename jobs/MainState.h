#pragma once
// The main window as plain data: what its controls hold (MainControls) and
// the state the window keeps for the jobs, the run, the set-up and the
// report (MainWindowState). The controller owns both; a view only shows them.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "jobs/MBInfo.h"
#include "jobs/Target.h"

namespace tavlo {

class BinFile;

enum class FieldId { InFile, OutFile };  // txtInFile, txtOutFile
enum class CheckId { TextCnv, MBCut };   // chkTextCnv, chkMBCut

// The controls AllEnabled switches, in its order, by their object names.
enum class MainControl {
    txtInFile,
    comInFile,
    chkTextCnv,
    chkMBCut,
    txtOutFile,
    comOutFile,
    comVirsion,
    cmdHelp,
    cmdInfo,
    comTavlo,
    cmdExit,
};
constexpr int kMainControlCount = 11;

MainControl ControlOf(FieldId f);
MainControl ControlOf(CheckId c);

// Number of characters (Unicode code points) of a text; carets count them.
int CharCount(const std::string& text);

struct FieldState {
    std::string text;   // in the program's path form
    std::string shown;  // what the field shows: every path in its native form
    int chars = 0;      // characters in `shown`, counted when it changes
    int caret = 0;      // 0-based character position in `shown`
};

struct CheckState {
    bool ticked = false;
};

// The progress display that stands in for the information line during a job.
struct ProgressState {
    bool visible = false;       // picCnvMeta
    int barWidth = 0;           // picCnvSub, out of the frame's inner width
    std::string text = "0 %";   // lblCnvSub
    std::string text2 = "0 %";  // lblCnvSub2
};

struct MainControls {
    FieldState InFile, OutFile;
    CheckState TextCnv, MBCut;
    std::array<bool, kMainControlCount> enabled = {true, true, true, true, true, true,
                                                   true, true, true, true, true};
    std::string InfoLine;                    // lblInfo
    bool InfoLineVisible = true;             // lblInfo, hidden during a job
    std::string InfoCaption = "内部情報：";  // lblInfolbl
    ProgressState Progress;
    bool BusyPointer = false;  // the hourglass

    bool Enabled(MainControl c) const { return enabled[static_cast<size_t>(c)]; }
    const FieldState& Field(FieldId f) const { return f == FieldId::InFile ? InFile : OutFile; }
    const CheckState& Check(CheckId c) const { return c == CheckId::TextCnv ? TextCnv : MBCut; }
};

// RunKind: what the run in progress walks.
enum RunKindCode : int16_t {
    RunSingle = 0,
    RunCommandLine = 1,  // a command line is pending (and through its single-file run)
    RunFolder = 2,
    RunWildcard = 3,
    RunList = 4,
};
static_assert(RunSingle == 0 && RunCommandLine == 1 && RunFolder == 2 && RunWildcard == 3 &&
              RunList == 4);

struct MainWindowState {
    bool Running = false;  // a run is in progress; clearing it cancels the run
    RunKindCode RunKind = RunSingle;
    SurveyCacheRecord SurveyCache;
    bool SurveyCacheValid = false;
    // The input the last survey opened, while a run goes on to convert it.
    std::shared_ptr<BinFile> SurveyFile;
    // The files a run would convert, as the last evaluation of an entry
    // list found them; the report renders them as its target list.
    std::vector<Target> TargetList;
    std::string LastInput;  // the input at the last automatic set-up
    std::string InfoText;   // the survey report last composed

    int32_t TargetCount() const { return static_cast<int32_t>(TargetList.size()); }
};

}  // namespace tavlo

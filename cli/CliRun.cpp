#include "cli/CliRun.h"

#include <algorithm>
#include <set>

#include "cli/Console.h"
#include "cli/HelpText.h"
#include "cli/Interrupt.h"
#include "jobs/EntryList.h"
#include "jobs/RunBatch.h"
#include "jobs/RunRecord.h"
#include "platform/DriveMap.h"
#include "platform/FileSys.h"
#include "platform/PathEdge.h"
#include "report/ReportText.h"

namespace tavlo::cli {

namespace {

bool HasWildcard(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// One entry as it is, several as the program writes a list.
std::string FieldTextFor(const std::vector<std::string>& entries, bool asList) {
    if (!asList) return entries.empty() ? "" : entries.front();
    return EntryListJoin(entries);
}

// The arguments in the program's form: inputs spelled as the window spells
// its command line, outputs as they are.
std::vector<std::string> ProgramPaths(const std::vector<std::string>& natives, bool respell) {
    std::vector<std::string> out;
    for (const std::string& n : natives)
        out.push_back(respell ? CommandArgumentGet(n) : PathTaken(n));
    return out;
}

// The outputs a run over the listed files writes, in order. A later file
// whose output is one listed before it, or an input still to come, takes the
// next free name, as the run gives it.
class OutputPlan {
public:
    explicit OutputPlan(const std::vector<Target>& targets) {
        for (const Target& t : targets) {
            if (auto host = HostPathGet(t.path)) planned_.insert(*host);
        }
    }
    std::string Claim(const std::string& in, const std::string& out) {
        // An input at its turn may become its own output.
        if (auto host = HostPathGet(in)) planned_.erase(*host);
        std::string name = out;
        if (Taken(name)) {
            name = FreeNameGet(out, [this](const std::string& n) { return Taken(n); });
            if (name.empty()) name = out;
        }
        if (auto host = HostPathGet(name, NameMatch::Exact)) planned_.insert(*host);
        return name;
    }

private:
    bool Taken(const std::string& win) const {
        auto host = HostPathGet(win, NameMatch::Exact);
        return host && planned_.count(*host) != 0;
    }
    std::set<std::string> planned_;
};

// "marks input -> output", paths in the host's form; the output as the run
// gives it after the targets listed before.
std::string ListLine(const Target& t, OutputPlan& plan) {
    return TargetMarks(t) + PathShown(t.path) + " -> " + PathShown(plan.Claim(t.path, t.output)) +
           "\n";
}

}  // namespace

int ExitStatusGet(RunResult runResult, bool interrupted) {
    // Only a run that Ctrl-C actually stopped says so: one that had already
    // finished (or failed) reports that.
    if (interrupted && runResult == RunCancelled) return kInterruptExit;
    if (runResult >= 0) return 0;
    // -1, -2, -3 become 1, 2, 3.
    return std::min(-static_cast<int>(runResult), 125);
}

int CliConvert(MainController& window, const CliOptions& options) {
    const std::vector<std::string> inputs = ProgramPaths(options.inputs, true);
    const std::vector<std::string> outputs = ProgramPaths(options.outputs, false);
    const bool asList = inputs.size() > 1 || outputs.size() > 1;

    const bool boxesByHand = options.textCnv.has_value() || options.mbCut.has_value();
    if (boxesByHand) {
        const bool singleFile = inputs.size() == 1 && outputs.size() <= 1 &&
                                !HasWildcard(inputs.front()) && !FolderExist(inputs.front());
        if (!singleFile) {
            ConsoleWrite(stderr,
                         "tavlo-cli: --text, --no-text, --strip, --keep-header "
                         "はファイル一つの変換でだけ使えます。\n");
            return kExitUsage;
        }
    }

    InterruptDefer(true);
    // As an automatic run from the command line: a pending command line (a
    // single file that needs nothing is copied), and Running set while the
    // field is filled, so folders are not walked twice. Check boxes set by
    // hand make it a run of the run button, which refuses to do nothing.
    window.RunKind = boxesByHand ? RunSingle : RunCommandLine;
    window.Running = true;
    window.FieldTextSet(FieldId::InFile, FieldTextFor(inputs, asList));
    window.FieldCaretToEnd(FieldId::InFile);
    // Set by hand after the set-up, as a user ticks the boxes.
    if (options.textCnv) window.CheckValueSet(CheckId::TextCnv, *options.textCnv);
    if (options.mbCut) window.CheckValueSet(CheckId::MBCut, *options.mbCut);
    if (!outputs.empty()) window.FieldTextSet(FieldId::OutFile, FieldTextFor(outputs, asList));
    window.FieldCaretToEnd(FieldId::OutFile);
    window.DoEvents();
    window.Running = false;
    RunResult result = RunCancelled;
    if (!Interrupted()) result = Tavlo_Click_Etc(window, false);
    window.RunKind = RunSingle;
    // Ctrl-C stays deferred to the end: after the run it has nothing left to
    // stop, and ending the program then would report a run that finished
    // as interrupted.
    if (result == RunDone && !Interrupted()) window.Beep();
    if (result == RunDone && Interrupted()) {
        ConsoleWrite(stderr,
                     "tavlo-cli: Ctrl-C を受け付けましたが、変換はすでに終わっていました。\n");
    }
    return ExitStatusGet(result, Interrupted());
}

int CliReport(MainController& window, const CliOptions& options) {
    window.FieldTextSet(FieldId::InFile, CommandArgumentGet(options.inputs.front()));
    const std::string text = window.InfoReportText();
    ConsoleWrite(stdout, LineEndsNative(text) + (text.ends_with("\r\n") ? "" : "\n"));
    return text == "読込みできません。" ? 1 : 0;
}

int CliList(MainController& window, const CliOptions& options) {
    const std::vector<std::string> inputs = ProgramPaths(options.inputs, true);
    std::string out;
    if (inputs.size() == 1 && FileExist(inputs.front()) && !HasWildcard(inputs.front())) {
        OutputPlan plan({});
        // A single file is listed with what it needs, even nothing.
        const std::string& path = inputs.front();
        window.FieldTextSet(FieldId::InFile, path);
        std::string output = path;
        const int16_t change = ChangeValue(window, output, path);
        out += ListLine({path, (change & ChangeTextCnv) != 0, (change & ChangeMBCut) != 0,
                         output.empty() ? path : output},
                        plan);
    } else {
        // Folders, patterns and lists: the targets the evaluation finds.
        window.FieldTextSet(FieldId::InFile, FieldTextFor(inputs, inputs.size() > 1));
        OutputPlan plan(window.TargetList);
        for (const Target& t : window.TargetList) out += ListLine(t, plan);
    }
    out += "出力: " + window.Controls().OutFile.shown + "\n";
    if (!window.InfoLine().empty()) out += window.InfoLine() + "\n";
    ConsoleWrite(stdout, out);
    return 0;
}

}  // namespace tavlo::cli

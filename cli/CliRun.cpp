#include "cli/CliRun.h"

#include <algorithm>

#include "cli/Console.h"
#include "cli/HelpText.h"
#include "cli/Interrupt.h"
#include "jobs/AutoSetup.h"
#include "jobs/EntryList.h"
#include "jobs/RunBatch.h"
#include "platform/DriveMap.h"
#include "platform/FileSys.h"
#include "platform/PathText.h"
#include "report/ReportText.h"

namespace tavlo::cli {

namespace {

// A command-line argument in the program's path form, spelled as the
// directory search finds it (as the main window re-spells its arguments).
std::string ArgumentPath(const std::string& native) {
    const std::string win = WinPathGet(native);
    if (win.empty() || win.find_first_of("*?") != std::string::npos) return win;
    if (!PathExist(win)) return win;
    const std::string spelled = LongPathGet(win, FolderExist(win) ? 23 : 7);
    return spelled.empty() ? win : spelled;
}

// One entry as it is, several as the program writes a list.
std::string FieldTextFor(const std::vector<std::string>& entries, bool asList) {
    if (!asList) return entries.empty() ? "" : entries.front();
    std::string text;
    for (const std::string& e : entries) text += (text.empty() ? "\"" : ",\"") + e + "\"";
    return text;
}

std::vector<std::string> ProgramPaths(const std::vector<std::string>& natives, bool respell) {
    std::vector<std::string> out;
    for (const std::string& n : natives) out.push_back(respell ? ArgumentPath(n) : WinPathGet(n));
    return out;
}

const char* MarkPair(int16_t change) {
    switch (change) {
        case ChangeTextCnv:
            return "○  －  ";
        case ChangeMBCut:
            return "－  ○  ";
        case ChangeTextCnv | ChangeMBCut:
            return "○  ○  ";
        default:
            return "－  －  ";
    }
}

// "marks input -> output", paths in the host's form. The output is the
// automatic set-up's proposal, or the input's own path when `ownName`.
std::string ListLine(MainForm& form, const std::string& path, bool ownName = false) {
    std::string out = path;
    const int16_t change = ChangeValue(form, out, path);
    if (ownName) out = path;
    return std::string(MarkPair(change)) + NativePath(path) + " -> " + NativePath(out) + "\n";
}

// The target lines of one entry. A pattern run writes each file it matches
// directly into the output folder under the input's own name (here the
// pattern's own folder, so onto the input); files in matched sub-folders and
// in folder entries get the proposed name.
std::string EntryListLines(CliForm& form, const std::string& entry) {
    const bool pattern = entry.find_first_of("*?") != std::string::npos;
    if (!pattern && FileExist(entry)) {
        std::string out = entry;
        return ChangeValue(form, out, entry) != 0 ? ListLine(form, entry) : "";
    }
    form.FieldTextSet(FieldId::InFile, entry);
    const std::string dir = pattern ? BackslashAdd(FolderNameGet(entry)) : "";
    std::string out;
    const std::string& list = form.TargetList;
    for (size_t start = 0; start < list.size();) {
        size_t end = list.find("\r\n", start);
        if (end == std::string::npos) end = list.size();
        const std::string line = list.substr(start, end - start);
        start = end + 2;
        for (int16_t change : {ChangeTextCnv, ChangeMBCut, int16_t(ChangeTextCnv | ChangeMBCut)}) {
            const std::string marks = MarkPair(change);
            if (!line.starts_with(marks)) continue;
            const std::string path = line.substr(marks.size());
            const bool direct = pattern && path.starts_with(dir) &&
                                path.find('\\', dir.size()) == std::string::npos;
            out += ListLine(form, path, direct);
        }
    }
    return out;
}

// A field's text with every entry in the host's form.
std::string NativeFieldText(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos || text[first] != '"') return NativePath(text);
    std::vector<std::string> entries;
    CommaToDim(text, entries);
    for (std::string& e : entries) e = NativePath(e);
    return FieldTextFor(entries, true);
}

}  // namespace

int ExitStatusGet(int16_t runResult, bool interrupted) {
    // Only a run that Ctrl-C actually stopped says so: one that had already
    // finished (or failed) reports that.
    if (interrupted && runResult == RunCancelled) return kInterruptExit;
    if (runResult >= 0) return 0;
    return std::min(-static_cast<int>(runResult), 125);
}

int CliConvert(CliForm& form, const CliOptions& options) {
    const std::vector<std::string> inputs = ProgramPaths(options.inputs, true);
    const std::vector<std::string> outputs = ProgramPaths(options.outputs, false);
    const bool asList = inputs.size() > 1 || outputs.size() > 1;

    const bool boxesByHand = options.textCnv.has_value() || options.mbCut.has_value();
    if (boxesByHand) {
        const bool singleFile = inputs.size() == 1 && outputs.size() <= 1 &&
                                inputs.front().find_first_of("*?") == std::string::npos &&
                                !FolderExist(inputs.front());
        if (!singleFile) {
            ConsoleWrite(stderr,
                         "tavlo-cli: --text, --no-text, --strip, --keep-header "
                         "はファイル一つの変換でだけ使えます。\n");
            return kExitUsage;
        }
        // The run writes the input field again, and every write runs the
        // set-up; the boxes set by hand are put back after it each time.
        form.OnInputChange = [&form, &options] {
            AutoSetup(form);
            if (options.textCnv) form.CheckValueSet(CheckId::TextCnv, *options.textCnv);
            if (options.mbCut) form.CheckValueSet(CheckId::MBCut, *options.mbCut);
        };
    }

    InterruptDefer(true);
    // As an automatic run from the command line: a pending command line (a
    // single file that needs nothing is copied), and Running set while the
    // field is filled, so folders are not walked twice. Check boxes set by
    // hand make it a run of the run button, which refuses to do nothing.
    form.RunKind = boxesByHand ? 0 : 1;
    form.Running = true;
    form.FieldTextSet(FieldId::InFile, FieldTextFor(inputs, asList));
    form.FieldCaretToEnd(FieldId::InFile);
    if (!outputs.empty()) form.FieldTextSet(FieldId::OutFile, FieldTextFor(outputs, asList));
    form.FieldCaretToEnd(FieldId::OutFile);
    form.DoEvents();
    form.Running = false;
    int16_t result = -6;
    if (!Interrupted()) result = Tavlo_Click_Etc(form, false);
    form.RunKind = 0;
    InterruptDefer(false);
    if (result == 0 && !Interrupted()) form.Beep();
    if (result == RunDone && Interrupted()) {
        ConsoleWrite(stderr,
                     "tavlo-cli: Ctrl-C を受け付けましたが、変換はすでに終わっていました。\n");
    }
    return ExitStatusGet(result, Interrupted());
}

int CliReport(CliForm& form, const CliOptions& options) {
    const std::string input = ArgumentPath(options.inputs.front());
    form.FieldTextSet(FieldId::InFile, input);
    const std::string text = InfoReportText(form);
    ConsoleWrite(stdout, LineEndsNative(text) + (text.ends_with("\r\n") ? "" : "\n"));
    return text == "読込みできません。" ? 1 : 0;
}

int CliList(CliForm& form, const CliOptions& options) {
    const std::vector<std::string> inputs = ProgramPaths(options.inputs, true);
    std::string out;
    // A single file is listed with what it needs, even nothing; folders,
    // patterns and lists give the targets their evaluation finds.
    if (inputs.size() == 1 && FileExist(inputs.front()) &&
        inputs.front().find_first_of("*?") == std::string::npos) {
        form.FieldTextSet(FieldId::InFile, inputs.front());
        out += ListLine(form, inputs.front());
    } else {
        for (const std::string& entry : inputs) out += EntryListLines(form, entry);
        // The output proposal and the counts are those of the whole field.
        if (inputs.size() > 1) form.FieldTextSet(FieldId::InFile, FieldTextFor(inputs, true));
    }
    out += "出力: " + NativeFieldText(form.FieldText(FieldId::OutFile)) + "\n";
    if (!form.InfoLine().empty()) out += form.InfoLine() + "\n";
    ConsoleWrite(stdout, out);
    return 0;
}

}  // namespace tavlo::cli

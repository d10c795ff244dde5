#include "jobs/RunBatch.h"

#include <sys/stat.h>

#include <vector>

#include "jobs/EntryList.h"
#include "jobs/Job.h"
#include "jobs/RunRecord.h"
#include "platform/Cp932.h"
#include "platform/DriveMap.h"
#include "platform/FileMove.h"
#include "platform/FileSys.h"
#include "platform/PathEdge.h"
#include "platform/PathText.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

constexpr int kSearchAll = kAttrHidden | kAttrSystem | kAttrFolder;

bool HasWildcard(const std::string& s) {
    return s.find('*') != std::string::npos || s.find('?') != std::string::npos;
}

bool Blank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}

RunResult Fail(MainController& form, const std::string& text, RunResult code) {
    form.MsgBox(text, MsgButtons::Ok, MsgIcon::Exclamation);
    return code;
}

void FieldPut(MainController& form, FieldId f, const std::string& text) {
    form.FieldTextSet(f, text);
    form.FieldCaretToEnd(f);
}

std::string CutBackslash(std::string s) {
    if (!s.empty() && s.back() == '\\') s.pop_back();
    return s;
}

// The names a directory search returns, without "." and "..". A walk only
// needs to tell files from folders and links (`kindsOnly`).
std::vector<DirEntry> Listing(const std::string& pattern, bool kindsOnly = false) {
    std::vector<DirEntry> out;
    for (DirEntry& e :
         kindsOnly ? DirSearchKinds(pattern, kSearchAll) : DirSearch(pattern, kSearchAll)) {
        if (e.name != "." && e.name != "..") out.push_back(std::move(e));
    }
    return out;
}

// Messages quote paths in the form a person reads them.
std::string NotFound(const std::string& in) {
    return "入力ﾌｧｲﾙ [" + PathShown(in) + "] が見つかりません";
}

// Checks one pair before anything is converted; RunDone when it may run.
RunResult PairCheck(MainController& form, const std::string& in, const std::string& out) {
    if (in.empty()) return Fail(form, "入力ﾌｧｲﾙ [" + PathShown(in) + "] が不正です", RunInputFault);
    if (out.empty()) {
        return Fail(form, "出力ﾌｧｲﾙ [" + PathShown(out) + "] が不正です", RunOutputFault);
    }
    if (HasWildcard(out)) {
        return Fail(form, "[" + PathShown(out) + "] 出力ﾌｧｲﾙにﾜｲﾙﾄﾞｶｰﾄﾞは指定できません",
                    RunOutputFault);
    }
    if (!HasWildcard(in)) {
        if (!PathExist(in)) return Fail(form, NotFound(in), RunInputFault);
        // A single file needs an output file name, not a folder.
        if (!FolderExist(in) && FolderExist(out)) {
            return Fail(form, "出力ﾌｧｲﾙ [" + PathShown(out) + "] が不正です", RunOutputFault);
        }
        return RunDone;
    }
    const std::string dir = FolderNameGet(in);
    if (dir.empty()) {
        return Fail(form, "[" + PathShown(in) + "] ﾊﾟｽ（ﾌｫﾙﾀﾞ名）が指定されていません",
                    RunInputFault);
    }
    if (HasWildcard(dir)) {
        return Fail(form, "[" + PathShown(in) + "] ﾜｲﾙﾄﾞｶｰﾄﾞはﾊﾟｽの途中で使用できません",
                    RunInputFault);
    }
    // The search fails when the pattern's folder does not exist; a pattern
    // that matches nothing is no error.
    if (!FolderExist(dir)) {
        return Fail(form, "入力ﾌｧｲﾙ [" + PathShown(in) + "] が不正です", RunInputFault);
    }
    // A pattern needs an output folder.
    if (FileExist(out)) {
        return Fail(form, "出力ﾌｫﾙﾀﾞ [" + PathShown(out) + "] が不正です", RunOutputFault);
    }
    return RunDone;
}

void FolderEnsure(const std::string& folder) {
    if (!FolderExist(folder)) FolderMake(folder);
}

// True when a folder about to be walked is the run's own output folder. An
// output folder given inside the input tree exists before the input is
// listed; walking it would convert the outputs again into a nested output
// folder, and so on until the path is too long. Either spelling of the same
// folder counts, hence the comparison by name and by identity.
bool OutputRootIs(const std::string& folder, const std::string& outRoot) {
    return FileNameComp(BackslashCut(folder), BackslashCut(outRoot)) == 0 ||
           FileSameCheck(folder, outRoot);
}

// A run writes only inside the folders the user named: an output sub-folder
// that is a link would lead the outputs (and their backups and deletions)
// somewhere else.
RunResult OutputSubFolderCheck(MainController& form, const std::string& out) {
    if (!LinkExist(out)) return RunDone;
    return Fail(form, "出力ﾌｫﾙﾀﾞ [" + PathShown(out) + "] が不正です", RunOutputFault);
}

// A FIFO, socket or device node is never opened: reading one may block for
// ever. The run names it at its end.
void SkipNote(const std::string& path) {
    if (RunRecord* record = RunRecordCurrent()) record->SkipAdd(path);
}

// No output or backup of the run takes the name of an input it is still to
// convert: the files of a folder or pattern before the first of them is.
void InputsReserve(const std::string& folder, const std::vector<std::string>& names) {
    RunRecord* record = RunRecordCurrent();
    if (!record) return;
    const auto host = HostPathGet(BackslashCut(folder));
    if (!host) return;
    const std::string base = host->ends_with('/') ? *host : *host + "/";
    for (const std::string& name : names) record->Reserve(base + name);
}

// Locks the output folder for the run, so that another run (of this user)
// writing into it at the same time is refused instead of the two taking each
// other's names; RunDone when this run may write there.
// `known` is the folder's status when the caller has looked it up.
RunResult OutputFolderLock(MainController& form, const std::string& dir, const struct stat* known) {
    RunRecord* record = RunRecordCurrent();
    if (!record) return RunDone;
    struct stat st {};
    if (known) {
        st = *known;
    } else {
        const auto host = HostPathGet(dir);
        if (!host || stat(host->c_str(), &st) != 0) return RunDone;
    }
    switch (record->Locks().Hold(st)) {
        case FolderLocks::Result::Held:
            return RunDone;
        case FolderLocks::Result::Busy:
            return Fail(form,
                        "出力ﾌｫﾙﾀﾞ [" + PathShown(dir) +
                            "] には他のTavloが変換中のため、変換できませんでした",
                        RunOutputFault);
        case FolderLocks::Result::NoLockFolder:
            break;
    }
    return Fail(form, "ﾛｯｸ用ﾌｫﾙﾀﾞを作成できないため、変換できませんでした", RunOutputFault);
}

// An entry too deep for this host's paths cannot be opened: the run stops
// and says so instead of leaving the files below it out without a word.
RunResult DepthFail(MainController& form, const std::string& folder) {
    return Fail(form,
                "入力ﾌｫﾙﾀﾞ [" + PathShown(folder) + "] は階層が深すぎるため、変換できませんでした",
                RunInputFault);
}

// Tavlo_Click_EtcSub3 with the output folder of the whole run, which is
// never entered wherever it appears in the input tree. Linked folders are
// not entered either: the walk stays inside the folder the user named.
RunResult FolderWalk(MainController& form, const std::string& inFolder,
                     const std::string& outFolder, const std::string& outRoot) {
    std::vector<std::string> files, folders;
    const auto host = HostPathGet(inFolder);
    if (!host) return DepthFail(form, inFolder);
    for (const DirEntry& e : Listing(inFolder + "\\*.*", true)) {
        if (!form.Running) return RunCancelled;
        if (!HostPathFits(*host + "/" + e.name)) return DepthFail(form, inFolder + "\\" + e.name);
        if (e.special) {
            SkipNote(inFolder + "\\" + e.name);
        } else if (!(e.attr & kAttrFolder)) {
            files.push_back(e.name);
        } else if (!e.link) {
            folders.push_back(e.name);
        }
    }
    InputsReserve(inFolder, files);
    for (const std::string& name : files) {
        FieldPut(form, FieldId::InFile, inFolder + "\\" + name);
        // The set-up has proposed an output (the Macintosh name, perhaps);
        // its file name goes into the output folder.
        const std::string proposed = FileNameGet(form.FieldText(FieldId::OutFile));
        FieldPut(form, FieldId::OutFile, outFolder + "\\" + proposed);
        form.DoEvents();
        if (const RunResult r = Tavlo_Click_File(form)) return r;
    }
    if (!(Setting.FileMode & FileSubDir)) return RunDone;
    for (const std::string& name : folders) {
        const std::string in = inFolder + "\\" + name;
        if (OutputRootIs(in, outRoot)) continue;
        const std::string out = outFolder + "\\" + name;
        if (const RunResult r = OutputSubFolderCheck(form, out)) return r;
        if (DirSearch(out, kSearchAll).empty()) FolderMake(out);
        if (const RunResult r = FolderWalk(form, in, out, outRoot)) return r;
    }
    return RunDone;
}

}  // namespace

RunResult Tavlo_Click_Etc(MainController& form, bool restoreFields) {
    const std::string in = form.FieldText(FieldId::InFile);
    const std::string out = form.FieldText(FieldId::OutFile);
    if (Blank(in)) return Fail(form, "入力ﾌｧｲﾙが指定されていません", RunInputFault);
    if (in[in.find_first_not_of(' ')] == '"') {
        form.RunKind = RunList;
    } else {
        if (Cp932Length(FileNameGet(in)) > 255) return Fail(form, NotFound(in), RunInputFault);
        // Windows counts code page 932 bytes; this host counts UTF-8 bytes.
        const std::string outName = FileNameGet(out);
        if (Cp932Length(outName) > 255 || outName.size() > HostNameMax) {
            return Fail(form, "出力ﾌｧｲﾙ/ﾌｫﾙﾀﾞ名が長すぎます", RunOutputFault);
        }
        if (HasWildcard(in)) {
            form.RunKind = RunWildcard;
        } else if (!PathExist(in)) {
            return Fail(form, NotFound(in), RunInputFault);
        } else if (FolderExist(in)) {
            form.RunKind = RunFolder;
        }
    }
    form.Running = true;
    form.AllEnabled(false);
    // What the run makes is kept from its own later files.
    RunRecord record;
    RunResult r;
    {
        RunRecordScope scope(record);
        r = Tavlo_Click_EtcSub1(form);
    }
    // An input surveyed but not converted (the run stopped first) is not
    // held open after the run.
    form.SurveyFile = nullptr;
    if (const std::string told = RunEndText(record); !told.empty()) {
        form.MsgBox(told, MsgButtons::Ok, MsgIcon::Information);
    }
    form.AllEnabled(true);
    form.RunKind = RunSingle;
    form.Running = false;
    // The close handler now finds no run in progress and lets the window go.
    if (r == RunCancelled) form.CloseRequest();
    // A closed window is not filled again: that would only evaluate the
    // input once more (a whole folder tree, perhaps) before the program ends.
    if (restoreFields && !form.Closed()) {
        // Emptying the field first makes the set-up run again for the text.
        FieldPut(form, FieldId::InFile, "");
        FieldPut(form, FieldId::InFile, in);
        FieldPut(form, FieldId::OutFile, out);
    }
    return r;
}

RunResult Tavlo_Click_EtcSub1(MainController& form) {
    std::vector<std::string> ins, outs;
    if (form.RunKind == RunList) {
        CommaToDim(form.FieldText(FieldId::InFile), ins);
        CommaToDim(form.FieldText(FieldId::OutFile), outs);
        if (ins.size() != outs.size()) {
            return Fail(form, "入力ﾌｧｲﾙと出力ﾌｧｲﾙの数が一致しません", RunInputFault);
        }
    } else {
        ins = {form.FieldText(FieldId::InFile)};
        outs = {form.FieldText(FieldId::OutFile)};
    }
    for (size_t i = 0; i < ins.size(); ++i) {
        if (const RunResult r = PairCheck(form, ins[i], outs[i])) return r;
    }
    // The files of a list are its inputs before any is converted: a file
    // named, the matches of a pattern, the files at the top of a folder (a
    // folder's sub-folders are reserved as the walk reaches them).
    if (RunRecord* record = RunRecordCurrent(); record && ins.size() > 1) {
        for (const std::string& in : ins) {
            const bool pattern = HasWildcard(in);
            if (!pattern && !FolderExist(in)) {
                if (const auto host = HostPathGet(in)) record->Reserve(*host);
                continue;
            }
            std::vector<std::string> files;
            for (const DirEntry& e : Listing(pattern ? in : CutBackslash(in) + "\\*.*", true)) {
                if (!(e.attr & kAttrFolder) && !e.special) files.push_back(e.name);
            }
            InputsReserve(pattern ? FolderNameGet(in) : CutBackslash(in), files);
        }
    }
    RunResult r = RunDone;
    for (size_t i = 0; i < ins.size() && r == RunDone; ++i) {
        r = Tavlo_Click_EtcSub2(form, ins[i], outs[i]);
    }
    form.ExitEnabledSet(true);
    form.ExitFocus();
    return r;
}

RunResult Tavlo_Click_EtcSub2(MainController& form, const std::string& in, const std::string& out) {
    if (!HasWildcard(in)) {
        if (!FolderExist(in)) {
            FieldPut(form, FieldId::InFile, in);
            FieldPut(form, FieldId::OutFile, out);
            form.DoEvents();
            return Tavlo_Click_File(form);
        }
        if (!(Setting.FileMode & FileSelDir)) return RunDone;
        const std::string outFolder = CutBackslash(out);
        FolderEnsure(outFolder);
        return FolderWalk(form, CutBackslash(in), outFolder, outFolder);
    }
    const std::string inDir = BackslashAdd(FolderNameGet(in));
    const std::string outDir = BackslashAdd(out);
    const std::vector<DirEntry> names = Listing(in);
    std::vector<std::string> files;
    for (const DirEntry& e : names) files.push_back(e.name);
    InputsReserve(inDir, files);
    FolderEnsure(outDir);
    for (const DirEntry& e : names) {
        RunResult r = RunDone;
        if (FolderExist(inDir + e.name)) {
            if (!(Setting.FileMode & FileSelDir) || e.link ||
                OutputRootIs(inDir + e.name, outDir)) {
                continue;
            }
            if (const RunResult r = OutputSubFolderCheck(form, outDir + e.name)) return r;
            FolderEnsure(outDir + e.name);
            r = FolderWalk(form, inDir + e.name, outDir + e.name, outDir);
        } else if (e.special) {
            SkipNote(inDir + e.name);
            continue;
        } else {
            // The output keeps the input's name: the output field is written
            // after the set-up has proposed its own.
            FieldPut(form, FieldId::InFile, inDir + e.name);
            FieldPut(form, FieldId::OutFile, outDir + e.name);
            form.DoEvents();
            r = Tavlo_Click_File(form);
        }
        if (r != RunDone) return r;
    }
    return RunDone;
}

RunResult Tavlo_Click_EtcSub3(MainController& form, const std::string& inFolder,
                              const std::string& outFolder) {
    return FolderWalk(form, inFolder, outFolder, outFolder);
}

RunResult Tavlo_Click_File(MainController& form) {
    if (!form.Running) return RunCancelled;
    int16_t mode = 0;
    if (form.CheckValue(CheckId::TextCnv)) mode |= JobTextCnv;
    if (form.CheckValue(CheckId::MBCut)) mode |= JobMBCut;
    if (mode == 0 && form.RunKind == RunSingle) {
        return Fail(form, "変換設定がされていません", RunNoConversion);
    }
    const std::string in = form.FieldText(FieldId::InFile);
    const std::string out = form.FieldText(FieldId::OutFile);
    // The output folder must exist or be made; a relative output (no folder
    // part) is refused like a folder that is a file.
    const std::string dir = FolderNameGet(out);
    struct stat dirStat;
    std::string dirHost;
    const int dirAttr = dir.empty() ? 0 : AttrGet(dir, dirStat, dirHost);
    if (dir.empty() || (dirAttr >= 0 && !(dirAttr & kAttrFolder))) {
        return Fail(form, "出力ﾌｧｲﾙのﾊﾟｽが不正です", RunOutputFault);
    }
    // The job finds the output in the folder just looked at; one it had to
    // make, it looks up itself.
    if (dirAttr < 0) {
        FolderMake(dir);
        dirHost.clear();
    }
    if (const RunResult r = OutputFolderLock(form, dir, dirAttr >= 0 ? &dirStat : nullptr)) {
        return r;
    }

    switch (Tavlo(form, out, in, mode, dirHost)) {
        case JobDone:
            return RunDone;
        case JobCancelled:
            return RunCancelled;
        case JobNoInputFile:
            return Fail(form, NotFound(in), RunInputFault);
        case JobNoInputName:
            return Fail(form, "入力ﾌｧｲﾙが指定されていません", RunInputFault);
        case JobNoOutputName:
            return Fail(form, "出力ﾌｧｲﾙが指定されていません", RunOutputFault);
        case JobNameTooLong:
            return Fail(form, "出力ﾌｧｲﾙ [" + PathShown(out) + "] の名前が長すぎます",
                        RunOutputFault);
        case JobDiskFull:
            // A drive letter tells a person on this host nothing: the folder
            // of temporary files names the place that ran full.
            return Fail(form,
                        "作業領域(" + PathShown(TempFolderGet()) +
                            "ﾄﾞﾗｲﾌﾞ)の空き容量不足の為、変換できませんでした",
                        RunInputFault);
        case JobOutputDiskFull:
            // As for TMP: the output's folder names the place that ran full.
            return Fail(form,
                        "出力先(" + PathShown(FolderNameGet(out)) +
                            "ﾄﾞﾗｲﾌﾞ)の空き容量不足の為、変換できませんでした",
                        RunOutputFault);
        case JobTempNamesTaken:
            return Fail(form,
                        "作業領域(" + PathShown(TempFolderGet()) +
                            ")の作業ﾌｧｲﾙ名がすべて他のﾌｧｲﾙに使われているため、変換できませんでした",
                        RunInputFault);
        case JobTempFailed:
            return Fail(form,
                        "作業領域(" + PathShown(TempFolderGet()) +
                            ")に作業ﾌｧｲﾙを作成できないため、変換できませんでした",
                        RunInputFault);
        case JobFailed:
            break;
    }
    return Fail(form, "変換出来ませんでした", RunInputFault);
}

}  // namespace tavlo

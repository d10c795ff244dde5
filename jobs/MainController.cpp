#include "jobs/MainController.h"

#include <algorithm>

#include "jobs/AutoSetup.h"
#include "jobs/EntryList.h"
#include "jobs/FieldPaths.h"
#include "jobs/MacBinary.h"
#include "jobs/RunBatch.h"
#include "jobs/StartUp.h"
#include "jobs/Utf8Text.h"
#include "platform/FileSys.h"
#include "platform/Help.h"
#include "platform/PathEdge.h"
#include "report/ReportText.h"
#include "settings/Setting.h"

namespace tavlo {
namespace {

// The open-file-name flags of the two field dialogs: long names, explorer
// style, multiple selection, read-only box hidden, and a file that must
// exist (input) or a folder that must exist (output).
constexpr int32_t kInputDialogFlags =
    OfnLongNames | OfnExplorer | OfnFileMustExist | OfnAllowMultiSelect | OfnHideReadOnly;
constexpr int32_t kOutputDialogFlags =
    OfnLongNames | OfnExplorer | OfnPathMustExist | OfnAllowMultiSelect | OfnHideReadOnly;
static_assert(kInputDialogFlags == 0x281204 && kOutputDialogFlags == 0x280A04);

// The name a field offers its dialog: the first entry of a quoted list (the
// rest of the text when the closing quote is missing), else the whole text.
std::string DialogNameGet(const std::string& text, bool skipBlanks) {
    const size_t first = skipBlanks ? text.find_first_not_of(' ') : 0;
    if (first == std::string::npos || first >= text.size() || text[first] != '"') return text;
    const size_t close = text.find('"', first + 1);
    return text.substr(first + 1,
                       close == std::string::npos ? std::string::npos : close - first - 1);
}

}  // namespace

std::string CommandArgumentGet(const std::string& native) {
    const std::string arg = PathTaken(native);
    if (arg.find_first_of("*?") != std::string::npos) return arg;
    constexpr int kSearchAll = kAttrReadOnly | kAttrHidden | kAttrSystem | kAttrFolder;
    if (DirSearch(arg, kSearchAll).empty()) return arg;
    return LongPathGet(arg, FolderExist(arg) ? 23 : 7);
}

MainController::MainController(MainView& view, clsComDlg& dialogs)
    : view_(view), dialogs_(dialogs) {}

// --- Event handlers ---------------------------------------------------------

void MainController::Form_Load(const std::vector<std::string>& arguments) {
    dialogs_.Filter = "全てのﾌｧｲﾙ(*.*)|*.*";
    RunKind = RunSingle;
    HelpFileInit();
    if (const std::string notice = StartUp(view_); !notice.empty()) {
        MsgBox(notice, MsgButtons::Ok, MsgIcon::Information);
    }
    arguments_ = arguments;
    if (!arguments_.empty()) RunKind = RunCommandLine;
}

void MainController::Form_Activate() {
    if (RunKind != RunCommandLine) return;
    const bool autoRun = Setting.ExecMode & ExecAutoRun;
    // Running keeps the set-up from walking folders while the field is filled.
    if (autoRun) {
        Running = true;
    } else {
        RunKind = RunSingle;
    }
    std::vector<std::string> entries;
    for (const std::string& arg : arguments_) entries.push_back(CommandArgumentGet(arg));
    std::string text;
    if (entries.size() == 1) text = entries.front();
    if (entries.size() > 1) text = EntryListJoin(entries);
    FieldTextSet(FieldId::InFile, text);
    FieldCaretToEnd(FieldId::InFile);
    FieldCaretToEnd(FieldId::OutFile);
    if (autoRun) {
        DoEvents();
        if (Tavlo_Click_Etc(*this, false) == RunDone) Beep();
        Running = false;
        if (Setting.ExecMode & ExecAutoExit) CloseRequest();
    }
    RunKind = RunSingle;
}

bool MainController::Form_Unload() {
    if (closed_) return true;
    if (Running) {
        if (view_.MsgBox("変換作業中ですが中断しますか？", MsgButtons::YesNo, MsgIcon::Question,
                         MsgAnswer::No) == MsgAnswer::Yes) {
            Running = false;  // the run stops at its next check and closes the window
        }
        return false;
    }
    // Settings that could not be stored are lost when the program ends: the
    // person is told so before the window goes.
    if (const std::string unsaved = ExitSave(view_, view_); !unsaved.empty()) {
        view_.MsgBox(unsaved, MsgButtons::Ok, MsgIcon::Exclamation);
    }
    closed_ = true;
    return true;
}

void MainController::CloseRequest() {
    if (closed_) return;
    if (Form_Unload()) view_.Close();
}

void MainController::txtInFile_Change(const std::string& shown, int caret) {
    FieldTyped(FieldId::InFile, shown, caret);
}

void MainController::txtOutFile_Change(const std::string& shown, int caret) {
    FieldTyped(FieldId::OutFile, shown, caret);
}

void MainController::txtInFile_OLEDragDrop(const std::vector<std::string>& files) {
    FieldDrop(FieldId::InFile, files);
}

void MainController::txtOutFile_OLEDragDrop(const std::vector<std::string>& files) {
    FieldDrop(FieldId::OutFile, files);
}

void MainController::lblInFile_OLEDragDrop(const std::vector<std::string>& files) {
    FieldDrop(FieldId::InFile, files);
}

void MainController::lblOutFile_OLEDragDrop(const std::vector<std::string>& files) {
    FieldDrop(FieldId::OutFile, files);
}

void MainController::chkTextCnv_Click(bool ticked) {
    Check(CheckId::TextCnv).ticked = ticked;
}

void MainController::chkMBCut_Click(bool ticked) {
    Check(CheckId::MBCut).ticked = ticked;
}

void MainController::comInFile_Click() {
    dialogs_.Flags = kInputDialogFlags;
    dialogs_.DialogTitle = "入力ﾌｧｲﾙの選択";
    FieldChoose(FieldId::InFile);
}

void MainController::comOutFile_Click() {
    dialogs_.Flags = kOutputDialogFlags;
    dialogs_.DialogTitle = "出力ﾌｧｲﾙの選択";
    FieldChoose(FieldId::OutFile);
}

RunResult MainController::comTavlo_Click() {
    const RunResult r = Tavlo_Click_Etc(*this, true);
    switch (r) {
        case RunDone:
            Beep();
            ExitFocus();
            break;
        case RunInputFault:
            FieldFocus(FieldId::InFile);
            break;
        case RunOutputFault:
            FieldFocus(FieldId::OutFile);
            break;
        case RunNoConversion:
            if (CheckEnabled(CheckId::TextCnv)) CheckFocus(CheckId::TextCnv);
            break;
        case RunCancelled:
            break;
    }
    return r;
}

void MainController::comVirsion_Click() {
    view_.SettingsWindowShow();
    // The settings may have changed what the input needs.
    SurveyCacheValid = false;
    SetUp();
}

void MainController::cmdInfo_Click() {
    // The report button is disabled during a run; so are the double-clicks.
    if (!controls_.Enabled(MainControl::cmdInfo)) return;
    const std::string text = InfoReportText();
    view_.ReportWindowShow(text, "調査結果", "調査結果");
}

void MainController::lblInfo_DblClick() {
    cmdInfo_Click();
}

void MainController::lblInfolbl_DblClick() {
    cmdInfo_Click();
}

void MainController::cmdHelp_Click() {
    HelpShow(view_, view_, WindowHandle(), "", 1);
}

void MainController::cmdExit_Click() {
    CloseRequest();
}

// --- Controls ---------------------------------------------------------------

void MainController::FieldTextSet(FieldId f, const std::string& text) {
    FieldState& field = Field(f);
    // Writing the text the field holds changes nothing: the ticks the user
    // set after the last set-up stand (a single-file run writes its input
    // again before it reads them).
    const bool changed = text != field.text;
    field.text = text;
    field.shown = FieldTextShown(text);
    field.chars = CharCount(field.shown);
    field.caret = std::min(field.caret, field.chars);
    view_.FieldTextShow(f, field.shown);
    view_.FieldCaretShow(f, field.caret);
    if (changed) FieldChanged(f);
}

void MainController::FieldCaretSet(FieldId f, int caret) {
    FieldState& field = Field(f);
    field.caret = std::clamp(caret, 0, field.chars);
    view_.FieldCaretShow(f, field.caret);
}

void MainController::FieldCaretToEnd(FieldId f) {
    FieldCaretSet(f, Field(f).chars);
}

void MainController::FieldFocus(FieldId f) {
    view_.FocusShow(ControlOf(f));
}

void MainController::CheckValueSet(CheckId c, bool ticked) {
    Check(c).ticked = ticked;
    view_.CheckValueShow(c, ticked);
}

void MainController::CheckEnabledSet(CheckId c, bool enabled) {
    EnabledSet(ControlOf(c), enabled);
}

void MainController::CheckFocus(CheckId c) {
    view_.FocusShow(ControlOf(c));
}

void MainController::ExitEnabledSet(bool enabled) {
    EnabledSet(MainControl::cmdExit, enabled);
}

void MainController::ExitFocus() {
    view_.FocusShow(MainControl::cmdExit);
}

void MainController::AllEnabled(bool enabled) {
    for (int i = 0; i < kMainControlCount; ++i) EnabledSet(static_cast<MainControl>(i), enabled);
}

void MainController::InfoLineSet(const std::string& text) {
    controls_.InfoLine = text;
    view_.InfoLineShow(text);
}

void MainController::InfoLineVisibleSet(bool visible) {
    controls_.InfoLineVisible = visible;
    view_.InfoLineVisibleShow(visible);
}

void MainController::InfoCaptionSet(const std::string& text) {
    controls_.InfoCaption = text;
    view_.InfoCaptionShow(text);
}

void MainController::ProgressVisibleSet(bool visible) {
    controls_.Progress.visible = visible;
    view_.ProgressVisibleShow(visible);
}

void MainController::BusyPointerSet(bool busy) {
    controls_.BusyPointer = busy;
    view_.BusyPointerShow(busy);
}

MsgAnswer MainController::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon) {
    return view_.MsgBox(text, buttons, icon);
}

void MainController::ProgressBarWidthSet(int width) {
    controls_.Progress.barWidth = width;
    view_.ProgressBarShow(width);
}

void MainController::ProgressTextSet(const std::string& text) {
    controls_.Progress.text = text;
    view_.ProgressTextShow(text);
}

void MainController::ProgressText2Set(const std::string& text) {
    controls_.Progress.text2 = text;
    view_.ProgressText2Show(text);
}

// --- The survey report --------------------------------------------------------

void MainController::InfoTextSet(const std::string& path) {
    InfoText.clear();
    if (path.empty()) return;
    MBInfo info;
    uint16_t flags = 0;
    const SurveyKind kind = FileTypeChk(*this, path, info, flags);
    const Utf8Facts* utf8 = SurveyUtf8Get(*this, path);
    InfoText = SurveyReportText(path, kind, flags, info, TargetList, FieldTextShown(path),
                                utf8 ? *utf8 : Utf8Facts{});
}

std::string MainController::InfoReportText() {
    InfoTextSet(LastInput);
    if (InfoText.empty()) InfoText = std::string("調査結果") + "はありません";
    return InfoText;
}

// --- Helpers -----------------------------------------------------------------

void MainController::EnabledSet(MainControl c, bool enabled) {
    controls_.enabled[static_cast<size_t>(c)] = enabled;
    view_.EnabledShow(c, enabled);
}

// The user's text: the field keeps it as shown; the program takes each path
// in its own form. Typing that ends where it began sets nothing up.
void MainController::FieldTyped(FieldId f, const std::string& shown, int caret) {
    FieldState& field = Field(f);
    const std::string text = FieldTextTaken(shown);
    const bool changed = text != field.text;
    field.shown = shown;
    field.chars = CharCount(shown);
    field.text = text;
    field.caret = std::clamp(caret, 0, field.chars);
    if (changed) FieldChanged(f);
}

// The change event of a field, whoever changed it.
void MainController::FieldChanged(FieldId f) {
    CaretScroll(f);
    if (f == FieldId::InFile) SetUp();
}

// Moves the caret to the start and the end of the text and back, so that
// the end of a long path is scrolled into view.
void MainController::CaretScroll(FieldId f) {
    const FieldState& field = Field(f);
    view_.FieldCaretShow(f, 0);
    view_.FieldCaretShow(f, field.chars);
    view_.FieldCaretShow(f, field.caret);
}

void MainController::SetUp() {
    AutoSetup(*this);
    if (SetupFollowUp) SetupFollowUp();
}

// One dropped file gives its path, several a quoted list; the caret goes to
// the end. A field that is disabled (during a run) takes no drop, whether
// the files land on it or on its label.
void MainController::FieldDrop(FieldId f, const std::vector<std::string>& files) {
    if (files.empty() || !FieldEnabled(f)) return;
    std::vector<std::string> paths;
    for (const std::string& file : files) paths.push_back(PathTaken(file));
    FieldTextSet(f, paths.size() == 1 ? paths.front() : EntryListJoin(paths));
    FieldCaretToEnd(f);
}

// Runs the open (input) or save (output) dialog for a field, starting from
// its first entry, and puts the choice into it.
void MainController::FieldChoose(FieldId f) {
    const bool input = f == FieldId::InFile;
    dialogs_.OwnerhWnd = WindowHandle();
    dialogs_.FileName = DialogNameGet(FieldText(f), !input);
    dialogs_.Action(input ? 1 : 2);
    const std::string chosen = dialogs_.FileName;
    if (chosen.empty()) return;
    FieldTextSet(f, chosen.find('\0') != std::string::npos ? NullToComma(chosen) : chosen);
    FieldCaretToEnd(f);
}

}  // namespace tavlo

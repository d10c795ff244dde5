#pragma once
// The main window fomMain without its widgets: the state of its controls and
// the window state the jobs share (MainWindowState, public: the jobs, the
// run, the set-up and the report read and write it), every event handler of
// the window, and the control-level calls the per-file job, the batch and
// the automatic set-up make. It shows everything through a MainView and is
// the engine's host (progress display, pending events, Running).
//
// A view forwards each user action to one handler here. Setting a field
// from here never comes back as a change event: the controller runs the
// automatic set-up itself, exactly once per change of the input field's
// text. Writing the text it already holds is no change, so the ticks the
// user set after the set-up reach the run.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/file/EngineHost.h"
#include "jobs/MainState.h"
#include "jobs/MainView.h"
#include "jobs/RunResult.h"
#include "platform/ComDlg.h"
#include "platform/MsgBox.h"

namespace tavlo {

class MainController : public EngineHost, public MainWindowState {
public:
    // `dialogs` is the program's one file-dialog object.
    MainController(MainView& view, clsComDlg& dialogs);

    // --- Event handlers -------------------------------------------------
    // Load: the file dialog's filter, the help file, the start-up routine;
    // `arguments` are the command line's, already split, in native form.
    void Form_Load(const std::vector<std::string>& arguments);
    // First activation after a start with arguments: fills the input field
    // and, with ExecAutoRun, converts at once (and closes with ExecAutoExit).
    void Form_Activate();
    // Closing by any means (a view's close event asks it and closes only on
    // true). True when the window may go: no run was in progress and the
    // shut-down routine has run. During a run it asks whether to stop; Yes
    // clears Running, and the run then closes the window through Close().
    bool Form_Unload();

    // The user changed a field's text; `shown` is what the field now shows
    // (paths as the user typed them), `caret` where its caret is.
    void txtInFile_Change(const std::string& shown, int caret);
    void txtOutFile_Change(const std::string& shown, int caret);
    // Files dropped on a field or its label (native paths; none: ignored).
    void txtInFile_OLEDragDrop(const std::vector<std::string>& files);
    void txtOutFile_OLEDragDrop(const std::vector<std::string>& files);
    void lblInFile_OLEDragDrop(const std::vector<std::string>& files);
    void lblOutFile_OLEDragDrop(const std::vector<std::string>& files);
    // The user ticked or cleared a check box.
    void chkTextCnv_Click(bool ticked);
    void chkMBCut_Click(bool ticked);

    void comInFile_Click();
    void comOutFile_Click();
    // The run button: returns the run result; beeps and focuses the exit
    // button on success, else focuses the control at fault.
    RunResult comTavlo_Click();
    void comVirsion_Click();
    void cmdInfo_Click();
    void lblInfo_DblClick();
    void lblInfolbl_DblClick();
    void cmdHelp_Click();
    void cmdExit_Click();

    // Closes the window as its close box does (Form_Unload decides).
    void CloseRequest();
    bool Closed() const { return closed_; }

    // --- The controls, as the jobs, the run and the set-up use them -------
    const MainControls& Controls() const { return controls_; }

    // Field texts are in the program's path form. Setting the input field
    // to another text runs its change handler: the automatic set-up.
    const std::string& FieldText(FieldId f) const { return Field(f).text; }
    void FieldTextSet(FieldId f, const std::string& text);
    int FieldCaret(FieldId f) const { return Field(f).caret; }
    void FieldCaretSet(FieldId f, int caret);
    void FieldCaretToEnd(FieldId f);
    bool FieldEnabled(FieldId f) const { return controls_.Enabled(ControlOf(f)); }
    void FieldFocus(FieldId f);

    bool CheckValue(CheckId c) const { return controls_.Check(c).ticked; }
    void CheckValueSet(CheckId c, bool ticked);
    bool CheckEnabled(CheckId c) const { return controls_.Enabled(ControlOf(c)); }
    void CheckEnabledSet(CheckId c, bool enabled);
    void CheckFocus(CheckId c);

    void ExitEnabledSet(bool enabled);
    void ExitFocus();
    // txtInFile, comInFile, chkTextCnv, chkMBCut, txtOutFile, comOutFile,
    // comVirsion, cmdHelp, cmdInfo, comTavlo, cmdExit, in this order.
    void AllEnabled(bool enabled);

    const std::string& InfoLine() const { return controls_.InfoLine; }
    void InfoLineSet(const std::string& text);
    void InfoLineVisibleSet(bool visible);
    const std::string& InfoCaption() const { return controls_.InfoCaption; }
    void InfoCaptionSet(const std::string& text);
    void ProgressVisibleSet(bool visible);
    void BusyPointerSet(bool busy);

    int64_t WindowHandle() const { return view_.WindowHandle(); }
    MsgAnswer MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon);
    void Beep() { view_.Beep(); }

    // EngineHost
    void DoEvents() override { view_.DoEvents(); }
    bool IsRunning() const override { return Running; }
    int ProgressFrameWidth() const override { return view_.ProgressFrameWidth(); }
    void ProgressBarWidthSet(int width) override;
    void ProgressTextSet(const std::string& text) override;
    void ProgressText2Set(const std::string& text) override;

    // --- The survey report -------------------------------------------------
    // Composes the report of `path` into InfoText.
    void InfoTextSet(const std::string& path);
    // The report of LastInput, "調査結果はありません" when there is none.
    std::string InfoReportText();

    // Runs after every automatic set-up (the tests count set-ups with it).
    std::function<void()> SetupFollowUp;

private:
    FieldState& Field(FieldId f) {
        return f == FieldId::InFile ? controls_.InFile : controls_.OutFile;
    }
    const FieldState& Field(FieldId f) const { return controls_.Field(f); }
    CheckState& Check(CheckId c) {
        return c == CheckId::TextCnv ? controls_.TextCnv : controls_.MBCut;
    }
    void EnabledSet(MainControl c, bool enabled);
    void FieldTyped(FieldId f, const std::string& shown, int caret);
    void FieldChanged(FieldId f);
    void CaretScroll(FieldId f);
    void SetUp();
    void FieldDrop(FieldId f, const std::vector<std::string>& files);
    void FieldChoose(FieldId f);

    MainView& view_;
    clsComDlg& dialogs_;
    MainControls controls_;
    std::vector<std::string> arguments_;
    bool closed_ = false;
};

// A command-line argument (native) in the program's form, spelled with its
// long names and stored letter case when a directory search finds it; ""
// when that spelling fails.
std::string CommandArgumentGet(const std::string& native);

}  // namespace tavlo

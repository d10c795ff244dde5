#pragma once
// The operation-settings window fomSetup without its widgets: one handler
// per control event, the controls as plain data. It edits the Setting
// record only when accepted ("戻る"), and in memory only; the store is
// written when the program ends. The windows it opens write the record
// themselves when they are accepted, so their changes outlast a later
// "キャンセル" here.
//
// A view calls Form_Load once before the window is first shown, then one
// handler per user action, each with the value the control now holds; the
// close box and Esc come as CloseRequest. Handlers after the window has
// closed do nothing.
#include <string>

#include "settings/SetupView.h"

namespace tavlo {

class SetupController {
public:
    explicit SetupController(SetupView& view) : view_(view) {}

    // Fills the controls from the record (ticked boxes enable what depends
    // on them, as their clicks do) and places the window beside its opener.
    void Form_Load();

    void chkAutoMode_Click(bool ticked);
    void chkBackupMode_Click(bool ticked);
    void optBackupMode_Click(int index);
    void chkMotoDelete_Click(bool ticked);
    void chkRsrcKeep_Click(bool ticked);
    void chkFileName_Click(bool ticked);
    void chkSjisConv_Click(bool ticked);
    void chkGaijiConv_Click(bool ticked);
    void txtLineSize_Change(const std::string& text);

    void cmdDSetup_Click();
    void cmdSuffix_Click();
    void cmdGaijiSetup_Click();
    void comVirsion_Click();

    // "戻る": writes the controls into the record and closes; a line width
    // that is not a whole number is refused with a message, and the window
    // stays open with nothing written. Returns whether it closed.
    bool cmdExit_Click();
    // "キャンセル", and the close box and Esc: closes; the record keeps what
    // it holds.
    void cmdCancel_Click();
    void CloseRequest();

    const SetupControls& Controls() const { return controls_; }
    bool Closed() const { return closed_; }

private:
    void Show() { view_.ControlsShow(controls_); }
    void Close(bool accepted);

    SetupView& view_;
    SetupControls controls_;
    bool closed_ = false;
};

// The message of "戻る" when the line width is not a whole number.
extern const char* const kLineSizeRefused;

}  // namespace tavlo

/*
 * Runs the operation-settings window: Form_Load turns the flag words and numbers of Setting into
 * plain control values, the click handlers keep those values and the enabled state of dependent
 * controls in step, and cmdExit_Click turns them back into flags. Other windows are opened through
 * the view, and only while this one is open. Setting stays untouched until the line width has
 * passed its check, so a refusal or a cancel leaves it as it was.
 */
#include "settings/SetupController.h"

#include <cstdint>

#include "settings/Setting.h"
#include "settings/SettingKeys.h"
#include "settings/WholeNumber.h"

namespace tavlo {

const char* const kLineSizeRefused =
    "1行の最大桁数が正しくありません。0 から 9999 までの数値を設定して下さい。";

void SetupController::Form_Load() {
    SetupControls& c = controls_;
    c.chkAutoMode = (Setting.ExecMode & ExecAutoRun) != 0;
    // With both backup bits set, ".bak" is the one in force; it is chosen.
    c.chkBackupMode = (Setting.FileMode & (FileBackupBak | FileBackupTrash)) != 0;
    // Without a backup bit the choice rests on 0, ready for when the box is ticked; only
    // FileBackupTrash standing alone gives 1.
    c.optBackupMode = (Setting.FileMode & FileBackupBak) || !c.chkBackupMode ? 0 : 1;
    c.chkMotoDelete = (Setting.FileMode & FileMotoDelete) != 0;
    // Any stored value other than 1 shows as unticked, and accepting then stores 0.
    c.chkRsrcKeep = Setting.RsrcKeep == 1;
    c.chkFileName = (Setting.FileMode & FileMacName) != 0;
    c.chkSjisConv = (Setting.ConvMode & ConvJisEuc) != 0;
    c.chkGaijiConv = (Setting.ConvMode & ConvGaijiChar) != 0;
    c.txtLineSize = std::to_string(Setting.LineSize);
    // What the boxes' clicks enable.
    c.optBackupModeEnabled = c.chkBackupMode;
    c.cmdSuffixEnabled = c.chkFileName;
    c.cmdGaijiSetupEnabled = c.chkGaijiConv;
    Show();
    SettingsWindowPlace(view_);
}

void SetupController::chkAutoMode_Click(bool ticked) {
    if (closed_) return;
    controls_.chkAutoMode = ticked;
    Show();
}

void SetupController::chkBackupMode_Click(bool ticked) {
    if (closed_) return;
    controls_.chkBackupMode = ticked;
    controls_.optBackupModeEnabled = ticked;  // the choice itself is kept
    Show();
}

void SetupController::optBackupMode_Click(int index) {
    // A choice made while the options are greyed is dropped, as is an index that has no option.
    if (closed_ || !controls_.optBackupModeEnabled || (index != 0 && index != 1)) return;
    controls_.optBackupMode = index;
    Show();
}

void SetupController::chkMotoDelete_Click(bool ticked) {
    if (closed_) return;
    controls_.chkMotoDelete = ticked;
    Show();
}

void SetupController::chkRsrcKeep_Click(bool ticked) {
    if (closed_) return;
    controls_.chkRsrcKeep = ticked;
    Show();
}

void SetupController::chkFileName_Click(bool ticked) {
    if (closed_) return;
    controls_.chkFileName = ticked;
    controls_.cmdSuffixEnabled = ticked;
    Show();
}

void SetupController::chkSjisConv_Click(bool ticked) {
    if (closed_) return;
    controls_.chkSjisConv = ticked;
    Show();
}

void SetupController::chkGaijiConv_Click(bool ticked) {
    if (closed_) return;
    controls_.chkGaijiConv = ticked;
    controls_.cmdGaijiSetupEnabled = ticked;
    Show();
}

void SetupController::txtLineSize_Change(const std::string& text) {
    if (closed_) return;
    controls_.txtLineSize = text;
}

void SetupController::cmdDSetup_Click() {
    if (!closed_) view_.Setup2WindowShow();
}

void SetupController::cmdSuffix_Click() {
    // The enabled state is checked here too, so the window opens only while chkFileName is ticked,
    // whatever the view sends.
    if (!closed_ && controls_.cmdSuffixEnabled) view_.SfxSetWindowShow();
}

void SetupController::cmdGaijiSetup_Click() {
    if (!closed_ && controls_.cmdGaijiSetupEnabled) view_.GaiSetWindowShow();
}

void SetupController::comVirsion_Click() {
    if (!closed_) view_.VersionWindowShow();
}

bool SetupController::cmdExit_Click() {
    if (closed_) return true;
    const SetupControls& c = controls_;
    // The width takes LineSize's one rule, as --set does: a negative one is 0.
    const auto typed = WholeNumberRead(c.txtLineSize, INT16_MIN, INT16_MAX);
    // Text that is no number and a number the key's range refuses both end as nullopt and share
    // one message. The key must stay in the table under this name, as the pointer is used without
    // a check.
    const auto lineSize = typed ? SettingKeyFind("LineSize")->Given(*typed) : std::nullopt;
    if (!lineSize) {
        view_.MsgBox(kLineSizeRefused, MsgButtons::Ok, MsgIcon::Exclamation);
        view_.LineSizeFocusShow();
        return false;
    }
    // Each bit alone: the detail, extension and gaiji windows own the others.
    FlagPut(Setting.ExecMode, ExecAutoRun | ExecAutoExit, c.chkAutoMode);
    // Both backup bits are cleared first, so at most one is set afterwards. Going from
    // FileBackupTrash to FileBackupBak would otherwise leave both set, and Form_Load would go on
    // showing option 0 even after a change back.
    FlagPut(Setting.FileMode, FileBackupBak | FileBackupTrash, false);
    if (c.chkBackupMode)
        FlagPut(Setting.FileMode, c.optBackupMode == 0 ? FileBackupBak : FileBackupTrash, true);
    FlagPut(Setting.FileMode, FileMotoDelete, c.chkMotoDelete);
    FlagPut(Setting.FileMode, FileMacName, c.chkFileName);
    FlagPut(Setting.ConvMode, ConvJisEuc, c.chkSjisConv);
    FlagPut(Setting.ConvMode, ConvGaijiChar, c.chkGaijiConv);
    Setting.LineSize = static_cast<int16_t>(*lineSize);
    Setting.RsrcKeep = c.chkRsrcKeep ? 1 : 0;
    Close(true);
    return true;
}

void SetupController::cmdCancel_Click() {
    if (!closed_) Close(false);
}

// Closing by the close box or Esc counts as cancelling, so the opener is told false.
void SetupController::CloseRequest() {
    cmdCancel_Click();
}

void SetupController::Close(bool accepted) {
    // Set first, so that handlers called during the view's closing return at once.
    closed_ = true;
    view_.Close(accepted);
}

}  // namespace tavlo

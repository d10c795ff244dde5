/*
 * Runs the detail-settings window on a copy of the settings. Form_Load fills controls_ from
 * Setting, each handler changes that copy and, apart from the text fields, hands the whole of it
 * back to the view, and cmdExit_Click is the one place that writes Setting. Cancelling therefore
 * has nothing to undo. Once closed_ is set, the event handlers do nothing more.
 */
#include "settings/Setup2Controller.h"

#include <cstdint>

#include "settings/Setting.h"
#include "settings/WholeNumber.h"

namespace tavlo {

const char* const kFNCCharRefused = "代用文字には \\ / : * ? \" < > は使用できません。";
const char* const kChkSizeTooSmall =
    "ﾌｧｲﾙの調査ｻｲｽﾞが少な過ぎます。100 Byte 以上に設定して下さい。";
const char* const kChkSizeRefused =
    "ﾌｧｲﾙの調査ｻｲｽﾞが正しくありません。0 (制限無し) か 100 Byte 以上の数値を設定して下さい。";
const char* const kBinRateRefused =
    "ﾊﾞｲﾅﾘ含有許可が正しくありません。0 から 100 までの数値を設定して下さい。";
// "|" is left to the file system, as it always was.
const char* const kFNCCharForbidden = "\\/:*?\"<>";

void Setup2Controller::Form_Load() {
    Setup2Controls& c = controls_;
    c.txtChkSize = std::to_string(Setting.ChkSize);
    c.txtBinRate = std::to_string(Setting.BinRate);
    c.chkConvMode = (Setting.ConvMode & ConvEof) != 0;
    // Without folders the sub-folder box stays unticked, whatever the record
    // says, so accepting clears FileSubDir.
    c.chkSelDir = (Setting.FileMode & FileSelDir) != 0;
    c.chkSubDirEnabled = c.chkSelDir;
    c.chkSubDir = c.chkSelDir && (Setting.FileMode & FileSubDir) != 0;
    c.optFNChg = (Setting.ConvMode & ConvFNChar) ? 1 : 0;
    c.txtFNCCharEnabled = c.optFNChg == 1;
    c.txtFNCCharBack = c.txtFNCCharEnabled ? FieldBack::Window : FieldBack::ButtonFace;
    c.txtFNCChar = Setting.FNCChar;
    // A stored code outside 0 to 3 has no option of its own, so 0 is chosen, and accepting the
    // window then stores that 0.
    c.optOutCode = Setting.OutCode >= 0 && Setting.OutCode <= 3 ? Setting.OutCode : 0;
    Show();
    // Comes after Show, because the field must hold its text before it can be scrolled.
    view_.FNCCharStartShow();
    SettingsWindowPlace(view_);
}

// The typed text is kept unchecked until cmdExit_Click. It must be kept, since the next Show sends
// every control to the view and would put an older text back.
void Setup2Controller::txtChkSize_Change(const std::string& text) {
    if (!closed_) controls_.txtChkSize = text;
}

void Setup2Controller::txtBinRate_Change(const std::string& text) {
    if (!closed_) controls_.txtBinRate = text;
}

void Setup2Controller::chkConvMode_Click(bool ticked) {
    if (closed_) return;
    controls_.chkConvMode = ticked;
    Show();
}

void Setup2Controller::chkSelDir_Click(bool ticked) {
    if (closed_) return;
    controls_.chkSelDir = ticked;
    controls_.chkSubDirEnabled = ticked;
    // Ticking chkSelDir again enables the box but does not bring its old tick back.
    if (!ticked) controls_.chkSubDir = false;
    Show();
}

void Setup2Controller::chkSubDir_Click(bool ticked) {
    if (closed_ || !controls_.chkSubDirEnabled) return;
    controls_.chkSubDir = ticked;
    Show();
}

void Setup2Controller::optFNChg_Click(int index) {
    if (closed_ || (index != 0 && index != 1)) return;
    controls_.optFNChg = index;
    controls_.txtFNCCharEnabled = index == 1;
    controls_.txtFNCCharBack = index == 1 ? FieldBack::Window : FieldBack::ButtonFace;
    Show();
}

void Setup2Controller::txtFNCChar_Change(const std::string& text) {
    if (closed_) return;
    controls_.txtFNCChar = text;
    view_.FNCCharStartShow();
}

void Setup2Controller::optOutCode_Click(int index) {
    if (closed_ || index < 0 || index > 3) return;
    controls_.optOutCode = index;
    Show();
}

void Setup2Controller::Refuse(const char* message, Setup2Field field) {
    view_.MsgBox(message, MsgButtons::Ok, MsgIcon::Exclamation);
    // A greyed field cannot take the focus; the message names it.
    if (field != Setup2Field::txtFNCChar || controls_.txtFNCCharEnabled)
        view_.FieldFocusShow(field);
}

bool Setup2Controller::cmdExit_Click() {
    // A second click after closing reports closed without writing the record again.
    if (closed_) return true;
    const Setup2Controls& c = controls_;
    // Every check comes before the first write, so a refusal changes nothing.
    if (c.txtFNCChar.find_first_of(kFNCCharForbidden) != std::string::npos) {
        Refuse(kFNCCharRefused, Setup2Field::txtFNCChar);
        return false;
    }
    // The whole 32-bit range is read here, so that a negative number reaches the clamp below
    // instead of being refused: -5 is stored as 0 (no limit), 50 is refused as too small and 100
    // is stored as it is.
    const auto chkSize = WholeNumberRead(c.txtChkSize, INT32_MIN, INT32_MAX);
    if (!chkSize) {
        Refuse(kChkSizeRefused, Setup2Field::txtChkSize);
        return false;
    }
    if (*chkSize >= 1 && *chkSize <= 99) {
        Refuse(kChkSizeTooSmall, Setup2Field::txtChkSize);
        return false;
    }
    // Numbers outside 0 to 100 are not refused but pulled to the nearer end below: 150 is stored
    // as 100 and -1 as 0.
    const auto binRate = WholeNumberRead(c.txtBinRate, INT16_MIN, INT16_MAX);
    if (!binRate) {
        Refuse(kBinRateRefused, Setup2Field::txtBinRate);
        return false;
    }
    Setting.ChkSize = static_cast<int32_t>(*chkSize < 0 ? 0 : *chkSize);
    Setting.BinRate = static_cast<int16_t>(*binRate < 0 ? 0 : *binRate > 100 ? 100 : *binRate);
    FlagPut(Setting.ConvMode, ConvEof, c.chkConvMode);
    FlagPut(Setting.FileMode, FileSelDir, c.chkSelDir);
    FlagPut(Setting.FileMode, FileSubDir, c.chkSubDir);
    FlagPut(Setting.ConvMode, ConvFNChar, c.optFNChg != 0);
    // Kept as typed, also while the full-width forms are chosen.
    Setting.FNCChar = c.txtFNCChar;
    Setting.OutCode = static_cast<int16_t>(c.optOutCode);
    Close(true);
    return true;
}

void Setup2Controller::cmdCancel_Click() {
    if (!closed_) Close(false);
}

void Setup2Controller::CloseRequest() {
    cmdCancel_Click();
}

void Setup2Controller::Close(bool accepted) {
    // Set before the view is told, so an event that arrives while the window closes finds the
    // controller already closed.
    closed_ = true;
    view_.Close(accepted);
}

}  // namespace tavlo

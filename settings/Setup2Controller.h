#pragma once
// The detail-settings window fomSetup2 without its widgets: one handler per
// control event, the controls as plain data. "戻る" checks the fields first
// (the replacement text, then the survey size, then the binary rate); the
// first that fails is told in a message and nothing is written. Otherwise
// it writes the record, in memory only, and closes.
//
// A view calls Form_Load once before the window is first shown, then one
// handler per user action with the value the control now holds; the close
// box and Esc come as CloseRequest.
#include <string>

#include "settings/Setup2View.h"

namespace tavlo {

class Setup2Controller {
public:
    explicit Setup2Controller(Setup2View& view) : view_(view) {}

    void Form_Load();

    void txtChkSize_Change(const std::string& text);
    void txtBinRate_Change(const std::string& text);
    void chkConvMode_Click(bool ticked);
    // Unticking it also unticks chkSubDir, which is usable only while
    // chkSelDir is ticked.
    void chkSelDir_Click(bool ticked);
    void chkSubDir_Click(bool ticked);
    // 1: the replacement text, whose field is then usable; 0: full-width
    // forms, the field greyed with its text kept.
    void optFNChg_Click(int index);
    void txtFNCChar_Change(const std::string& text);
    // 0 Shift-JIS, 1-3 the UTF-8 codes (Setting.OutCode).
    void optOutCode_Click(int index);

    // Returns whether it closed.
    bool cmdExit_Click();
    void cmdCancel_Click();
    void CloseRequest();

    const Setup2Controls& Controls() const { return controls_; }
    bool Closed() const { return closed_; }

private:
    void Show() { view_.ControlsShow(controls_); }
    void Refuse(const char* message, Setup2Field field);
    void Close(bool accepted);

    Setup2View& view_;
    Setup2Controls controls_;
    bool closed_ = false;
};

// The messages of "戻る".
extern const char* const kFNCCharRefused;
extern const char* const kChkSizeTooSmall;
extern const char* const kChkSizeRefused;
extern const char* const kBinRateRefused;

// The characters a replacement text may not hold.
extern const char* const kFNCCharForbidden;

}  // namespace tavlo

#pragma once
// The detail-settings window fomSetup2 ("Tavlo 詳細設定") as plain data, and
// what its controller asks of a view. The view shows Setup2Controls as they
// are, without raising events of its own; a field whose text changes this
// way puts its caret at the start, as the platform's fields do.
#include <string>

#include "settings/SettingsWindow.h"

namespace tavlo {

// What the fields take at most as the user types, in characters.
constexpr int kChkSizeMaxLength = 8;
constexpr int kBinRateMaxLength = 3;
constexpr int kFNCCharMaxLength = 255;

// The background of txtFNCChar: the platform's window colour while it can
// be edited, its button-face colour while it cannot.
enum class FieldBack { Window, ButtonFace };

enum class Setup2Field { txtChkSize, txtBinRate, txtFNCChar };

struct Setup2Controls {
    std::string txtChkSize;
    std::string txtBinRate;
    bool chkConvMode = false;
    bool chkSelDir = false;
    bool chkSubDir = false;
    bool chkSubDirEnabled = true;
    int optFNChg = 1;  // the chosen option: 1 a replacement text, 0 full-width forms
    std::string txtFNCChar;
    bool txtFNCCharEnabled = true;
    FieldBack txtFNCCharBack = FieldBack::Window;
    int optOutCode = 0;  // the chosen output code, as Setting.OutCode
    bool operator==(const Setup2Controls&) const = default;
};

class Setup2View : public SettingsWindowView {
public:
    virtual void ControlsShow(const Setup2Controls& controls) = 0;
    // Moves the focus to the field with its text selected.
    virtual void FieldFocusShow(Setup2Field field) = 0;
    // Scrolls txtFNCChar so that the start of its text is in view as far as
    // the caret, which stays where it is, allows.
    virtual void FNCCharStartShow() = 0;
};

}  // namespace tavlo

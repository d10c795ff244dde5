#pragma once
// The operation-settings window fomSetup ("Tavlo 動作設定") as plain data, and
// what its controller asks of a view. The view shows SetupControls as they
// are (without raising events of its own) and opens the four windows that
// the window's buttons lead to, each modally, returning when it closes.
#include <string>

#include "settings/SettingsWindow.h"

namespace tavlo {

// txtLineSize takes at most this many characters as the user types.
constexpr int kLineSizeMaxLength = 4;

struct SetupControls {
    bool chkAutoMode = false;
    bool chkBackupMode = false;
    int optBackupMode = 0;              // the chosen option of the pair: 0 ".bak", 1 the trash
    bool optBackupModeEnabled = false;  // both options together
    bool chkMotoDelete = false;
    bool chkFileName = false;
    bool cmdSuffixEnabled = false;
    bool chkSjisConv = false;
    bool chkGaijiConv = false;
    bool cmdGaijiSetupEnabled = false;
    std::string txtLineSize;
    bool chkRsrcKeep = false;  // RsrcKeep
    bool operator==(const SetupControls&) const = default;
};

class SetupView : public SettingsWindowView {
public:
    virtual void ControlsShow(const SetupControls& controls) = 0;
    // Moves the focus to txtLineSize with its text selected.
    virtual void LineSizeFocusShow() = 0;

    virtual void Setup2WindowShow() = 0;   // fomSetup2, the detail settings
    virtual void VersionWindowShow() = 0;  // fomVersion
    virtual void SfxSetWindowShow() = 0;   // fomSfxSet, the extension list
    virtual void GaiSetWindowShow() = 0;   // fomGaiSet, the gaiji settings
};

}  // namespace tavlo

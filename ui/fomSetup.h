#pragma once
// The operation-settings window "Tavlo 動作設定", bound to its controller
// (settings/SetupController.h). The main window's settings button opens it:
//
//     tavlo::fomSetupShow(mainWindow, dialogs);   // returns when it closes
//
// Its buttons open the detail-settings and version windows, and through
// the two hooks below the extension list and gaiji windows, each modally
// over this one. The controls are public, named (and with the objectName)
// of their controls; the option pair optBackupMode(0)/(1) has the object
// names "optBackupMode_0" and "optBackupMode_1".
#include <functional>

#include "settings/SetupController.h"
#include "ui/SettingsDialog.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tavlo {

class clsComDlg;
class LimitedLineEdit;

// What "拡張子" and "変換" open, modally over `owner`, returning when the
// window closes. The program sets them; while one is empty its button opens
// nothing.
using SetupSubWindowShow = std::function<void(QWidget* owner, clsComDlg& dialogs)>;
extern SetupSubWindowShow SfxSetWindowOpen;  // fomSfxSet, the extension list
extern SetupSubWindowShow GaiSetWindowOpen;  // fomGaiSet, the gaiji settings

class fomSetup : public SettingsDialog, private SettingsDialogView<SetupView> {
    Q_OBJECT
public:
    // `dialogs` is the program's one file-dialog object, for the windows
    // opened from here.
    fomSetup(QWidget* owner, clsComDlg& dialogs);

    QCheckBox* chkAutoMode;
    QCheckBox* chkBackupMode;
    QRadioButton* optBackupMode[2];
    QCheckBox* chkMotoDelete;
    QCheckBox* chkRsrcKeep;
    QCheckBox* chkFileName;
    QPushButton* cmdSuffix;
    QCheckBox* chkSjisConv;
    QCheckBox* chkGaijiConv;
    QPushButton* cmdGaijiSetup;
    QLabel* Label2;
    LimitedLineEdit* txtLineSize;
    QLabel* Label1;
    QPushButton* cmdDSetup;
    QPushButton* comVirsion;
    QPushButton* cmdExit;
    QPushButton* cmdCancel;

private:
    void Load() override { controller_.Form_Load(); }
    void CloseRequested() override { controller_.CloseRequest(); }
    void Build();
    void Wire();

    // SetupView
    void ControlsShow(const SetupControls& controls) override;
    void LineSizeFocusShow() override;
    void Setup2WindowShow() override;
    void VersionWindowShow() override;
    void SfxSetWindowShow() override;
    void GaiSetWindowShow() override;

    clsComDlg& dialogs_;
    SetupController controller_;
};

// Shows the window modally over `owner` and returns when it has closed.
void fomSetupShow(QWidget* owner, clsComDlg& dialogs);

}  // namespace tavlo

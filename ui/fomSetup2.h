#pragma once
// The detail-settings window "Tavlo 詳細設定", bound to its controller
// (settings/Setup2Controller.h); the operation-settings window opens it with
// fomSetup2Show. The controls are public, named (and with the objectName) of
// their controls; the option pair optFNChg(1)/(0) has the object names
// "optFNChg_1" and "optFNChg_0", and txtFNCChar stands in the blanks of
// optFNChg(1)'s caption.

#include "settings/Setup2Controller.h"
#include "ui/SettingsDialog.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace tavlo {

class GapRadioButton;
class LimitedLineEdit;

class fomSetup2 : public SettingsDialog, private SettingsDialogView<Setup2View> {
    Q_OBJECT
public:
    explicit fomSetup2(QWidget* owner);

    QLabel* Label3;
    LimitedLineEdit* txtChkSize;
    QLabel* Label4;
    QLabel* Label1;
    LimitedLineEdit* txtBinRate;
    QLabel* Label2;
    QCheckBox* chkConvMode;
    QCheckBox* chkSelDir;
    QCheckBox* chkSubDir;
    QGroupBox* Frame1;
    GapRadioButton* optFNChg_1;
    LimitedLineEdit* txtFNCChar;
    QRadioButton* optFNChg_0;
    QGroupBox* fraOutCode;
    QRadioButton* optOutCode[4];  // as Setting.OutCode
    QPushButton* cmdExit;
    QPushButton* cmdCancel;

private:
    void Load() override { controller_.Form_Load(); }
    void CloseRequested() override { controller_.CloseRequest(); }
    void Build();
    void Wire();

    // Setup2View
    void ControlsShow(const Setup2Controls& controls) override;
    void FieldFocusShow(Setup2Field field) override;
    void FNCCharStartShow() override;

    Setup2Controller controller_;
};

// Shows the window modally over `owner` and returns when it has closed.
void fomSetup2Show(QWidget* owner);

}  // namespace tavlo

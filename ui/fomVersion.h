#pragma once
// The version window "Tavlo バージョン情報", bound to its controller
// (settings/VersionController.h); the operation-settings window opens it
// with fomVersionShow. "戻る" is its default and its cancel button: Enter
// and Esc close it, as does the close box.

#include "settings/VersionController.h"
#include "ui/SettingsDialog.h"

class QLabel;
class QPushButton;

namespace tavlo {

class fomVersion : public SettingsDialog, private SettingsDialogView<VersionView> {
    Q_OBJECT
public:
    explicit fomVersion(QWidget* owner);

    QLabel* Image1;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* cmdExit;

private:
    void Load() override { controller_.Form_Load(); }
    void CloseRequested() override { controller_.CloseRequest(); }
    void ControlsShow(const VersionControls& controls) override;

    VersionController controller_;
};

// Shows the window modally over `owner` and returns when it has closed.
void fomVersionShow(QWidget* owner);

}  // namespace tavlo

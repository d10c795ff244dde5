/*
 * Fills the two labels before placing the version window, and closes it at most once, since later
 * exit requests return early.
 */
#include "settings/VersionController.h"

#include "settings/Setting.h"

namespace tavlo {

void VersionController::Form_Load() {
    controls_.Label1 = "Tavlo for 32bit-Windows";
    controls_.Label2 = std::string("Version ") + ProgramVersion;
    view_.ControlsShow(controls_);
    SettingsWindowPlace(view_);
}

void VersionController::cmdExit_Click() {
    if (closed_) return;
    closed_ = true;
    view_.Close(true);
}

}  // namespace tavlo

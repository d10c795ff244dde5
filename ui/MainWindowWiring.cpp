#include "ui/MainWindowWiring.h"

#include "ui/QtMainView.h"

namespace tavlo {

// One line a window; a hook left unset keeps the view's stand-in.
void MainWindowWire(QtMainView& view, clsComDlg& dialogs) {
    // The operation-settings window (fomSetup); unset: 設定 opens nothing.
    view.SettingsWindowHook = nullptr;
    // The report window (fomReport's View); unset: the report in a plain
    // read-only dialog.
    view.ReportWindowHook = nullptr;
    // The help viewer; unset: help says it cannot be shown.
    view.HelpViewerHook = nullptr;
    // The windows that choose files take the program's one dialog object.
    (void)dialogs;
}

}  // namespace tavlo

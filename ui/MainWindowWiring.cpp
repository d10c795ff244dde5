#include "ui/MainWindowWiring.h"

#include "ui/QtMainView.h"

namespace tavlo {

// One line a window. Not plugged in yet, so the view's own stand-ins serve:
//   view.SettingsWindowHook   unset: the settings button opens nothing;
//   view.ReportWindowHook     unset: the report in a plain read-only dialog;
//   view.HelpViewerHook       unset: help says there is no viewer.
void MainWindowWire(QtMainView& view, clsComDlg& dialogs) {
    (void)view;
    (void)dialogs;
}

}  // namespace tavlo

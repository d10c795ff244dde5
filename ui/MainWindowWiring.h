#pragma once
// Where the main window meets the windows built beside it: the program calls
// this once, after making the main window and before starting it.
#include "platform/ComDlg.h"

namespace tavlo {

class QtMainView;

// Sets the main window's hooks: QtMainView::SettingsWindowHook (the
// operation-settings window), ReportWindowHook (the report window's View) and
// HelpViewerHook (the help viewer). `dialogs` is the program's one
// file-dialog object, for the windows that choose files.
void MainWindowWire(QtMainView& view, clsComDlg& dialogs);

}  // namespace tavlo

#include "ui/MainWindowWiring.h"

#include "ui/HelpWindow.h"
#include "ui/QtMainView.h"
#include "ui/WindowHandle.h"
#include "ui/fomGaiSet.h"
#include "ui/fomReport.h"
#include "ui/fomSetup.h"
#include "ui/fomSfxSet.h"

namespace tavlo {

// One line a window; a hook left unset keeps the view's stand-in.
void MainWindowWire(QtMainView& view, clsComDlg& dialogs) {
    // The operation-settings window (fomSetup), and the extension list and
    // gaiji windows its 拡張子 and 変換 buttons open.
    view.SettingsWindowHook = [&dialogs](QWidget* owner) { fomSetupShow(owner, dialogs); };
    SfxSetWindowOpen = [](QWidget* owner, clsComDlg&) { fomSfxSetShow(owner); };
    GaiSetWindowOpen = [](QWidget* owner, clsComDlg& shared) { fomGaiSetShow(owner, shared); };
    // The report window (fomReport's View).
    view.ReportWindowHook = [&dialogs](QWidget* owner, const std::string& text,
                                       const std::string& fileName, const std::string& caption) {
        fomReportView(owner, dialogs, text, fileName, caption);
    };
    // Our help viewer, one for the program, owned by the window that asks.
    static HelpWindowViewer help(WindowFromHandle);
    view.HelpViewerHook = &help;
}

}  // namespace tavlo

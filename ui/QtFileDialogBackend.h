#pragma once
// The file dialogs of clsComDlg on Qt's own dialog (QtFileDialogRun): the
// program makes one backend and one clsComDlg, and hands the dialog object to
// every window's logic:
//
//     tavlo::QtFileDialogBackend backend;
//     tavlo::clsComDlg dialogs(&backend);
//
// The request's owner handle is mapped back to its window (WindowHandle.h);
// an owner that is not open gives the active window as the owner.
#include "platform/ComDlg.h"

namespace tavlo {

class QtFileDialogBackend : public FileDialogBackend {
public:
    FileDialogResult FileDialogRun(const FileDialogRequest& request) override;
};

}  // namespace tavlo

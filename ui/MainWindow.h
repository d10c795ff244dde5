#pragma once
// The main window as the program runs it: fomMain, its Qt view and its
// controller, bound together. The program, the window tests and the
// screenshots make it the same way:
//
//     tavlo::QtFileDialogBackend backend;
//     tavlo::clsComDlg dialogs(&backend);      // one per program
//     tavlo::MainWindow window(dialogs);
//     tavlo::MainWindowWire(window.view, dialogs);
//     window.Start(arguments);                 // native paths
#include <string>
#include <vector>

#include "jobs/MainController.h"
#include "platform/ComDlg.h"
#include "ui/QtMainView.h"
#include "ui/fomMain.h"

namespace tavlo {

class MainWindow {
public:
    explicit MainWindow(clsComDlg& dialogs);
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Form_Load with the command line's arguments, then Show().
    void Start(const std::vector<std::string>& arguments);
    // Shows the window. Its first activation runs Form_Activate; a desktop
    // that never activates it gets the same a moment after it is shown, so
    // an automatic run from the command line always starts.
    void Show();

    fomMain form;
    QtMainView view{form};
    MainController controller;

private:
    void OnScreenSettle();
    bool settled_ = false;
};

}  // namespace tavlo

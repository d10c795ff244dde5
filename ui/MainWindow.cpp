#include "ui/MainWindow.h"

#include <QTimer>

namespace tavlo {

namespace {

// Long enough for any desktop to activate a window it has just shown.
constexpr int kActivationWaitMs = 500;

}  // namespace

MainWindow::MainWindow(clsComDlg& dialogs) : controller(view, dialogs) {
    view.Bind(controller);
    // The size is known before the window is shown, so the start-up routine
    // can centre it on a first start.
    form.adjustSize();
}

void MainWindow::Start(const std::vector<std::string>& arguments) {
    controller.Form_Load(arguments);
    Show();
}

void MainWindow::Show() {
    form.show();
    QTimer::singleShot(kActivationWaitMs, &view, [this] { view.ActivateOnce(); });
}

}  // namespace tavlo

#include "ui/MainWindow.h"

#include <QTimer>

#include "ui/WidgetPlacement.h"

namespace tavlo {

namespace {

// Long enough for any desktop to activate a window it has just shown.
constexpr int kActivationWaitMs = 500;

}  // namespace

MainWindow::MainWindow(clsComDlg& dialogs) : controller(view, dialogs) {
    // Once framed, the window's frame is known: at its first activation, and
    // before anything that activation starts, it is kept on the screen again
    // with it, once, so that a window the user moves is left alone.
    QObject::connect(&form, &fomMain::Form_Activate, &view, [this] { OnScreenSettle(); });
    view.Bind(controller);
    // The size is known before the window is shown, so the start-up routine
    // can centre it on a first start.
    form.adjustSize();
}

void MainWindow::Start(const std::vector<std::string>& arguments) {
    controller.Form_Load(arguments);
    // A position stored on another screen, or on a larger one, would leave
    // the window out of reach.
    WindowOnScreenKeep(form);
    WindowFrameKeep(form);
    Show();
}

void MainWindow::Show() {
    form.show();
    QTimer::singleShot(kActivationWaitMs, &view, [this] {
        OnScreenSettle();
        view.ActivateOnce();
    });
}

void MainWindow::OnScreenSettle() {
    if (settled_) return;
    settled_ = true;
    WindowOnScreenKeep(form);
}

}  // namespace tavlo

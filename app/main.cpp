// tavlo: the main window. Without a display it says so in one line and
// points to the command-line converter, instead of failing inside Qt.
#include <QApplication>
#include <cstdlib>

#include "cli/Console.h"
#include "ui/UiApp.h"
#include "ui/fomMain.h"

namespace {

bool DisplayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (!DisplayNamed()) {
        tavlo::cli::ConsoleInit();
        tavlo::cli::ConsoleWrite(stderr,
                                 "tavlo: 画面がありません（DISPLAY も WAYLAND_DISPLAY も未設定）。"
                                 "画面なしで変換するには ./tavlo-cli を使ってください。\n");
        return 1;
    }
    QApplication app(argc, argv);
    tavlo::UiAppSetUp(app);
    tavlo::fomMain window;
    // Until the window logic is bound, the exit button at least closes.
    QObject::connect(&window, &tavlo::fomMain::cmdExit_Click, &window, &QWidget::close);
    window.show();
    return app.exec();
}

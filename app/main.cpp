// tavlo: the main window. Its arguments (files, folders, patterns, as a file
// manager or a shell gives them) are the command line of the first
// activation. Without a display it says so in one line and points to the
// command-line converter, instead of failing inside Qt.
#include <QApplication>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/Console.h"
#include "platform/ComDlg.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowWiring.h"
#include "ui/QtFileDialogBackend.h"
#include "ui/UiApp.h"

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

    // One file-dialog object for every window of the program.
    tavlo::QtFileDialogBackend backend;
    tavlo::clsComDlg dialogs(&backend);
    tavlo::MainWindow window(dialogs);
    tavlo::MainWindowWire(window.view, dialogs);

    // Qt has taken its own options out; the rest are paths as typed.
    std::vector<std::string> arguments;
    const QStringList args = QApplication::arguments();
    for (qsizetype i = 1; i < args.size(); ++i) arguments.push_back(args[i].toStdString());
    window.Start(arguments);
    return app.exec();
}

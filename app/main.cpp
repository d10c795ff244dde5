// tavlo: the main window. Its arguments (files, folders, patterns, as a file
// manager or a shell gives them) are the command line of the first
// activation. Without a display, or with one that cannot be opened, it says
// so in one line and points to the command-line converter, instead of
// failing inside Qt.
#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/Console.h"
#include "platform/ComDlg.h"
#include "ui/CloseSignals.h"
#include "ui/MainWindow.h"
#include "ui/MainWindowWiring.h"
#include "ui/QtFileDialogBackend.h"
#include "ui/UiApp.h"

namespace {

constexpr const char* kDisplayNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
constexpr const char* kUseCli = "画面なしで変換するには ./tavlo-cli を使ってください。\n";

bool DisplayNamed() {
    for (const char* name : kDisplayNames) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

void Say(const std::string& line) {
    tavlo::cli::ConsoleInit();
    tavlo::cli::ConsoleWrite(stderr, "tavlo: " + line + kUseCli);
}

// While Qt opens the display, its messages are held back: when it cannot
// (a DISPLAY whose server is gone, a desktop Qt has no plugin for), it ends
// with a fatal message after a few lines of its own, and the program says so
// in one line instead; otherwise the held messages are passed on.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage>& Held() {
    static std::vector<HeldMessage> held;
    return held;
}

void DisplayOpenMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::string named;
        for (const char* name : kDisplayNames) {
            const char* value = std::getenv(name);
            if (!value || !*value) continue;
            named += (named.empty() ? "" : " ") + std::string(name) + "=" + value;
        }
        Say("画面を開けません（" + named + "）。");
        // Nothing of the program runs yet; Qt would abort here.
        std::_Exit(1);
    }
    Held().push_back({type, QByteArray(context.category ? context.category : ""), text});
}

}  // namespace

int main(int argc, char** argv) {
    if (!DisplayNamed()) {
        Say("画面がありません（DISPLAY も WAYLAND_DISPLAY も未設定）。");
        return 1;
    }
    const QtMessageHandler previous = qInstallMessageHandler(DisplayOpenMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(previous);
    for (const HeldMessage& m : Held()) {
        if (tavlo::UiMessageIsNoise(m.text)) continue;
        const QMessageLogContext context(nullptr, 0, nullptr, m.category.constData());
        qt_message_output(m.type, context, m.text);
    }
    Held().clear();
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
    // A logout or shutdown closes the window as 終了 does.
    tavlo::CloseOnSignals closer([&window] { window.controller.CloseRequest(); });
    return app.exec();
}

// tavlo-cli: the main window's work without a window, for scripts. It starts
// up as the program does, fills the input field from the arguments, lets the
// automatic set-up choose outputs and conversions, and runs the batch.
#include <unistd.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "cli/CliView.h"
#include "cli/Console.h"
#include "cli/HelpText.h"
#include "cli/Interrupt.h"
#include "cli/SettingOverride.h"
#include "engine/file/EngineHost.h"
#include "gaiji/GaijiLoad.h"
#include "jobs/MainController.h"
#include "jobs/StartUp.h"
#include "platform/ComDlg.h"
#include "settings/Setting.h"
#include "settings/SettingStore.h"

using namespace tavlo;
using namespace tavlo::cli;

namespace {

int Usage(const std::string& message) {
    ConsoleWrite(stderr, "tavlo-cli: " + message + "\n");
    return kExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    ConsoleInit();
    InterruptInstall();
    const std::vector<std::string> args(argv + 1, argv + argc);
    CliOptions options;
    if (const std::string error = CliOptionsParse(args, options); !error.empty())
        return Usage(error);
    if (options.action == Action::Help) {
        ConsoleWrite(stdout, HelpText());
        return kExitOk;
    }
    if (options.action == Action::Version) {
        ConsoleWrite(stdout, VersionText());
        return kExitOk;
    }

    QCoreApplication app(argc, argv);
    CliView view(isatty(STDERR_FILENO) == 1);
    clsComDlg dialogs;  // no dialog backend: nothing here opens one
    MainController window(view, dialogs);
    view.Attach(&window);
    EngineHostSet(&window);

    // As the main window loads (the store is read as the program reads it,
    // but written only when asked, not even on a first start). The window
    // sees no command line: the arguments are tavlo-cli's own.
    SettingStoreWritableSet(false);
    window.Form_Load({});
    if (Interrupted()) return kInterruptExit;

    const std::string gaijiBefore = Setting.GaijiTable;
    for (const auto& [key, value] : options.settings) {
        if (const std::string error = SettingOverride(key, value); !error.empty())
            return Usage(error);
    }
    if (Setting.GaijiTable != gaijiBefore) GaijiTableLoad();

    int status = kExitOk;
    if (options.action == Action::Report) {
        status = CliReport(window, options);
    } else if (options.action == Action::List) {
        status = CliList(window, options);
    } else if (!options.inputs.empty()) {
        status = CliConvert(window, options);
    }
    // A run stopped by Ctrl-C still ends as the window does when closed
    // during a run: the settings are saved.
    if (options.saveSettings) {
        InterruptDefer(true);
        SettingStoreWritableSet(true);
        const std::string unsaved = ExitSave(view, view);
        if (!unsaved.empty()) {
            view.MsgBox(unsaved, MsgButtons::Ok, MsgIcon::Exclamation);
            if (status == kExitOk) status = kExitSettingsUnsaved;
        }
    }
    EngineHostSet(nullptr);
    // A Ctrl-C that stopped the run has set the status already; one that
    // came when nothing was left to stop changes nothing.
    return status;
}

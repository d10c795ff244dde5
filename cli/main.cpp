// tavlo-cli: the main window's work without a window, for scripts. It starts
// up as the program does, fills the input field from the arguments, lets the
// automatic set-up choose outputs and conversions, and runs the batch.
#include <unistd.h>

#include <QCoreApplication>
#include <string>
#include <vector>

#include "cli/CliForm.h"
#include "cli/CliOptions.h"
#include "cli/CliRun.h"
#include "cli/Console.h"
#include "cli/HelpText.h"
#include "cli/Interrupt.h"
#include "cli/SettingOverride.h"
#include "engine/file/EngineHost.h"
#include "gaiji/GaijiLoad.h"
#include "jobs/AutoSetup.h"
#include "jobs/StartUp.h"
#include "platform/Help.h"
#include "settings/Setting.h"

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
    CliForm form(isatty(STDERR_FILENO) == 1);
    EngineHostSet(&form);
    form.OnInputChange = [&form] { AutoSetup(form); };

    // As the main window loads: the help file, then the start-up routine.
    form.RunKind = 0;
    HelpFileInit();
    // The store is read as the program reads it, but written only when asked
    // (not even on a first start).
    SettingStoreWritableSet(false);
    StartUp(form);
    if (Interrupted()) return kInterruptExit;

    const std::string gaijiBefore = Setting.GaijiTable;
    for (const auto& [key, value] : options.settings) {
        if (const std::string error = SettingOverride(key, value); !error.empty())
            return Usage(error);
    }
    if (Setting.GaijiTable != gaijiBefore) GaijiTableLoad();

    int status = kExitOk;
    if (options.action == Action::Report) {
        status = CliReport(form, options);
    } else if (options.action == Action::List) {
        status = CliList(form, options);
    } else if (!options.inputs.empty()) {
        status = CliConvert(form, options);
    }
    // A run stopped by Ctrl-C still ends as the window does when closed
    // during a run: the settings are saved.
    if (options.saveSettings) {
        InterruptDefer(true);
        SettingStoreWritableSet(true);
        const std::string unsaved = ExitSave(form, form);
        InterruptDefer(false);
        if (!unsaved.empty()) {
            form.MsgBox(unsaved, MsgButtons::Ok, MsgIcon::Exclamation);
            if (status == kExitOk) status = kExitSettingsUnsaved;
        }
    }
    EngineHostSet(nullptr);
    // A Ctrl-C that stopped the run has set the status already; one that
    // came when nothing was left to stop changes nothing.
    return status;
}

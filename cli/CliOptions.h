#pragma once
// The command line of tavlo-cli, taken apart.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavlo::cli {

enum class Action { Run, Report, List, Help, Version };

struct CliOptions {
    Action action = Action::Run;
    std::vector<std::string> inputs;                            // native paths, as given
    std::vector<std::string> outputs;                           // -o, in order
    std::optional<bool> textCnv;                                // --text / --no-text
    std::optional<bool> mbCut;                                  // --strip / --keep-header
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE, in order
    bool saveSettings = false;
};

// Parses argv[1...]. Returns "" or the message that explains what is wrong.
std::string CliOptionsParse(const std::vector<std::string>& args, CliOptions& options);

}  // namespace tavlo::cli

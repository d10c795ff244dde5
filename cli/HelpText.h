#pragma once
#include <string>

namespace tavlo::cli {

// The text of --help (Japanese).
std::string HelpText();
// The text of --version.
std::string VersionText();

// Exit statuses.
constexpr int kExitOk = 0;
constexpr int kExitUsage = 64;            // a bad option, key or value
constexpr int kExitSettingsUnsaved = 74;  // --save-settings could not store them

}  // namespace tavlo::cli

#pragma once
// Runs the built tavlo-cli in a folder of its own: its own settings store,
// temporary folder and program folder, so every run starts from a known state.
#include <string>
#include <utility>
#include <vector>

namespace tavlo::test {

struct CliResult {
    int status = -1;  // exit status, -1 when the program did not exit normally
    std::string out;  // standard output
    std::string err;  // standard error
};

class CliRunner {
public:
    // A fresh home below the test root: work/ (the current folder of every
    // run), config/, tmp/ and program/.
    explicit CliRunner(const std::string& name);

    CliResult Run(const std::vector<std::string>& args) const;
    // Starts the program and, once `until` returns true (polled), sends it
    // SIGINT; then waits for it.
    CliResult RunInterrupted(const std::vector<std::string>& args,
                             bool (*until)(const std::string& work)) const;

    std::string work;     // native path of the current folder
    std::string config;   // XDG_CONFIG_HOME
    std::string tmp;      // TMP and TMPDIR
    std::string program;  // TAVLO_PROGRAM_DIR
    // Set last, over the defaults above (LC_ALL is C.UTF-8 unless given here).
    std::vector<std::pair<std::string, std::string>> env;
};

// Native folder contents below `folder`: relative path -> bytes, files only.
std::vector<std::pair<std::string, std::string>> FolderFiles(const std::string& folder);

}  // namespace tavlo::test

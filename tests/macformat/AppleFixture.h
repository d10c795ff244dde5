#pragma once
// AppleSingle and AppleDouble files put together entry by entry, for the
// reader's tests and the peers', and the shell the peer tests run hfsutils
// and unar through.
#include <cstdint>
#include <string>
#include <vector>

namespace tavlo::test {

struct FixtureEntry {
    uint32_t id;
    std::string bytes;
};

// Magic, version and filler as given, then the table and the entries'
// bytes in the order given, each right after the one before.
std::string AppleFile(uint32_t magic, uint32_t version, const std::string& filler,
                      const std::vector<FixtureEntry>& entries);

// A big-endian 32-bit field.
std::string Be32Bytes(uint32_t v);

struct ShellRun {
    int status = -1;
    std::string out;
};

// Runs a shell script and collects its standard output.
ShellRun Shell(const std::string& script);
// True when the tool is on the PATH.
bool Have(const char* tool);
// The text as one shell word.
std::string Quoted(const std::string& s);
// An empty HFS volume "img" in dir, mounted for hfsutils (its state in
// dir/.hcwd); the script to run with it comes after.
std::string HfsScript(const std::string& dir, const std::string& then);

}  // namespace tavlo::test

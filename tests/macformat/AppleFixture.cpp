/*
 * Builds AppleSingle and AppleDouble byte strings from a list of entries, and runs shell scripts
 * for tests that need outside programs. AppleFile writes the header and table through Be32Bytes
 * while it gathers the bodies, so the size of the bodies so far gives the next offset. Shell is
 * the one way out to other programs: Have asks it for a tool, while Quoted and HfsScript only make
 * text for it to run.
 */
#include "tests/macformat/AppleFixture.h"

#include <sys/wait.h>

#include <cstdio>

namespace tavlo::test {

std::string Be32Bytes(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
            static_cast<char>(v)};
}

std::string AppleFile(uint32_t magic, uint32_t version, const std::string& filler,
                      const std::vector<FixtureEntry>& entries) {
    std::string head = Be32Bytes(magic) + Be32Bytes(version) + filler;
    // Magic and version take 8 bytes, so the filler is cut or padded with zeros to 16 and the
    // entry count always sits at byte 24.
    head.resize(24, '\0');
    head += static_cast<char>(entries.size() >> 8);
    head += static_cast<char>(entries.size());
    std::string body;
    // Header of 26 bytes, then 12 for each entry: with two entries the first body starts at 50.
    const uint32_t start = static_cast<uint32_t>(26 + 12 * entries.size());
    for (const FixtureEntry& e : entries) {
        head += Be32Bytes(e.id) + Be32Bytes(start + static_cast<uint32_t>(body.size())) +
                Be32Bytes(static_cast<uint32_t>(e.bytes.size()));
        body += e.bytes;
    }
    return head + body;
}

ShellRun Shell(const std::string& script) {
    ShellRun run;
    FILE* pipe = popen(script.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = pclose(pipe);
    // A shell ended by a signal has no exit code and reads as -1, the same as a pipe that never
    // opened.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

bool Have(const char* tool) {
    return Shell(std::string("command -v ") + tool + " >/dev/null 2>&1").status == 0;
}

std::string Quoted(const std::string& s) {
    std::string q = "'";
    // No quote can stand inside single quotes, so the word is closed, an escaped quote added and
    // the word opened again: a'b becomes 'a'\''b'.
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

std::string HfsScript(const std::string& dir, const std::string& then) {
    // With set -e the first command that fails ends the script, so the status Shell returns speaks
    // for the steps before and after the caller's part too.
    return "set -e; export HOME=" + Quoted(dir) + "; cd " + Quoted(dir) +
           "; dd if=/dev/zero of=img bs=1024 count=1600 2>/dev/null; hformat -l Test img "
           ">/dev/null; hmount img >/dev/null; " +
           then + "; humount >/dev/null";
}

}  // namespace tavlo::test

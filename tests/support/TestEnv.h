#pragma once
// Hermetic test environment: every test program gets a fresh temporary root
// and points XDG_CONFIG_HOME, XDG_DATA_HOME, TMP, TMPDIR,
// XDG_RUNTIME_DIR and TAVLO_PROGRAM_DIR into it before main() runs, so no
// test touches the user's files and Qt's dialogs keep their settings there.
#include <string>

namespace tavlo::test {

// The temporary root of this test program (native path).
const std::string& TestRoot();
// A fresh, empty folder below the root (native path).
std::string FreshDir(const std::string& name);
// Native <-> program path helpers for tests.
std::string WinPath(const std::string& nativePath);
// Writes / reads a whole native file.
void WriteFile(const std::string& nativePath, const std::string& bytes);
std::string ReadFile(const std::string& nativePath);

// Sets an environment variable for as long as it lives, and puts back what
// was there (unset, when nothing was). The time zone is read again both
// times, so TZ may be set too.
class EnvSet {
public:
    EnvSet(const char* name, const std::string& value);
    ~EnvSet();
    EnvSet(const EnvSet&) = delete;
    EnvSet& operator=(const EnvSet&) = delete;

private:
    const char* name_;
    bool had_ = false;
    std::string old_;
};

}  // namespace tavlo::test

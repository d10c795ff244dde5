#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/DriveMap.h"

namespace tavlo::test {
namespace fs = std::filesystem;

namespace {

std::string MakeRoot() {
    std::string base = fs::temp_directory_path().string() + "/tavlo-test-XXXXXX";
    if (!mkdtemp(base.data())) throw std::runtime_error("mkdtemp failed");
    return base;
}

// Set before main() runs, so that nothing a test program starts with
// (QApplication, Qt's standard paths, the settings of Qt's own dialogs) has
// looked at the user's folders first. The runtime folder keeps Qt from
// noting on every start that none was given.
struct HermeticEnvironment {
    HermeticEnvironment() {
        const std::string& root = TestRoot();
        for (const char* sub : {"config", "data", "tmp", "program", "runtime"})
            fs::create_directories(root + "/" + sub);
        fs::permissions(root + "/runtime", fs::perms::owner_all);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
        setenv("TMP", (root + "/tmp").c_str(), 1);
        setenv("TMPDIR", (root + "/tmp").c_str(), 1);
        setenv("TAVLO_PROGRAM_DIR", (root + "/program").c_str(), 1);
        // Also after listing the tests only, when no test environment is
        // torn down.
        std::atexit([] {
            std::error_code ec;
            if (!getenv("TAVLO_KEEP_TEST_FILES")) fs::remove_all(TestRoot(), ec);
        });
    }
};

[[maybe_unused]] const HermeticEnvironment kEnv;

}  // namespace

const std::string& TestRoot() {
    static const std::string root = MakeRoot();
    return root;
}

std::string FreshDir(const std::string& name) {
    static std::atomic<int> counter{0};
    std::string dir = TestRoot() + "/" + name + "-" + std::to_string(++counter);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

std::string WinPath(const std::string& nativePath) {
    return WinPathGet(nativePath);
}

void WriteFile(const std::string& nativePath, const std::string& bytes) {
    std::ofstream out(nativePath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + nativePath);
}

std::string ReadFile(const std::string& nativePath) {
    std::ifstream in(nativePath, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

EnvSet::EnvSet(const char* name, const std::string& value) : name_(name) {
    const char* old = getenv(name);
    had_ = old != nullptr;
    if (old) old_ = old;
    setenv(name, value.c_str(), 1);
    tzset();
}

EnvSet::~EnvSet() {
    if (had_) {
        setenv(name_, old_.c_str(), 1);
    } else {
        unsetenv(name_);
    }
    tzset();
}

}  // namespace tavlo::test

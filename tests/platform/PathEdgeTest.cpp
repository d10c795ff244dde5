// Paths where they meet a person: the native spelling of the program's
// paths, and the program's form of what a person types.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/DriveMap.h"
#include "platform/PathEdge.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

class PathEdgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        DriveMapSet('D', "/mnt/data");
        ShareMapSet("\\\\srv\\share", "/net/share");
    }
    void TearDown() override { DriveMapReset(); }
};

TEST_F(PathEdgeTest, ShownPaths) {
    const struct {
        std::string program, shown;
    } rows[] = {
        {"Z:\\home\\user\\x.bin", "/home/user/x.bin"},
        {"z:\\", "/"},
        {"Z:\\tree\\", "/tree/"},
        {"Z:\\in\\*.txt", "/in/*.txt"},                     // patterns too
        {"Z:\\a\\..\\b", "/a/../b"},                        // by text, not resolved
        {"D:\\docs\\メモ.txt", "/mnt/data/docs/メモ.txt"},  // another mapped drive
        {"D:", "/mnt/data"},
        {"D:x.txt", "/mnt/data/x.txt"},  // as the files are found
        {"\\\\SRV\\share\\f", "/net/share/f"},
        {"  Z:\\a b  ", "  /a b  "},  // blanks around stay
        // No native form: shown as it is.
        {"C:\\x.txt", "C:\\x.txt"},
        {"\\\\other\\share\\f", "\\\\other\\share\\f"},
        {"Z:\\a/b", "Z:\\a/b"},
        {"x.txt", "x.txt"},
        {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(PathShown(r.program), r.shown) << r.program;
}

TEST_F(PathEdgeTest, TakenPaths) {
    const std::string cwd = std::filesystem::current_path().string();
    const struct {
        std::string typed, program;
    } rows[] = {
        {"/home/user/x.bin", "Z:\\home\\user\\x.bin"},
        {"/mnt/data/docs/a.txt", "D:\\docs\\a.txt"},  // the longest mapped folder
        {"/net/share/f", "\\\\srv\\share\\f"},
        {"/in/*.txt", "Z:\\in\\*.txt"},
        {"/tree/", "Z:\\tree\\"},
        {"a.txt", WinPathGet(cwd + "/a.txt")},  // relative to the current folder
        // Already in Windows form: as it is.
        {"C:\\x.txt", "C:\\x.txt"},
        {"z:\\x", "z:\\x"},
        {"\\\\srv\\share\\f", "\\\\srv\\share\\f"},
        {" /a ", " Z:\\a "},
        {"   ", "   "},
        {"", ""},
    };
    for (const auto& r : rows) EXPECT_EQ(PathTaken(r.typed), r.program) << r.typed;
}

TEST_F(PathEdgeTest, NativeFormRoundTrips) {
    for (const std::string& native : {std::string("/home/user/ﾒﾓ 1.txt"),
                                      std::string("/mnt/data/x"), std::string("/net/share/a/b/")}) {
        EXPECT_EQ(PathShown(PathTaken(native)), native);
    }
    DriveMapSet('Z', "");  // nothing maps the root any more
    EXPECT_EQ(PathTaken("/home/x"), "/home/x");
    EXPECT_EQ(NativePathGet("Z:\\home\\x"), std::nullopt);
}

}  // namespace
}  // namespace tavlo

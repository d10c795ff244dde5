// Moving files to the freedesktop.org trash, and the move aside when the
// trash cannot take them.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "platform/Trash.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {
namespace fs = std::filesystem;

// Points XDG_DATA_HOME at a fresh folder, so the trash used is data_/Trash and not that of the
// user running the tests. The files to be moved lie in dir_.
class TrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldData_ = getenv("XDG_DATA_HOME");
        data_ = test::FreshDir("xdgdata");
        setenv("XDG_DATA_HOME", data_.c_str(), 1);
        dir_ = test::FreshDir("trash");
    }
    void TearDown() override { setenv("XDG_DATA_HOME", oldData_.c_str(), 1); }

    std::string oldData_;
    std::string data_;
    std::string dir_;
};

TEST_F(TrashTest, MovesFileAndWritesItsTrashInfo) {
    test::WriteFile(dir_ + "/old.txt", "old output");
    TrashMove(1234, test::WinPath(dir_ + "/old.txt"));
    EXPECT_FALSE(fs::exists(dir_ + "/old.txt"));
    EXPECT_EQ(test::ReadFile(data_ + "/Trash/files/old.txt"), "old output");
    const std::string info = test::ReadFile(data_ + "/Trash/info/old.txt.trashinfo");
    EXPECT_NE(info.find("[Trash Info]"), std::string::npos);
    // The info file holds the host path, although TrashMove was given the Windows form.
    EXPECT_NE(info.find("Path=" + dir_ + "/old.txt"), std::string::npos) << info;
    EXPECT_NE(info.find("DeletionDate="), std::string::npos);
}

TEST_F(TrashTest, FolderWithTrailingBackslashIsMoved) {
    fs::create_directories(dir_ + "/sub/inner");
    test::WriteFile(dir_ + "/sub/inner/x.txt", "x");
    // The name in the trash must still be "sub"; the part after the last backslash is empty here.
    TrashMove(0, test::WinPath(dir_ + "/sub") + "\\");
    EXPECT_FALSE(fs::exists(dir_ + "/sub"));
    EXPECT_EQ(test::ReadFile(data_ + "/Trash/files/sub/inner/x.txt"), "x");
}

TEST_F(TrashTest, MissingOrEmptyPathDoesNothing) {
    TrashMove(0, "");
    TrashMove(0, test::WinPath(dir_ + "/none.txt"));
    EXPECT_FALSE(fs::exists(data_ + "/Trash/files/none.txt"));
}

TEST_F(TrashTest, WithoutUsableTrashTheFileIsMovedAsideUnderAFreeBakName) {
    // A trash folder that cannot be created: its parent is a file.
    test::WriteFile(data_ + "/blocker", "");
    // No folder can be made below a plain file, not even by root, so creating the trash is bound
    // to fail.
    setenv("XDG_DATA_HOME", (data_ + "/blocker/data").c_str(), 1);
    // Nothing may land in the current folder in place of the trash.
    const fs::path oldCwd = fs::current_path();
    const std::string cwd = test::FreshDir("cwd");
    // The current folder is an empty one of its own, so anything written under a relative name
    // shows up in the last check.
    fs::current_path(cwd);
    test::WriteFile(dir_ + "/a.txt", "first");
    test::WriteFile(dir_ + "/a.txt.bak", "older backup");
    TrashMove(0, test::WinPath(dir_ + "/a.txt"));
    EXPECT_FALSE(fs::exists(dir_ + "/a.txt"));
    // a.txt.bak is taken and must survive, so the file becomes a.txt.1.bak. The second round finds
    // that taken too and goes on to a.txt.2.bak.
    EXPECT_EQ(test::ReadFile(dir_ + "/a.txt.bak"), "older backup");
    EXPECT_EQ(test::ReadFile(dir_ + "/a.txt.1.bak"), "first");

    test::WriteFile(dir_ + "/a.txt", "second");
    TrashMove(0, test::WinPath(dir_ + "/a.txt"));
    EXPECT_EQ(test::ReadFile(dir_ + "/a.txt.2.bak"), "second");
    // The current folder belongs to the whole process and has to be put back for the tests that
    // follow.
    fs::current_path(oldCwd);
    EXPECT_TRUE(fs::is_empty(cwd));
}

}  // namespace
}  // namespace tavlo

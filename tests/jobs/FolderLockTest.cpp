// Where the output folders' locks are kept when the session has no runtime
// folder, and what is refused there.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "platform/FolderLock.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {
namespace fs = std::filesystem;

class FolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_ = std::getenv("XDG_RUNTIME_DIR");
        tmp_ = std::getenv("TMP");
        dir_ = test::FreshDir("folder-lock");
        unsetenv("XDG_RUNTIME_DIR");
        setenv("TMP", dir_.c_str(), 1);
    }
    void TearDown() override {
        setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
        setenv("TMP", tmp_.c_str(), 1);
    }
    std::string runtime_, tmp_, dir_;
};

TEST_F(FolderLockTest, WithoutARuntimeFolderAPrivateFolderInTmpServes) {
    const std::string own = dir_ + "/tavlo-" + std::to_string(geteuid());
    EXPECT_EQ(LockFolderGet(), own);
    struct stat st {};
    ASSERT_EQ(lstat(own.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    struct stat folder {};
    ASSERT_EQ(stat(dir_.c_str(), &folder), 0);
    FolderLocks one, two;
    EXPECT_EQ(one.Hold(folder), FolderLocks::Result::Held);
    EXPECT_EQ(two.Hold(folder), FolderLocks::Result::Busy);

    // One that others may write to, or a link planted at its name, is not used.
    chmod(own.c_str(), 0777);
    EXPECT_EQ(LockFolderGet(), "");
    fs::remove_all(own);
    fs::create_directories(dir_ + "/elsewhere");
    fs::create_directory_symlink(dir_ + "/elsewhere", own);
    EXPECT_EQ(LockFolderGet(), "");
    FolderLocks three;
    EXPECT_EQ(three.Hold(folder), FolderLocks::Result::NoLockFolder);
    // A runtime folder of the session is preferred.
    fs::create_directories(dir_ + "/run");
    fs::permissions(dir_ + "/run", fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (dir_ + "/run").c_str(), 1);
    EXPECT_EQ(LockFolderGet(), dir_ + "/run/tavlo");
}

}  // namespace
}  // namespace tavlo

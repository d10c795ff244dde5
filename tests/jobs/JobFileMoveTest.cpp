// The job's file moves: never replacing a target, copying across file
// systems, moving aside, permissions and same-file checks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/BinFile.h"
#include "platform/FileMove.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {
namespace fs = std::filesystem;

class JobFileMoveTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = test::FreshDir("move"); }
    void TearDown() override { BinFileWriteFaultSet(nullptr); }
    std::string N(const std::string& name) const { return dir_ + "/" + name; }
    std::string W(const std::string& name) const { return test::WinPath(N(name)); }
    std::string dir_;
};

TEST_F(JobFileMoveTest, MoveNeverReplacesAnExistingTarget) {
    test::WriteFile(N("a"), "a");
    test::WriteFile(N("b"), "b");
    EXPECT_FALSE(FileMoveNoReplace(W("a"), W("b")));
    EXPECT_EQ(test::ReadFile(N("a")), "a");
    EXPECT_EQ(test::ReadFile(N("b")), "b");
    ASSERT_TRUE(FileMoveNoReplace(W("a"), W("c")));
    EXPECT_FALSE(fs::exists(N("a")));
    EXPECT_EQ(test::ReadFile(N("c")), "a");
    EXPECT_FALSE(FileMoveNoReplace(W("missing"), W("d")));
}

TEST_F(JobFileMoveTest, CopyMoveFlushesTheTargetAndRemovesTheSource) {
    const std::string bytes(200000, 'q');
    test::WriteFile(N("src"), bytes);
    ASSERT_TRUE(FileCopyMove(W("src"), W("dst")));
    EXPECT_EQ(test::ReadFile(N("dst")), bytes);
    EXPECT_FALSE(fs::exists(N("src")));

    test::WriteFile(N("src"), "new");
    EXPECT_FALSE(FileCopyMove(W("src"), W("dst")));  // target exists
    EXPECT_EQ(test::ReadFile(N("dst")), bytes);
    EXPECT_EQ(test::ReadFile(N("src")), "new");
}

TEST_F(JobFileMoveTest, FailedCopyLeavesTheSourceAndNoPartialTarget) {
    test::WriteFile(N("src"), std::string(300000, 'z'));
    const std::string target = N("dst");
    BinFileWriteFaultSet([target](const std::string& path, int64_t written) {
        return path == target && written > 0 ? ENOSPC : 0;
    });
    EXPECT_FALSE(FileCopyMove(W("src"), W("dst")));
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(test::ReadFile(N("src")).size(), 300000u);
}

TEST_F(JobFileMoveTest, MoveAsideTakesTheFirstFreeBakName) {
    test::WriteFile(N("f.txt"), "1");
    test::WriteFile(N("f.txt.bak"), "old");
    EXPECT_EQ(FileMoveAside(W("f.txt")), W("f.txt") + ".1.bak");
    EXPECT_EQ(test::ReadFile(N("f.txt.1.bak")), "1");
    EXPECT_EQ(test::ReadFile(N("f.txt.bak")), "old");
    EXPECT_EQ(FileMoveAside(W("none")), "");
}

TEST_F(JobFileMoveTest, PermissionsAndSameFile) {
    test::WriteFile(N("p"), "p");
    ASSERT_TRUE(FilePermSet(W("p"), 0640));
    EXPECT_EQ(FilePermGet(W("p")), 0640);
    EXPECT_EQ(FilePermGet(W("none")), -1);
    EXPECT_FALSE(FilePermSet(W("none"), 0600));

    fs::create_directory(N("sub"));
    EXPECT_TRUE(FileSameCheck(W("p"), W("sub") + "\\..\\p"));
    ASSERT_EQ(link(N("p").c_str(), N("hard").c_str()), 0);
    EXPECT_TRUE(FileSameCheck(W("p"), W("hard")));
    test::WriteFile(N("q"), "p");
    EXPECT_FALSE(FileSameCheck(W("p"), W("q")));
    EXPECT_FALSE(FileSameCheck(W("p"), W("none")));
}

}  // namespace
}  // namespace tavlo

// The job's file moves: never replacing a target, copying across file
// systems, moving aside, permissions and same-file checks.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/BinFile.h"
#include "platform/FileMove.h"
#include "tests/jobs/FileFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {
namespace fs = std::filesystem;

// The write fault is global to the process, so it is cleared after each test, even one that an
// ASSERT ended early; otherwise later tests would fail to write.
class JobFileMoveTest : public test::FileFixture {
protected:
    JobFileMoveTest() : FileFixture("move") {}
    void TearDown() override { BinFileWriteFaultSet(nullptr); }
};

TEST_F(JobFileMoveTest, MoveNeverReplacesAnExistingTarget) {
    test::WriteFile(Native("a"), "a");
    test::WriteFile(Native("b"), "b");
    // A refused move must leave both files as they were, which the two reads below confirm.
    EXPECT_FALSE(FileMoveNoReplace(Win("a"), Win("b")));
    EXPECT_EQ(test::ReadFile(Native("a")), "a");
    EXPECT_EQ(test::ReadFile(Native("b")), "b");
    ASSERT_TRUE(FileMoveNoReplace(Win("a"), Win("c")));
    EXPECT_FALSE(fs::exists(Native("a")));
    EXPECT_EQ(test::ReadFile(Native("c")), "a");
    EXPECT_FALSE(FileMoveNoReplace(Win("missing"), Win("d")));
}

TEST_F(JobFileMoveTest, CopyMoveFillsTheTargetAndRemovesTheSource) {
    const std::string bytes(200000, 'q');
    test::WriteFile(Native("src"), bytes);
    ASSERT_TRUE(FileCopyMove(Win("src"), Win("dst")));
    EXPECT_EQ(test::ReadFile(Native("dst")), bytes);
    EXPECT_FALSE(fs::exists(Native("src")));

    // The first move took the source away, so it is made anew; dst still holds the 200000 bytes
    // that must survive.
    test::WriteFile(Native("src"), "new");
    EXPECT_FALSE(FileCopyMove(Win("src"), Win("dst")));  // target exists
    EXPECT_EQ(test::ReadFile(Native("dst")), bytes);
    EXPECT_EQ(test::ReadFile(Native("src")), "new");
}

TEST_F(JobFileMoveTest, FailedCopyLeavesTheSourceAndNoPartialTarget) {
    // Written before the fault is set, since this path lies in the same folder and would fail as
    // well.
    test::WriteFile(Native("src"), std::string(300000, 'z'));
    // Whatever name the copy is written under, the disk fills up.
    const std::string folder = Native();
    BinFileWriteFaultSet([folder](const std::string& path, int64_t written) {
        // Fails once more than 1000 of the 300000 bytes are written, so the copy breaks off
        // midway.
        return path.starts_with(folder) && written > 1000 ? ENOSPC : 0;
    });
    EXPECT_FALSE(FileCopyMove(Win("src"), Win("dst")));
    EXPECT_FALSE(fs::exists(Native("dst")));
    EXPECT_EQ(test::ReadFile(Native("src")).size(), 300000u);
    // Listing the whole folder also catches a partial copy left under a temporary name.
    for (const auto& e : fs::directory_iterator(folder)) EXPECT_EQ(e.path().filename(), "src");
}

TEST_F(JobFileMoveTest, MoveAsideTakesTheFirstFreeBakName) {
    test::WriteFile(Native("f.txt"), "1");
    test::WriteFile(Native("f.txt.bak"), "old");
    // f.txt.bak is taken, so a number goes in before the ending; the older backup is not
    // overwritten.
    EXPECT_EQ(FileMoveAside(Win("f.txt")), Win("f.txt") + ".1.bak");
    EXPECT_EQ(test::ReadFile(Native("f.txt.1.bak")), "1");
    EXPECT_EQ(test::ReadFile(Native("f.txt.bak")), "old");
    // An empty result means that nothing was moved.
    EXPECT_EQ(FileMoveAside(Win("none")), "");
}

TEST_F(JobFileMoveTest, PermissionsAndSameFile) {
    test::WriteFile(Native("p"), "p");
    ASSERT_TRUE(FilePermSet(Win("p"), 0640));
    EXPECT_EQ(FilePermGet(Win("p")), 0640);
    // A mode of 0 is possible for a real file, so a missing one is reported as -1.
    EXPECT_EQ(FilePermGet(Win("none")), -1);
    EXPECT_FALSE(FilePermSet(Win("none"), 0600));

    fs::create_directory(Native("sub"));
    // Two spellings of one path count as the same file; sub exists so that the path can be
    // followed.
    EXPECT_TRUE(FileSameCheck(Win("p"), Win("sub") + "\\..\\p"));
    // A hard link is a second name for the same file, which comparing paths would miss.
    ASSERT_EQ(link(Native("p").c_str(), Native("hard").c_str()), 0);
    EXPECT_TRUE(FileSameCheck(Win("p"), Win("hard")));
    // Equal contents do not make two files the same one.
    test::WriteFile(Native("q"), "p");
    EXPECT_FALSE(FileSameCheck(Win("p"), Win("q")));
    EXPECT_FALSE(FileSameCheck(Win("p"), Win("none")));
}

}  // namespace
}  // namespace tavlo

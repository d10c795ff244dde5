#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "platform/BinFile.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

TEST(BinFile, ReadsAtOffsetsAndWritesSequentially) {
    std::string dir = test::FreshDir("bin");
    std::string path = test::WinPath(dir + "/f.bin");
    {
        BinFile f;
        ASSERT_TRUE(f.Open(path, BinFile::Mode::Create));
        EXPECT_TRUE(f.Write("hello ", 6));
        EXPECT_TRUE(f.Write("world", 5));
        EXPECT_EQ(f.Length(), 11);
    }
    BinFile f;
    ASSERT_TRUE(f.Open(path, BinFile::Mode::Read));
    char buf[16] = {};
    EXPECT_EQ(f.ReadAt(6, buf, 16), 5);
    EXPECT_EQ(std::string(buf, 5), "world");
    EXPECT_EQ(f.ReadAt(100, buf, 4), 0);
    EXPECT_FALSE(f.Write("x", 1));  // opened for reading
}

TEST(BinFile, CreateNewIsExclusivePrivateAndRefusesLinks) {
    std::string dir = test::FreshDir("excl");
    std::string path = test::WinPath(dir + "/t.tmp");
    {
        BinFile f;
        ASSERT_TRUE(f.Open(path, BinFile::Mode::CreateNew));
    }
    struct stat st;
    ASSERT_EQ(stat((dir + "/t.tmp").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    BinFile again;
    EXPECT_FALSE(again.Open(path, BinFile::Mode::CreateNew));
    EXPECT_EQ(errno, EEXIST);

    test::WriteFile(dir + "/victim", "keep");
    ASSERT_EQ(symlink((dir + "/victim").c_str(), (dir + "/link.tmp").c_str()), 0);
    BinFile viaLink;
    EXPECT_FALSE(viaLink.Open(test::WinPath(dir + "/link.tmp"), BinFile::Mode::CreateNew));
    EXPECT_EQ(test::ReadFile(dir + "/victim"), "keep");
}

TEST(BinFile, OpenFailsForFoldersMissingFilesAndUnmappedDrives) {
    std::string dir = test::FreshDir("fail");
    BinFile f;
    EXPECT_FALSE(f.Open(test::WinPath(dir), BinFile::Mode::Read));
    EXPECT_FALSE(f.Open(test::WinPath(dir + "/missing"), BinFile::Mode::Read));
    EXPECT_FALSE(f.Open("Q:\\x", BinFile::Mode::Create));
    EXPECT_FALSE(f.IsOpen());
}

TEST(BinFile, PipesAndDevicesAreRefusedWithoutBlocking) {
    std::string dir = test::FreshDir("fifo");
    ASSERT_EQ(mkfifo((dir + "/pipe").c_str(), 0600), 0);
    BinFile f;
    EXPECT_FALSE(f.Open(test::WinPath(dir + "/pipe"), BinFile::Mode::Read));
    EXPECT_FALSE(f.Open(test::WinPath(dir + "/pipe"), BinFile::Mode::Create));
    EXPECT_FALSE(f.Open("Z:\\dev\\zero", BinFile::Mode::Read));
}

TEST(BinFile, InjectedWriteFaultFailsTheWriteWithItsError) {
    std::string dir = test::FreshDir("fault");
    BinFile f;
    ASSERT_TRUE(f.Open(test::WinPath(dir + "/f"), BinFile::Mode::Create));
    BinFileWriteFaultSet([](const std::string&, int64_t soFar) { return soFar >= 4 ? ENOSPC : 0; });
    EXPECT_TRUE(f.Write("abcd", 4));
    EXPECT_FALSE(f.Write("efgh", 4));
    EXPECT_EQ(errno, ENOSPC);
    BinFileWriteFaultSet(nullptr);
    EXPECT_TRUE(f.Write("efgh", 4));
    EXPECT_EQ(f.Length(), 8);
}

}  // namespace
}  // namespace tavlo

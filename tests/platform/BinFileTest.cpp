/*
 * Checks opening, reading, writing and copying of binary files on real files in fresh folders.
 * Setup and checks use host paths, through calls such as stat, symlink and mkfifo, while
 * BinFile::Open gets the Windows form of the same path. The last test needs no Windows paths: it
 * fills temporary files, copies them and compares the bytes. The write fault is set through a free
 * function, not on one file object, so the test that sets it also clears it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/BinFile.h"
#include "platform/TempFile.h"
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
    // Only 11 - 6 = 5 bytes remain at offset 6, so asking for 16 gives a short count, not an
    // error.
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
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    BinFile again;
    EXPECT_FALSE(again.Open(path, BinFile::Mode::CreateNew));
    EXPECT_EQ(errno, EEXIST);

    test::WriteFile(dir + "/victim", "keep");
    // The target exists with known content, so a create that followed the link and emptied the
    // file would show.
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
    // Opening a pipe for reading normally waits for a writer, and none comes here: an Open that
    // waited would hang the test.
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
    // A nonzero return is the errno of the failed write. At soFar 0 "abcd" passes; at 4 the next
    // write gets ENOSPC.
    BinFileWriteFaultSet([](const std::string&, int64_t soFar) { return soFar >= 4 ? ENOSPC : 0; });
    EXPECT_TRUE(f.Write("abcd", 4));
    EXPECT_FALSE(f.Write("efgh", 4));
    EXPECT_EQ(errno, ENOSPC);
    BinFileWriteFaultSet(nullptr);
    EXPECT_TRUE(f.Write("efgh", 4));
    // The failed write added nothing: 4 + 4 = 8.
    EXPECT_EQ(f.Length(), 8);
}

// A working copy holds every byte of its source, whichever way the kernel
// copies: within one file system, and to another one (memory-backed
// /dev/shm, where this machine has it), where the file systems differ.
TEST(TempFile, CopiesHoldTheWholeSourceWithinAndAcrossFileSystems) {
    const std::string dir = test::FreshDir("copy");
    std::vector<std::string> folders = {test::FreshDir("copy-from")};
    std::string shm;
    struct stat here {
    }, there{};
    // A writable array, because mkdtemp replaces the X's in place.
    char pattern[] = "/dev/shm/tavlo-test-XXXXXX";
    if (stat(dir.c_str(), &here) == 0 && stat("/dev/shm", &there) == 0 &&
        here.st_dev != there.st_dev && mkdtemp(pattern)) {
        shm = pattern;
        folders.push_back(shm);
    }
    for (const std::string& from : folders) {
        for (const size_t size : {size_t{0}, size_t{1}, size_t{5000}, size_t{300001}}) {
            std::string bytes(size, '\0');
            // i * 7 alone repeats every 256 bytes; i / 251 shifts it, so byte 0 is 0 but byte 256
            // is 1, and misplaced blocks show.
            for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
            BinFile source;
            ASSERT_TRUE(TempFileCreate(from, source));
            ASSERT_TRUE(source.Write(bytes.data(), static_cast<int64_t>(bytes.size())));
            BinFile copy;
            ASSERT_TRUE(TempFileCopy(source, dir, copy, false)) << from << " " << size;
            // One byte of extra room reveals a copy longer than its source.
            std::string back(size + 1, 'x');
            EXPECT_EQ(copy.ReadAt(0, back.data(), static_cast<int64_t>(back.size())),
                      static_cast<int64_t>(size));
            back.resize(size);
            EXPECT_TRUE(back == bytes) << from << " " << size;
            EXPECT_TRUE(TempFileRemove(copy));
            EXPECT_TRUE(TempFileRemove(source));
        }
    }
    if (!shm.empty()) std::filesystem::remove_all(shm);
}

}  // namespace
}  // namespace tavlo

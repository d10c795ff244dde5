// What the job makes sure of before it reports success: the output is on the
// device before a source is deleted, a write error that shows only at close
// fails the write, and a name too long for this host is reported as such.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iterator>

#include "platform/Cp932.h"
#include "platform/DriveMap.h"
#include "platform/FileMove.h"
#include "platform/TempFile.h"
#include "tests/jobs/JobFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {
namespace fs = std::filesystem;

class JobOutputTest : public test::JobFixture {
protected:
    JobOutputTest() : JobFixture("output") {}
    std::string TempNative() const { return *HostPathGet(JobTempPathGet(form_)); }
};

TEST_F(JobOutputTest, OutputIsOnTheDeviceBeforeTheSourceIsDeleted) {
    std::vector<std::string> synced;
    BinFileCallFaultSet([&](BinFileCall call, const std::string& path) {
        if (call != BinFileCall::Sync) return 0;
        synced.push_back(path);
        EXPECT_TRUE(Exists("in.txt")) << "flushed after the source went: " << path;
        return 0;
    });
    // Renamed from TMP, or copied beside the output as from another file
    // system: flushed once, under the output's name, with its folder.
    for (const bool crossDevice : {false, true}) {
        TempFileCrossDeviceForce(crossDevice);
        synced.clear();
        Put("in.txt", "in\r");
        Setting.FileMode = FileMotoDelete;
        ASSERT_EQ(Run("out.txt", "in.txt", JobTextCnv), JobDone);
        EXPECT_FALSE(Exists("in.txt"));
        EXPECT_EQ(synced, (std::vector<std::string>{Native("out.txt"), Native()})) << crossDevice;

        // Nothing is flushed where no source is deleted: folder runs stay fast.
        for (const int16_t fileMode : {int16_t{0}, int16_t{FileBackupBak}}) {
            synced.clear();
            Put("in.txt", "in\r");
            Setting.FileMode = fileMode;
            ASSERT_EQ(Run("out.txt", "in.txt", JobTextCnv), JobDone);
            EXPECT_TRUE(synced.empty()) << fileMode << crossDevice;
        }
    }
    Setting.FileMode = FileMotoDelete;
    ASSERT_EQ(Run("in.txt", "in.txt", JobTextCnv), JobDone);  // in place: not deleted
    EXPECT_TRUE(synced.empty());
    Put("in.txt", "in\r");

    // When the flush fails the source stays, and the job says it failed.
    BinFileCallFaultSet(
        [](BinFileCall call, const std::string&) { return call == BinFileCall::Sync ? EIO : 0; });
    ASSERT_EQ(Run("out2.txt", "in.txt", JobTextCnv), JobFailed);
    EXPECT_EQ(Read("in.txt"), "in\r");
    EXPECT_EQ(Read("out2.txt"), "in\r\n");
}

// A network file system or a quota may report a failed write only when the
// file is closed: every writer treats that as the failure it is.
TEST_F(JobOutputTest, AWriteErrorReportedAtCloseFailsTheWrite) {
    std::string failing;
    int failWith = EIO;
    BinFileCallFaultSet([&](BinFileCall call, const std::string& path) {
        return call == BinFileCall::Close && path == failing ? failWith : 0;
    });

    Put("in.txt", "in\r");
    Put("out.txt", "old output");
    Setting.FileMode = FileBackupBak;
    failing = TempNative();
    for (const auto& [err, expected] :
         {std::pair{EIO, JobFailed}, {EDQUOT, JobFailed}, {ENOSPC, JobDiskFull}}) {
        failWith = err;
        EXPECT_EQ(Run("out.txt", "in.txt", JobTextCnv), expected) << err;
        EXPECT_EQ(Read("out.txt"), "old output");
        EXPECT_FALSE(Exists("out.bak"));
        EXPECT_FALSE(fs::exists(TempNative()));
    }

    // The copy is made under a working name beside the target.
    failWith = EIO;
    Put("copy/src", "data");
    BinFileCallFaultSet([&](BinFileCall call, const std::string& path) {
        return call == BinFileCall::Close && path.starts_with(Native("copy/")) &&
                       path != Native("copy/src")
                   ? EIO
                   : 0;
    });
    EXPECT_FALSE(FileCopyMove(Win("copy/src"), Win("copy/dst")));
    EXPECT_EQ(Read("copy/src"), "data");
    EXPECT_EQ(std::distance(fs::directory_iterator(Native("copy")), fs::directory_iterator{}), 1);
    BinFileCallFaultSet([&](BinFileCall call, const std::string& path) {
        return call == BinFileCall::Close && path == failing ? failWith : 0;
    });

    // A text file is written under a working name beside it and renamed over
    // the target once complete: a close error there fails the save and leaves
    // neither the target nor the working file.
    Put("report/old.txt", "old");
    BinFileCallFaultSet([&](BinFileCall call, const std::string& path) {
        return call == BinFileCall::Close && path.starts_with(Native("report/")) ? EIO : 0;
    });
    EXPECT_EQ(TextFileOut(Win("report/old.txt"), "text"), -1);
    EXPECT_EQ(Read("report/old.txt"), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(Native("report")), fs::directory_iterator{}), 1);
    BinFileCallFaultSet([&](BinFileCall call, const std::string& path) {
        return call == BinFileCall::Close && path == failing ? failWith : 0;
    });

    failing = Native("h.bin");
    EXPECT_EQ(MBInfPut(Put("h.bin", std::string(200, 'h')), 5), -1);
}

// This host allows 255 bytes of UTF-8 in one name, though Windows counts 255
// bytes of code page 932: a name of 100 kana is 200 of those, but 300 here.
TEST_F(JobOutputTest, ANameTooLongForThisHostIsReportedAsSuch) {
    std::string kana;
    for (int i = 0; i < 100; ++i) kana += "あ";
    Put("in.txt", "in\r");
    Put(std::string(254, 'y'), "old output");
    Setting.FileMode = FileBackupBak | FileMotoDelete;
    const struct {
        std::string output;
        const char* what;
    } rows[] = {
        {kana + ".txt", "the name"},
        {kana + "/out.txt", "a folder of the path"},
        {std::string(254, 'y'), "its backup name, 258 bytes"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Run(row.output, "in.txt", JobTextCnv), JobNameTooLong) << row.what;
        EXPECT_EQ(Read("in.txt"), "in\r") << row.what;
        EXPECT_FALSE(fs::exists(TempNative())) << row.what;
    }
    EXPECT_EQ(Read(std::string(254, 'y')), "old output");
}

}  // namespace
}  // namespace tavlo

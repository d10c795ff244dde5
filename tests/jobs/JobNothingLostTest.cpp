// The job where nothing is to be lost: an old output replaced by one rename
// where nothing of it is kept, a failed or interrupted placement that leaves
// every byte somewhere a person finds it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "jobs/Job.h"
#include "platform/BinFile.h"
#include "platform/DriveMap.h"
#include "platform/TempFile.h"
#include "settings/Setting.h"
#include "tests/jobs/JobFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {
namespace fs = std::filesystem;

class JobNothingLostTest : public test::JobFixture {
protected:
    JobNothingLostTest() : JobFixture("nothing-lost") {}
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename());
        return names;
    }
    static std::string TmpHost() { return *HostPathGet(TempFolderGet()); }
    static std::set<std::string> TmpNames() {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(TmpHost())) names.insert(e.path().filename());
        return names;
    }
};

// The rename that puts the new output in place fails (the first one, which
// finds the name taken, passes).
BinFileCallFault SecondRenameFails(int err) {
    return [err, n = 0](BinFileCall call, const std::string&) mutable {
        return call == BinFileCall::Rename && ++n == 2 ? err : 0;
    };
}

struct InPlaceCase {
    int fileMode;
    const char* name;
    std::set<std::string> namesAfter;  // after a successful run
};

const InPlaceCase kInPlace[] = {
    {0, "memo.txt", {"memo.txt"}},
    {FileBackupBak, "memo.bak", {"memo.bak"}},
    {FileBackupBak, "memo.txt", {"memo.txt", "memo.bak"}},
};

TEST_F(JobNothingLostTest, AFailedRenameIntoPlaceLeavesTheInPlaceInputWhole) {
    for (const InPlaceCase& c : kInPlace) {
        for (const int err : {EIO, ENOSPC}) {
            SCOPED_TRACE(std::string(c.name) + " mode " + std::to_string(c.fileMode) + " errno " +
                         std::to_string(err));
            fs::remove_all(dir_);
            fs::create_directories(dir_);
            Setting.FileMode = c.fileMode;
            Put(c.name, "one\rtwo\r");
            BinFileCallFaultSet(SecondRenameFails(err));
            EXPECT_NE(Run(c.name, c.name, JobTextCnv), JobDone);
            BinFileCallFaultSet(nullptr);
            EXPECT_EQ(Read(c.name), "one\rtwo\r");
            EXPECT_EQ(Names(), std::set<std::string>{c.name});
            EXPECT_FALSE(TmpNames().contains(TempFileName()));
            // Without the fault the same run replaces it.
            ASSERT_EQ(Run(c.name, c.name, JobTextCnv), JobDone);
            EXPECT_EQ(Read(c.name), "one\r\ntwo\r\n");
            EXPECT_EQ(Names(), c.namesAfter);
            EXPECT_FALSE(
                TmpNames().contains(TempFileName().replace(TempFileName().size() - 4, 4, ".dst")));
        }
    }
}

// A run killed after the old output went to its backup and before the new
// one took the name: the sweep of the next start puts the new one there.
TEST_F(JobNothingLostTest, KillBetweenBackupAndRenameIsPutRightByTheNextSweep) {
    for (const int fileMode :
         {static_cast<int>(FileBackupBak), static_cast<int>(FileBackupTrash)}) {
        SCOPED_TRACE(fileMode);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Setting.FileMode = fileMode;
        Put("memo.txt", "one\r");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            BinFileCallFaultSet([n = 0](BinFileCall call, const std::string&) mutable {
                if (call == BinFileCall::Rename && ++n == 2) raise(SIGKILL);
                return 0;
            });
            Run("memo.txt", "memo.txt", JobTextCnv);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ASSERT_FALSE(Exists("memo.txt"));
        const std::string temp = TmpHost() + "/TVL" + std::to_string(child) + ".tmp";
        ASSERT_TRUE(fs::exists(temp));

        std::vector<TempRecovered> recovered;
        TempStaleRemove(TmpHost(), &recovered);
        ASSERT_EQ(recovered.size(), 1u);
        EXPECT_TRUE(recovered[0].restored);
        EXPECT_EQ(recovered[0].output, Native("memo.txt"));
        EXPECT_EQ(Read("memo.txt"), "one\r\n");
        if (fileMode == FileBackupBak) {
            EXPECT_EQ(Read("memo.bak"), "one\r");
        }
        EXPECT_FALSE(fs::exists(temp));
        EXPECT_FALSE(fs::exists(TmpHost() + "/TVL" + std::to_string(child) + ".dst"));
    }
}

// Across file systems the stale output cannot be renamed back: it stays
// where it is and is named.
TEST_F(JobNothingLostTest, AStaleOutputThatCannotBeMovedIsKept) {
    const std::string temp = Native("TVL2147483000.tmp");
    Put("TVL2147483000.tmp", "complete");
    Put("TVL2147483000.dst", "/proc/self/no-such-folder/memo.txt");
    std::vector<TempRecovered> recovered;
    TempStaleRemove(dir_, &recovered);
    ASSERT_EQ(recovered.size(), 1u);
    EXPECT_FALSE(recovered[0].restored);
    EXPECT_EQ(recovered[0].temp, temp);
    EXPECT_EQ(Read("TVL2147483000.tmp"), "complete");
    // With the output back in place the leftover is stale like any other.
    Put("TVL2147483000.dst", Native("memo.txt"));
    Put("memo.txt", "newer");
    recovered.clear();
    EXPECT_EQ(TempStaleRemove(dir_, &recovered), 1);
    EXPECT_TRUE(recovered.empty());
    EXPECT_EQ(Names(), std::set<std::string>{"memo.txt"});
}

// A working file whose process runs where this one cannot see its id (another
// host or process id space sharing TMP) holds its lock: no sweep removes it,
// and no new working file takes its name, even one with this process's id.
TEST_F(JobNothingLostTest, ALockedWorkingFileIsNeverSweptOrReused) {
    for (const std::string& name : {std::string("TVL2147483001.tmp"), TempFileName()}) {
        SCOPED_TRACE(name);
        const std::string path = TmpHost() + "/" + name;
        test::WriteFile(path, "in use elsewhere");
        const int fd = open(path.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(flock(fd, LOCK_EX), 0);
        EXPECT_EQ(TempStaleRemove(TmpHost()), 0);
        BinFile file;
        ASSERT_TRUE(TempFileCreate(TmpHost(), file));
        EXPECT_NE(file.HostPath(), path);
        TempFileRemove(file);
        file.Close();
        EXPECT_EQ(test::ReadFile(path), "in use elsewhere");
        close(fd);
        if (name != TempFileName()) {
            EXPECT_EQ(TempStaleRemove(TmpHost()), 1);
            EXPECT_FALSE(fs::exists(path));
        }
        fs::remove(path);
    }
}

// Another user of a shared TMP who makes every plain working name of this
// process in advance does not stop its conversions; a TMP where no file can
// be made says so.
TEST_F(JobNothingLostTest, NamesTakenInAdvanceDoNotStopTheConversion) {
    if (geteuid() != 0) GTEST_SKIP() << "only root makes files of another user";
    const std::string stem = TmpHost() + "/TVL" + std::to_string(getpid());
    std::vector<std::string> taken = {stem + ".tmp"};
    for (int n = 1; n < 100; ++n) taken.push_back(stem + "." + std::to_string(n) + ".tmp");
    for (const std::string& path : taken) {
        test::WriteFile(path, "");
        ASSERT_EQ(chown(path.c_str(), 65534, 65534), 0);
    }
    Put("in.txt", "one\r");
    EXPECT_EQ(Run("out.txt", "in.txt", JobTextCnv), JobDone);
    EXPECT_EQ(Read("out.txt"), "one\r\n");
    for (const std::string& path : taken) fs::remove(path);

    const std::string tmp = std::getenv("TMP");
    Put("not-a-folder", "");
    setenv("TMP", Native("not-a-folder").c_str(), 1);
    EXPECT_EQ(Run("out2.txt", "in.txt", JobTextCnv), JobTempFailed);
    setenv("TMP", tmp.c_str(), 1);
    EXPECT_FALSE(Exists("out2.txt"));
}

}  // namespace
}  // namespace tavlo

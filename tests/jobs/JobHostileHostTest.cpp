// The job on a hostile or unlucky host: killed while it copies across file
// systems, a full output disk, its temporary file swapped for a link, links
// planted at the names it deletes or changes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "jobs/Job.h"
#include "platform/BinFile.h"
#include "platform/DriveMap.h"
#include "platform/TempFile.h"
#include "settings/Setting.h"
#include "tests/jobs/FileFixture.h"
#include "tests/jobs/WindowFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {
namespace fs = std::filesystem;

class JobHostileHostTest : public test::FileFixture {
protected:
    JobHostileHostTest() : FileFixture("hostile") {}
    void SetUp() override {
        saved_ = Setting;
        Setting.FileMode = FileBackupBak;
        Setting.ConvMode = ConvJisEuc;
        Setting.LineSize = 0;
        form_.Running = true;
    }
    void TearDown() override {
        BinFileWriteFaultSet(nullptr);
        TempFileCrossDeviceForce(false);
        Setting = saved_;
    }
    JobResult Run(const std::string& out, const std::string& in, int16_t mode) {
        return Tavlo(form_, Win(out), Win(in), mode);
    }
    static int Mode(const std::string& native) {
        struct stat st {};
        return lstat(native.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 07777) : -1;
    }
    // The names in the fixture's folder (not below it).
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename());
        return names;
    }
    static std::set<std::string> TmpNames() {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(*HostPathGet(TempFolderGet())))
            names.insert(e.path().filename());
        return names;
    }

    SettingRecord saved_;
    test::HeadlessWindow w_;
    MainController& form_ = w_.window;
    HeadlessMainView& view_ = w_.view;
};

// Any write into the fixture's folder under a working name.
bool WorkingCopy(const std::string& folder, const std::string& path) {
    return path.starts_with(folder + "/TVL");
}

TEST_F(JobHostileHostTest, KillDuringACopyAcrossFileSystemsLeavesTheOldOutputsWhole) {
    const std::string text = std::string(300000, 'a') + "\r";
    Put("in.txt", text);
    chmod(Native("in.txt").c_str(), 0640);
    const timespec times[2] = {{1000000000, 0}, {1100000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Native("in.txt").c_str(), times, 0), 0);
    Put("out.txt", "old output");
    Put("out.bak", "older output");
    TempFileCrossDeviceForce(true);

    // The run is killed halfway through writing the copy beside the output.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string folder = dir_;
        BinFileWriteFaultSet([folder](const std::string& path, int64_t at) {
            if (WorkingCopy(folder, path) && at >= 150000) raise(SIGKILL);
            return 0;
        });
        Tavlo(form_, Win("out.txt"), Win("in.txt"), JobTextCnv);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // Nothing was moved: both old outputs are as they were, and the part of
    // the copy has a name of its own.
    EXPECT_EQ(Read("out.txt"), "old output");
    EXPECT_EQ(Read("out.bak"), "older output");
    const std::string partial = "TVL" + std::to_string(child) + ".tmp";
    EXPECT_EQ(Names(), (std::set<std::string>{"in.txt", "out.txt", "out.bak", partial}));
    EXPECT_LT(fs::file_size(Native(partial)), text.size());

    // The next run does it all, with the input's times and permissions, and
    // clears what the killed one left.
    ASSERT_EQ(Run("out.txt", "in.txt", JobTextCnv), JobDone);
    EXPECT_EQ(Read("out.txt"), std::string(300000, 'a') + "\r\n");
    EXPECT_EQ(Read("out.bak"), "old output");
    EXPECT_EQ(Names(), (std::set<std::string>{"in.txt", "out.txt", "out.bak"}));
    EXPECT_EQ(Mode(Native("out.txt")), 0640);
    struct stat st {};
    ASSERT_EQ(stat(Native("out.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1100000000);
    // In TMP only the killed run's file is left, for the next start to clear.
    EXPECT_FALSE(TmpNames().contains(TempFileName()));
    EXPECT_TRUE(TmpNames().contains("TVL" + std::to_string(child) + ".tmp"));
    fs::remove(*HostPathGet(TempFolderGet()) + "/TVL" + std::to_string(child) + ".tmp");
}

TEST_F(JobHostileHostTest, FullOutputDiskDuringTheCopyMovesNothing) {
    Put("in.txt", std::string(50000, 'b'));
    Put("out.txt", "old output");
    Put("out.bak", "older output");
    TempFileCrossDeviceForce(true);
    const std::string folder = dir_;
    BinFileWriteFaultSet([folder](const std::string& path, int64_t at) {
        return WorkingCopy(folder, path) && at >= 20000 ? ENOSPC : 0;
    });
    EXPECT_EQ(Run("out.txt", "in.txt", 0), JobOutputDiskFull);
    EXPECT_EQ(Read("out.txt"), "old output");
    EXPECT_EQ(Read("out.bak"), "older output");
    EXPECT_EQ(Names(), (std::set<std::string>{"in.txt", "out.txt", "out.bak"}));
    EXPECT_FALSE(TmpNames().contains(TempFileName()));
}

TEST_F(JobHostileHostTest, TemporaryFileSwappedForALinkIsNeverWrittenThrough) {
    // While the pass writes, someone who may write to TMP puts a link (or a
    // file of their own) at the temporary name.
    Put("in.txt", std::string(100000, 'c') + "\r");
    const std::string temp = *HostPathGet(JobTempPathGet(form_));
    for (const bool asLink : {true, false}) {
        SCOPED_TRACE(asLink ? "link" : "file");
        const std::string victim = Put("victim.txt", "the victim's own file");
        chmod(Native("victim.txt").c_str(), 0600);
        bool swapped = false;
        view_.OnDoEvents = [&] {
            struct stat st {};
            if (swapped || lstat(temp.c_str(), &st) != 0) return;
            swapped = true;
            fs::rename(temp, Native("stolen"));
            if (asLink) {
                fs::create_symlink(Native("victim.txt"), temp);
            } else {
                test::WriteFile(temp, "planted");
            }
        };
        EXPECT_EQ(Run("out.txt", "in.txt", JobTextCnv), JobFailed);
        ASSERT_TRUE(swapped);
        EXPECT_EQ(Read("victim.txt"), "the victim's own file");
        EXPECT_EQ(Mode(Native("victim.txt")), 0600);
        EXPECT_FALSE(Exists("out.txt"));
        // What was planted is not the job's to remove.
        EXPECT_TRUE(fs::is_symlink(temp) == asLink && fs::exists(fs::symlink_status(temp)));
        fs::remove(temp);
        fs::remove(Native("stolen"));
    }
}

// A link at a name the job deletes or renames is deleted or renamed itself;
// the file it leads to keeps its bytes and its write protection.
TEST_F(JobHostileHostTest, LinksAtTheNamesTheJobChangesAreChangedThemselves) {
    struct Row {
        const char* what;
        int16_t fileMode;
        std::string link;    // the planted link
        std::string output;  // the job's output
        std::string input;   // the job's input
        bool linkKeptAs;     // the link survives, renamed to `keptAs`
        std::string keptAs;
    };
    const Row rows[] = {
        {"at the backup name", FileBackupBak, "a.bak", "a.txt", "in.txt", false, ""},
        {"at the output, backups off", 0, "b.txt", "b.txt", "in.txt", false, ""},
        {"at the output, kept as the backup", FileBackupBak, "c.txt", "c.txt", "in.txt", true,
         "c.bak"},
        {"as the input, source deleted", FileMotoDelete, "d.txt", "d.out", "d.txt", false, ""},
        {"at the output, to the trash", FileBackupTrash, "e.txt", "e.txt", "in.txt", false, ""},
    };
    Put("in.txt", "new\r");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string target = "protected-" + row.link;
        Put(target, "protected\r");
        chmod(Native(target).c_str(), 0444);
        fs::create_symlink(Native(target), Native(row.link));
        if (row.link == "a.bak") Put("a.txt", "old a");
        Setting.FileMode = row.fileMode;
        ASSERT_EQ(Run(row.output, row.input, JobTextCnv), JobDone);
        EXPECT_EQ(Read(target), "protected\r");
        EXPECT_EQ(Mode(Native(target)), 0444);
        EXPECT_FALSE(fs::is_symlink(Native(row.output)));
        EXPECT_EQ(Read(row.output), row.input == "in.txt" ? "new\r\n" : "protected\r\n");
        if (row.linkKeptAs) {
            EXPECT_TRUE(fs::is_symlink(Native(row.keptAs)));
        } else {
            EXPECT_FALSE(fs::is_symlink(Native(row.link)));
        }
    }
    EXPECT_EQ(Read("a.bak"), "old a");
}

}  // namespace
}  // namespace tavlo

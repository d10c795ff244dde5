// The per-file job's handling of the names around the output: a backup name
// that is the input itself, and the temporary file kept private while the
// conversion writes it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "jobs/HeadlessForm.h"
#include "jobs/Job.h"
#include "platform/DriveMap.h"
#include "settings/Setting.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {
namespace fs = std::filesystem;

class JobStepsTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Setting;
        Setting.FileMode = 0;
        Setting.ConvMode = ConvJisEuc;
        Setting.LineSize = 0;
        Setting.ChkSize = 10000;
        dir_ = test::FreshDir("jobsteps");
        form_.Running = true;
    }
    void TearDown() override { Setting = saved_; }

    std::string Native(const std::string& name) const { return dir_ + "/" + name; }
    std::string Win(const std::string& name) const { return test::WinPath(Native(name)); }

    SettingRecord saved_;
    std::string dir_;
    HeadlessForm form_;
};

TEST_F(JobStepsTest, BackupNameThatIsTheInputIsNeitherDeletedNorOverwritten) {
    // a.bak converted to a.txt while an older a.txt exists: keeping a.txt
    // under its backup name would destroy the source.
    for (const int16_t mode : {int16_t{FileBackupBak}, int16_t{FileBackupBak | FileMotoDelete}}) {
        test::WriteFile(Native("a.bak"), "source\r");
        test::WriteFile(Native("a.txt"), "old output");
        Setting.FileMode = mode;
        EXPECT_EQ(Tavlo(form_, Win("a.txt"), Win("a.bak"), JobTextCnv), JobFailed) << mode;
        EXPECT_EQ(test::ReadFile(Native("a.bak")), "source\r") << mode;
        EXPECT_EQ(test::ReadFile(Native("a.txt")), "old output") << mode;
        EXPECT_FALSE(form_.ProgressVisible);
    }
    // Any other input keeps the old output under that name as before.
    test::WriteFile(Native("b.txt"), "other\r");
    Setting.FileMode = FileBackupBak;
    ASSERT_EQ(Tavlo(form_, Win("a.txt"), Win("b.txt"), JobTextCnv), JobDone);
    EXPECT_EQ(test::ReadFile(Native("a.bak")), "old output");
    EXPECT_EQ(test::ReadFile(Native("a.txt")), "other\r\n");
}

TEST_F(JobStepsTest, TemporaryFileIsReadableByItsOwnerOnlyWhileItIsWritten) {
    test::WriteFile(Native("in.txt"), std::string(40000, 'a'));
    ASSERT_EQ(chmod(Native("in.txt").c_str(), 0644), 0);
    const std::string temp = *HostPathGet(JobTempPathGet(form_));
    int seenMode = -1;
    form_.OnDoEvents = [&] {
        struct stat st {};
        if (seenMode < 0 && lstat(temp.c_str(), &st) == 0) seenMode = st.st_mode & 0777;
    };
    ASSERT_EQ(Tavlo(form_, Win("out.txt"), Win("in.txt"), JobTextCnv), JobDone);
    EXPECT_EQ(seenMode, 0600);
    struct stat st {};
    ASSERT_EQ(stat(Native("out.txt").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_FALSE(fs::exists(temp));
}

}  // namespace
}  // namespace tavlo

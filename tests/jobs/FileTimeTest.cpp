// File time stamps: exact copies of the host's UTC stamps, and local
// calendar records over them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include "jobs/Job.h"
#include "platform/FileTime.h"
#include "settings/Setting.h"
#include "tests/jobs/WindowFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

// Runs the test under a zone with daylight-saving time (Central Europe),
// written as a POSIX rule so no zone database is needed.
class FileTimeTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = test::FreshDir("filetime"); }
    std::string Make(const std::string& name) {
        test::WriteFile(dir_ + "/" + name, "data");
        return dir_ + "/" + name;
    }
    static struct statx Stat(const std::string& native) {
        struct statx sx {};
        EXPECT_EQ(statx(AT_FDCWD, native.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx), 0);
        return sx;
    }

    test::EnvSet tz_{"TZ", "CET-1CEST,M3.5.0,M10.5.0/3"};
    std::string dir_;
};

TEST_F(FileTimeTest, SetsAndReadsLocalTimesInSummerAndWinter) {
    const std::string native = Make("a.txt");
    const std::string path = test::WinPath(native);
    const SYSTEMTIME winter{2003, 1, 3, 15, 8, 30, 0, 250};   // UTC+1
    const SYSTEMTIME summer{2003, 7, 2, 15, 8, 30, 45, 125};  // UTC+2
    ASSERT_EQ(FileTimeSet(path, SYSTEMTIME{1999, 1, 5, 1, 0, 0, 0, 0}, summer, winter), 0);

    const struct statx sx = Stat(native);
    EXPECT_EQ(sx.stx_mtime.tv_sec, 1058250645);  // 2003-07-15 06:30:45 UTC
    EXPECT_EQ(sx.stx_mtime.tv_nsec, 125000000u);
    EXPECT_EQ(sx.stx_atime.tv_sec, 1042615800);  // 2003-01-15 07:30:00 UTC

    SYSTEMTIME created, modified, accessed;
    ASSERT_EQ(FileTimeGet(path, created, modified, accessed), 0);
    EXPECT_EQ(modified, summer);
    EXPECT_EQ(accessed, winter);
    // The creation time cannot be set here; it is the birth time where the
    // file system keeps one, the last-write time otherwise.
    if (sx.stx_mask & STATX_BTIME) {
        EXPECT_EQ(created, LocalTimeFromUnix(sx.stx_btime.tv_sec, sx.stx_btime.tv_nsec));
    } else {
        EXPECT_EQ(created, modified);
    }
}

TEST_F(FileTimeTest, CopiedTimesGiveIdenticalUtcStamps) {
    const std::string from = Make("from.txt");
    const std::string to = Make("to.txt");
    for (const int64_t stamp : {int64_t{1035676799}, int64_t{1048986000}, int64_t{1700000000}}) {
        const timespec times[2] = {{static_cast<time_t>(stamp - 3600), 0},
                                   {static_cast<time_t>(stamp), 500000000}};
        ASSERT_EQ(utimensat(AT_FDCWD, from.c_str(), times, 0), 0);
        SYSTEMTIME c, m, a;
        ASSERT_EQ(FileTimeGet(test::WinPath(from), c, m, a), 0);
        ASSERT_EQ(FileTimeSet(test::WinPath(to), c, m, a), 0);
        const struct statx sf = Stat(from);
        const struct statx st = Stat(to);
        EXPECT_EQ(st.stx_mtime.tv_sec, sf.stx_mtime.tv_sec) << stamp;
        EXPECT_EQ(st.stx_mtime.tv_nsec, 500000000u);
        EXPECT_EQ(st.stx_atime.tv_sec, sf.stx_atime.tv_sec) << stamp;
    }
}

// The hour repeated at the end of daylight-saving time: 00:30 and 01:30 UTC
// on 2024-10-27 are both 02:30 local time in Central Europe. A copy of the
// times must give the same UTC stamps, to the nanosecond, and so must the job.
TEST_F(FileTimeTest, CopiesAreExactAlsoInTheRepeatedHour) {
    const std::string from = Make("from.txt");
    const std::string to = Make("to.txt");
    Make("in.txt");
    SettingRecord saved = Setting;
    Setting.FileMode = 0;
    test::HeadlessWindow w;
    MainController& form = w.window;
    form.Running = true;
    for (const int64_t stamp : {int64_t{1729989000}, int64_t{1729992600}}) {
        const timespec times[2] = {{static_cast<time_t>(stamp + 1), 987654321},
                                   {static_cast<time_t>(stamp), 123456789}};
        ASSERT_EQ(utimensat(AT_FDCWD, from.c_str(), times, 0), 0);
        FileStamps stamps;
        ASSERT_EQ(
            FileStampsGet(*HostPathResolve(test::WinPath(from), NameMatch::CaseBlind), stamps), 0);
        EXPECT_EQ(stamps.modified, (FileStamp{stamp, 123456789}));
        EXPECT_EQ(stamps.accessed, (FileStamp{stamp + 1, 987654321}));
        ASSERT_EQ(FileStampsSet(*HostPathResolve(test::WinPath(to), NameMatch::Exact), stamps), 0);
        EXPECT_EQ(Stat(to).stx_mtime.tv_sec, stamp);
        EXPECT_EQ(Stat(to).stx_mtime.tv_nsec, 123456789u);

        // Through the job, which reads the input's times before surveying it.
        ASSERT_EQ(utimensat(AT_FDCWD, (dir_ + "/in.txt").c_str(), times, 0), 0);
        const std::string out = "out" + std::to_string(stamp) + ".txt";
        ASSERT_EQ(Tavlo(form, test::WinPath(dir_ + "/" + out), test::WinPath(dir_ + "/in.txt"),
                        JobTextCnv),
                  JobDone);
        const struct statx sx = Stat(dir_ + "/" + out);
        EXPECT_EQ(sx.stx_mtime.tv_sec, stamp);
        EXPECT_EQ(sx.stx_mtime.tv_nsec, 123456789u);
        EXPECT_EQ(sx.stx_atime.tv_sec, stamp + 1);
        EXPECT_EQ(sx.stx_atime.tv_nsec, 987654321u);
    }
    Setting = saved;
}

TEST_F(FileTimeTest, FilesThatCannotBeOpenedGiveMinusOne) {
    const SYSTEMTIME marker{1990, 5, 2, 1, 2, 3, 4, 5};
    SYSTEMTIME c = marker, m = marker, a = marker;
    EXPECT_EQ(FileTimeGet(test::WinPath(dir_ + "/missing"), c, m, a), -1);
    EXPECT_EQ(c, marker);
    EXPECT_EQ(m, marker);
    EXPECT_EQ(a, marker);
    EXPECT_EQ(FileTimeSet(test::WinPath(dir_ + "/missing"), marker, marker, marker), -1);
    EXPECT_EQ(FileTimeGet("relative\\name.txt", c, m, a), -1);

    // Setting needs the file open for writing, as for a read-only file on Windows.
    const std::string ro = Make("ro.txt");
    chmod(ro.c_str(), 0444);
    if (access(ro.c_str(), W_OK) != 0) {
        EXPECT_EQ(FileTimeSet(test::WinPath(ro), marker, marker, marker), -1);
    }
    EXPECT_EQ(FileTimeGet(test::WinPath(ro), c, m, a), 0);
}

TEST_F(FileTimeTest, DateTimeAndSizeInWholeSeconds) {
    const std::string native = Make("s.txt");
    const timespec times[2] = {{1000000000, 0}, {1058250645, 900000000}};
    ASSERT_EQ(utimensat(AT_FDCWD, native.c_str(), times, 0), 0);
    SYSTEMTIME modified;
    int64_t size = 0;
    ASSERT_TRUE(FileDateTimeGet(test::WinPath(native), modified, size));
    EXPECT_EQ(modified, (SYSTEMTIME{2003, 7, 2, 15, 8, 30, 45, 0}));
    EXPECT_EQ(size, 4);
    EXPECT_FALSE(FileDateTimeGet(test::WinPath(dir_ + "/none"), modified, size));
}

}  // namespace
}  // namespace tavlo

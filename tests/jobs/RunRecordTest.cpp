// Within one run, a later file never replaces, moves away or deletes what an
// earlier file of the run made: it takes the next free name, and the run's
// record says which.
#include <gtest/gtest.h>

#include <filesystem>

#include "jobs/RunRecord.h"
#include "tests/jobs/JobFixture.h"

namespace tavlo {
namespace {
namespace fs = std::filesystem;

class RunRecordTest : public test::JobFixture {
protected:
    RunRecordTest() : JobFixture("record") {}
};

TEST_F(RunRecordTest, NumberedAndFreeNames) {
    const struct {
        const char* path;
        const char* second;
    } rows[] = {
        {"C:\\d\\memo.txt", "C:\\d\\memo(2).txt"},
        {"C:\\d\\archive.tar.gz", "C:\\d\\archive.tar(2).gz"},
        {"C:\\d\\readme", "C:\\d\\readme(2)"},
        {"C:\\d.x\\readme", "C:\\d.x\\readme(2)"},
        {"C:\\d\\memo.", "C:\\d\\memo(2)."},
    };
    for (const auto& r : rows) EXPECT_EQ(NumberedName(r.path, 2), r.second) << r.path;
    EXPECT_EQ(NumberedName("C:\\d\\memo.txt", 12), "C:\\d\\memo(12).txt");

    // Taken are names that exist in any letter case, and what the caller refuses.
    Put("memo(2).txt", "");
    Put("MEMO(3).TXT", "");
    fs::create_directory(Native("memo(4).txt"));
    EXPECT_EQ(FreeNameGet(Win("memo.txt")), Win("memo(5).txt"));
    EXPECT_EQ(FreeNameGet(Win("memo.txt"),
                          [this](const std::string& n) { return n == Win("memo(5).txt"); }),
              Win("memo(6).txt"));
}

// Two inputs with one output under every way of dealing with an existing
// output, source deletion included: both converted files stay, each source
// is deleted only once its data is safe, and the record names the new name.
TEST_F(RunRecordTest, ALaterFileTakesTheNextFreeName) {
    for (const int16_t fileMode :
         {int16_t{0}, int16_t{FileBackupBak}, int16_t{FileBackupTrash}, int16_t{FileMotoDelete},
          int16_t{FileBackupBak | FileMotoDelete}}) {
        const std::string dir = "m" + std::to_string(fileMode) + "/";
        Put(dir + "one.txt", "one\r");
        Put(dir + "two.txt", "two\r");
        Setting.FileMode = fileMode;
        RunRecord record;
        {
            RunRecordScope scope(record);
            ASSERT_EQ(Run(dir + "memo.txt", dir + "one.txt", JobTextCnv), JobDone);
            ASSERT_EQ(Run(dir + "memo.txt", dir + "two.txt", JobTextCnv), JobDone);
        }
        EXPECT_EQ(Read(dir + "memo.txt"), "one\r\n") << fileMode;
        EXPECT_EQ(Read(dir + "memo(2).txt"), "two\r\n") << fileMode;
        EXPECT_FALSE(Exists(dir + "memo.bak")) << fileMode;
        EXPECT_EQ(Exists(dir + "one.txt"), !(fileMode & FileMotoDelete)) << fileMode;
        ASSERT_EQ(record.Renames().size(), 1u);
        EXPECT_EQ(record.Renames()[0].planned, Win(dir + "memo.txt"));
        EXPECT_EQ(record.Renames()[0].given, Win(dir + "memo(2).txt"));
    }
    // Outside a run the output is replaced as FileMode says.
    Put("x.txt", "x\r");
    ASSERT_EQ(Run("m0/memo.txt", "x.txt", JobTextCnv), JobDone);
    EXPECT_EQ(Read("m0/memo.txt"), "x\r\n");
}

// In place, memo.txt, memo.doc and memo.csv share the backup name memo.bak:
// each original keeps a backup of its own. A backup from before the run is
// still replaced, as the backup setting asks.
TEST_F(RunRecordTest, EveryOriginalKeepsItsOwnBackup) {
    Setting.FileMode = FileBackupBak;
    Put("memo.bak", "from an earlier run");
    RunRecord record;
    {
        RunRecordScope scope(record);
        for (const char* name : {"memo.txt", "memo.doc", "memo.csv"}) {
            Put(name, std::string(name) + "\r");
            ASSERT_EQ(Run(name, name, JobTextCnv), JobDone) << name;
        }
    }
    EXPECT_EQ(Read("memo.bak"), "memo.txt\r");
    EXPECT_EQ(Read("memo(2).bak"), "memo.doc\r");
    EXPECT_EQ(Read("memo(3).bak"), "memo.csv\r");
    EXPECT_EQ(Read("memo.csv"), "memo.csv\r\n");
    ASSERT_EQ(record.Renames().size(), 2u);
    EXPECT_EQ(record.Renames()[1].given, Win("memo(3).bak"));
    EXPECT_EQ(record.Renames()[1].keptOf, Win("memo.csv"));
    // The message shows the paths as a person on this host reads them.
    EXPECT_NE(RunRenamesText(record).find(Native("memo.bak") + " -> " + Native("memo(2).bak")),
              std::string::npos);
}

// A file the run made is no source to delete: converting the run's own
// output again leaves it in place.
TEST_F(RunRecordTest, AFileTheRunMadeIsNeverDeletedAsASource) {
    Setting.FileMode = FileMotoDelete;
    Put("a.txt", "a\r");
    RunRecord record;
    RunRecordScope scope(record);
    ASSERT_EQ(Run("b.txt", "a.txt", JobTextCnv), JobDone);
    ASSERT_EQ(Run("c.txt", "b.txt", 0), JobDone);
    EXPECT_FALSE(Exists("a.txt"));
    EXPECT_EQ(Read("b.txt"), "a\r\n");
    EXPECT_EQ(Read("c.txt"), "a\r\n");
}

}  // namespace
}  // namespace tavlo

namespace tavlo {
namespace {

TEST(RunNotices, GroupsByHeadingAndCountsWhatIsNotShown) {
    RunNotices notices;
    EXPECT_EQ(notices.Text(), "");
    for (int i = 1; i <= 32; ++i) notices.Add("A", "a" + std::to_string(i));
    notices.Add("B", "b1");
    std::string expected = "A";
    for (int i = 1; i <= 30; ++i) expected += "\r\na" + std::to_string(i);
    expected += "\r\nほか 2 件\r\n\r\nB\r\nb1";
    EXPECT_EQ(notices.Text(), expected);

    RunRecord record;
    EXPECT_EQ(RunEndText(record), "");
    record.Notices().Add("B", "b1");
    EXPECT_EQ(RunEndText(record), "B\r\nb1");
}

}  // namespace
}  // namespace tavlo

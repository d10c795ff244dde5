// Names that differ only in letter case are two files on this host. Finding
// may be case-blind (what a person typed); a delete, replace, move, trash or
// backup only ever touches the file of exactly the name given.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/BinFile.h"
#include "platform/Cp932.h"
#include "platform/FileMove.h"
#include "platform/FileSys.h"
#include "platform/FileTime.h"
#include "platform/Trash.h"
#include "tests/jobs/JobFixture.h"
#include "tests/jobs/MacBinaryFixture.h"

namespace tavlo {
namespace {
namespace fs = std::filesystem;

class CaseNamesTest : public test::JobFixture {
protected:
    CaseNamesTest() : JobFixture("case") {}
    int Mode(const std::string& rel) const {
        struct stat st {};
        return stat(Native(rel).c_str(), &st) == 0 ? int(st.st_mode & 07777) : -1;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Native())) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CaseNamesTest, OperationsOnANameTouchOnlyThatName) {
    Put("A.TXT", "upper");
    const int mode = Mode("A.TXT");
    // Finding is case-blind: what a person typed in another case is there.
    EXPECT_TRUE(FileExist(Win("a.txt")));
    EXPECT_FALSE(FileExist(Win("a.txt"), NameMatch::Exact));

    const SYSTEMTIME when{2001, 1, 1, 1, 0, 0, 0, 0};
    const struct {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> names;  // in the folder afterwards, besides A.TXT
    } rows[] = {
        {"delete", [&] { EXPECT_EQ(FileDelete(Win("a.txt")), -1); }, {}},
        {"move away", [&] { EXPECT_FALSE(FileMoveNoReplace(Win("a.txt"), Win("x"))); }, {}},
        {"move onto",
         [&] {
             Put("src", "moved");
             EXPECT_TRUE(FileMoveNoReplace(Win("src"), Win("a.txt")));
         },
         {"a.txt"}},
        {"trash", [&] { TrashMove(0, Win("a.txt")); }, {}},
        {"move aside", [&] { EXPECT_EQ(FileMoveAside(Win("a.txt")), ""); }, {}},
        {"text file", [&] { EXPECT_EQ(TextFileOut(Win("a.txt"), "new"), 3); }, {"a.txt"}},
        {"create",
         [&] {
             BinFile f;
             EXPECT_TRUE(f.Open(Win("a.txt"), BinFile::Mode::Create));
         },
         {"a.txt"}},
        {"attributes", [&] { EXPECT_FALSE(AttrSet(Win("a.txt"), kAttrReadOnly)); }, {}},
        {"permissions", [&] { EXPECT_FALSE(FilePermSet(Win("a.txt"), 0400)); }, {}},
        {"times", [&] { EXPECT_EQ(FileTimeSet(Win("a.txt"), when, when, when), -1); }, {}},
    };
    for (const auto& row : rows) {
        row.act();
        EXPECT_EQ(Read("A.TXT"), "upper") << row.what;
        EXPECT_EQ(Mode("A.TXT"), mode) << row.what;
        std::vector<std::string> expected = row.names;
        expected.insert(expected.begin(), "A.TXT");
        EXPECT_EQ(Names(), expected) << row.what;
        fs::remove(Native("a.txt"));
    }
}

// Converting A.TXT and then a.txt in place with backups on keeps both
// originals and both conversions.
TEST_F(CaseNamesTest, InPlaceRunsOverTwoSpellingsKeepEveryFile) {
    Setting.FileMode = FileBackupBak;
    Put("A.TXT", "UPPER\rl\r\n");
    Put("a.txt", "lower\rl\r");
    ASSERT_EQ(Run("A.TXT", "A.TXT", JobTextCnv), JobDone);
    ASSERT_EQ(Run("a.txt", "a.txt", JobTextCnv), JobDone);
    EXPECT_EQ(Names(), (std::vector<std::string>{"A.TXT", "A.bak", "a.bak", "a.txt"}));
    EXPECT_EQ(Read("A.TXT"), "UPPER\r\nl\r\n");
    EXPECT_EQ(Read("A.bak"), "UPPER\rl\r\n");
    EXPECT_EQ(Read("a.txt"), "lower\r\nl\r\n");
    EXPECT_EQ(Read("a.bak"), "lower\rl\r");
}

// A proposed Memo.txt beside an unrelated MEMO.TXT is a new file, whatever
// FileMode says about existing outputs; MEMO.TXT is neither kept as a
// backup, trashed nor deleted.
TEST_F(CaseNamesTest, ANewOutputBesideAnotherSpellingLeavesItAlone) {
    test::MacBinarySpec spec;
    spec.name = "Memo";
    spec.data = "memo\rtext\r";
    Put("m.bin", test::MacBinaryFile(spec));
    for (const int16_t fileMode : {int16_t{0}, int16_t{FileBackupBak}, int16_t{FileBackupTrash},
                                   int16_t{FileMotoDelete | FileMacName}}) {
        Put("MEMO.TXT", "unrelated");
        Setting.FileMode = fileMode;
        ASSERT_EQ(Run("Memo.txt", "m.bin", JobMBCut | JobTextCnv), JobDone) << fileMode;
        EXPECT_EQ(Read("MEMO.TXT"), "unrelated") << fileMode;
        EXPECT_EQ(Read("Memo.txt"), "memo\r\ntext\r\n") << fileMode;
        EXPECT_FALSE(Exists("Memo.bak"));
        EXPECT_FALSE(Exists("MEMO.bak"));
        fs::remove(Native("Memo.txt"));
        if (!Exists("m.bin")) Put("m.bin", test::MacBinaryFile(spec));
    }
}

// An input typed in a third spelling matches neither of two stored ones:
// nothing is read, converted or deleted.
TEST_F(CaseNamesTest, AnAmbiguousInputIsNotFound) {
    Setting.FileMode = FileMotoDelete;
    Put("dup.txt", "one\r");
    Put("DUP.TXT", "two\r");
    EXPECT_EQ(Run("out.txt", "Dup.txt", JobTextCnv), JobNoInputFile);
    EXPECT_EQ(Names(), (std::vector<std::string>{"DUP.TXT", "dup.txt"}));
    // Spelled as stored, each is its own file.
    ASSERT_EQ(Run("out.txt", "DUP.TXT", JobTextCnv), JobDone);
    EXPECT_EQ(Read("out.txt"), "two\r\n");
    EXPECT_EQ(Read("dup.txt"), "one\r");
}

}  // namespace
}  // namespace tavlo

// Runs over the files a person keeps today never lose an original: a second
// in-place run over a folder, sources with a resource fork, AppleSingle and
// AppleDouble files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <set>

#include "jobs/Job.h"
#include "jobs/RunBatch.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "tests/jobs/FileFixture.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/jobs/WindowFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

class OriginalKeepTest : public test::FileFixture {
protected:
    OriginalKeepTest() : FileFixture("keep") {}
    void SetUp() override {
        saved_ = Setting;
        Setting = SettingRecord{};  // .bak, Mac name, folders, sub-folders
        SuffixTableDefault(SuffixTableCurrent);
        oldData_ = getenv("XDG_DATA_HOME");
        data_ = test::FreshDir("keep-data");
        setenv("XDG_DATA_HOME", data_.c_str(), 1);
    }
    void TearDown() override {
        setenv("XDG_DATA_HOME", oldData_.c_str(), 1);
        Setting = saved_;
        SuffixTableCurrent.clear();
    }
    // A trash folder that cannot be made: its parent is a file.
    void TrashBlock() {
        test::WriteFile(data_ + "/blocker", "");
        setenv("XDG_DATA_HOME", (data_ + "/blocker/data").c_str(), 1);
    }
    RunResult Click(const std::string& in, const std::string& out) {
        form_.FieldTextSet(FieldId::InFile, in);
        form_.FieldTextSet(FieldId::OutFile, out);
        return form_.comTavlo_Click();
    }
    // The contents found in the folder and in the trash, which each case
    // that uses it has to itself.
    std::multiset<std::string> Kept(const std::string& rel, bool trash) const {
        std::multiset<std::string> kept;
        for (const auto& [name, bytes] : FilesBelow(Native(rel))) kept.insert(bytes);
        if (trash) {
            for (const auto& [name, bytes] : FilesBelow(data_ + "/Trash/files")) kept.insert(bytes);
            fs::remove_all(data_ + "/Trash");
        }
        return kept;
    }
    std::string Told() const {
        std::string text;
        for (const MsgBoxRequest& box : w_.view.Boxes.Shown) text += box.text + "\n";
        return text;
    }

    SettingRecord saved_;
    std::string oldData_, data_;
    test::HeadlessWindow w_;
    MainController& form_ = w_.window;
};

// Shift-JIS texts of the kinds a Macintosh leaves: CR line ends, MacJapanese,
// NUL bytes among the text.
const std::map<std::string, std::string> kOriginals = {
    {"a.txt", "Hello\rWorld\r"},
    {"b.txt", "\x83\x65\x83\x4c\x83\x58\x83\x67\r\x82\xa0\r"},
    {"c.txt", std::string(300, 'x') + std::string("\r\0line\r", 7)},
};

TEST_F(OriginalKeepTest, ASecondInPlaceRunOverAFolderKeepsEveryOriginal) {
    for (const bool trash : {true, false}) {
        SCOPED_TRACE(trash ? "trash" : "no trash");
        const std::string folder = trash ? "t" : "n";
        if (!trash) TrashBlock();
        for (const auto& [name, bytes] : kOriginals) Put(folder + "/" + name, bytes);
        ASSERT_EQ(Click(Win(folder), Win(folder)), RunDone) << Told();
        for (const auto& [name, bytes] : kOriginals) {
            EXPECT_EQ(Read(folder + "/" + fs::path(name).stem().string() + ".bak"), bytes);
        }
        ASSERT_EQ(Click(Win(folder), Win(folder)), RunDone) << Told();
        const std::multiset<std::string> kept = Kept(folder, trash);
        for (const auto& [name, bytes] : kOriginals) EXPECT_EQ(kept.count(bytes), 1u) << name;
        if (trash) {
            EXPECT_EQ(Told(), "");
        } else {
            // The older backups stay beside the new ones, and the run says so.
            EXPECT_EQ(Read(folder + "/a(2).bak"), kOriginals.at("a.txt"));
            EXPECT_NE(
                Told().find("ゴミ箱に移動できないため、次の古いﾊﾞｯｸｱｯﾌﾟは別の名前で残しました\r\n"),
                std::string::npos)
                << Told();
            EXPECT_NE(
                Told().find(Native(folder + "/a.bak") + " -> " + Native(folder + "/a(2).bak")),
                std::string::npos)
                << Told();
        }
        w_.view.Boxes.Shown.clear();
    }
}

TEST_F(OriginalKeepTest, ABackupConvertedInPlaceOrDisplacedGoesAsideNotAway) {
    struct Row {
        const char* what;
        std::string in, out;
    };
    const Row rows[] = {
        {"a backup converted in place", "x.bak", "x.bak"},
        {"a new backup takes an older one's name", "in.txt", "x.txt"},
    };
    for (const bool trash : {true, false}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.what) + (trash ? ", trash" : ", no trash"));
            const std::string folder = std::string(trash ? "t" : "n") + std::to_string(&row - rows);
            if (!trash) TrashBlock();
            Put(folder + "/x.bak", "older text\rline two\r");
            Put(folder + "/x.txt", "old text\rline two\r");
            Put(folder + "/in.txt", "new text\rline two\r");
            ASSERT_EQ(Click(Win(folder + "/" + row.in), Win(folder + "/" + row.out)), RunDone)
                << Told();
            const std::multiset<std::string> kept = Kept(folder, trash);
            EXPECT_EQ(kept.count("older text\rline two\r"), 1u);
            if (!trash) {
                EXPECT_EQ(Read(folder + "/x(2).bak"), "older text\rline two\r");
            }
            w_.view.Boxes.Shown.clear();
        }
    }
}

TEST_F(OriginalKeepTest, ASourceWithAResourceForkIsNeverDeleted) {
    Setting.FileMode |= FileMotoDelete;
    struct Row {
        const char* what;
        test::MacBinarySpec spec;
        bool kept;
    };
    test::MacBinarySpec suitcase;
    suitcase.name = "Osaka";
    suitcase.type = "FFIL";
    suitcase.creator = "DMOV";
    suitcase.rsrc = std::string(3000, '\x05');
    test::MacBinarySpec letter;
    letter.name = "Letter";
    letter.data = "Hello\r";
    letter.rsrc = std::string(200, '\x07');
    test::MacBinarySpec plain = letter;
    plain.name = "Plain";
    plain.rsrc.clear();
    const Row rows[] = {
        {"font suitcase, empty data fork", suitcase, true},
        {"text with a resource fork", letter, true},
        {"text without one", plain, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string rel = std::string("f") + std::to_string(&row - rows) + "/in.bin";
        const std::string bytes = test::MacBinaryFile(row.spec);
        Put(rel, bytes);
        ASSERT_EQ(Click(Win(rel), Win(rel + ".out")), RunDone) << Told();
        EXPECT_EQ(Exists(rel), row.kept);
        if (row.kept) {
            EXPECT_EQ(Read(rel), bytes);
            EXPECT_EQ(Told(),
                      "次の変換元はﾘｿｰｽﾌｫｰｸを含み、出力には入らないため、削除せずに残しました\r\n" +
                          Native(rel) + "\n");
        } else {
            EXPECT_EQ(Told(), "");
        }
        w_.view.Boxes.Shown.clear();
    }
}

TEST_F(OriginalKeepTest, AppleDoubleFilesAreNoMacBinary) {
    Setting.FileMode |= FileMotoDelete;
    const std::string rel = "ad/memo";
    std::string text;
    for (int i = 0; i < 20; ++i) text += "Hello\rWorld\r";
    const std::string bytes = test::AppleSingleFile('\x07', text);
    Put(rel, bytes);
    form_.FieldTextSet(FieldId::InFile, Win(rel));
    // No Macintosh name proposed, no header to cut.
    EXPECT_EQ(form_.FieldText(FieldId::OutFile), Win(rel));
    EXPECT_FALSE(form_.CheckValue(CheckId::MBCut));
    EXPECT_EQ(form_.Controls().InfoLine, "ﾊﾞｲﾅﾘｰ  ");
    // Even asked to cut a header, the job copies the file whole.
    form_.Running = true;
    ASSERT_EQ(Tavlo(form_, Win(rel + ".out"), Win(rel), JobMBCut), JobDone);
    form_.Running = false;
    EXPECT_EQ(Read(rel + ".out"), bytes);
}

}  // namespace
}  // namespace tavlo

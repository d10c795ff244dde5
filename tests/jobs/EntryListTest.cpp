// Entry lists: splitting and building lists, what one file needs, and the
// evaluation of files, folders, patterns and lists with its counters.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "jobs/EntryList.h"
#include "settings/Setting.h"
#include "suffix/SuffixTable.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/jobs/WindowRunFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

const std::string kCrText = "Hello\rWorld\r";        // needs conversion
const std::string kDosText = "Hello\r\nWorld\r\n";   // needs nothing
const std::string kBinary = std::string(600, '\0');  // binary

class EntryListTest : public test::WindowRunFixture {
protected:
    EntryListTest() : WindowRunFixture("entries") {}
};

TEST(CommaToDim, Table) {
    struct Row {
        std::string text;
        std::vector<std::string> entries;
    };
    const Row rows[] = {
        {"", {}},
        {"   ", {}},
        {"C:\\a.txt", {"C:\\a.txt"}},
        {"\"C:\\a,b.txt\", \"C:\\c.txt\"", {"C:\\a,b.txt", "C:\\c.txt"}},
        {"C:\\a,b.txt, C:\\c.txt", {"C:\\a", "b.txt", "C:\\c.txt"}},
        {"  \"C:\\a.txt\" x, \"C:\\b\"", {"C:\\a.txt"}},  // text after the quote is ignored
        {"\"C:\\a\",\"C:\\b\",", {"C:\\a", "C:\\b"}},     // trailing comma: no empty entry
        {"\"C:\\a\",,\"C:\\b\"", {"C:\\a", "", "C:\\b"}},
        {"a  ,b", {"a", "b"}},
        {"\"C:\\a\",\"C:\\b", {"C:\\a", "C:\\b"}},  // missing closing quote
        {"\"\"", {""}},
        {"\"日本,語\",ﾃｽﾄ", {"日本,語", "ﾃｽﾄ"}},
    };
    for (const Row& r : rows) {
        std::vector<std::string> got = {"stale"};
        EXPECT_EQ(CommaToDim(r.text, got), int(r.entries.size())) << r.text;
        EXPECT_EQ(got, r.entries) << r.text;
    }
}

TEST(NullToComma, Table) {
    using namespace std::string_literals;
    EXPECT_EQ(NullToComma("C:\\d\0a.txt\0b.txt"s), "\"C:\\d\\a.txt\",\"C:\\d\\b.txt\"");
    EXPECT_EQ(NullToComma("C:\\\0a.txt\0D:\\x\\b.txt"s), "\"C:\\a.txt\",\"D:\\x\\b.txt\"");
    EXPECT_EQ(NullToComma("C:\\d\0a.txt\0b.txt\0\0"s), "\"C:\\d\\a.txt\",\"C:\\d\\b.txt\"");
}

TEST_F(EntryListTest, ChangeValueTable) {
    struct Row {
        const char* what;
        std::string bytes;
        int16_t convMode;
        int16_t expect;
        int16_t outCode = 0;
    };
    const std::string kEuc = "\xa4\xa2\xa4\xa4\xa4\xa6\xa4\xa8\xa4\xaa\xc6\xfc\xcb\xdc\r\n";
    const Row rows[] = {
        {"plain CR text", kCrText, 0x000C, 1},
        {"plain LF text", "ab\ncd\n", 0x000C, 1},
        {"MacBinary CR text", test::MacBinaryFile("m", kCrText), 0x000C, 3},
        {"MacBinary binary", test::MacBinaryFile("m", kBinary), 0x000C, 2},
        {"MacBinary DOS text", test::MacBinaryFile("m", kDosText), 0x000C, 2},
        {"plain binary", kBinary, 0x000C, 0},
        {"DOS text, no EOF wanted", kDosText, 0x000C, 0},
        {"DOS text, EOF wanted", kDosText, 0x000D, 1},
        {"DOS text with EOF, none wanted", kDosText + "\x1a", 0x000C, 1},
        {"DOS text with EOF, wanted", kDosText + "\x1a", 0x000D, 0},
        {"EUC text converted", kEuc, 0x000C, 1},
        {"EUC text not recognised", kEuc, 0x0008, 0},
        // A UTF-8 output code rewrites every text, never a binary file.
        {"DOS text, UTF-8 output", kDosText, 0x000C, 1, 1},
        {"DOS text with EOF, wanted, UTF-8 output", kDosText + "\x1a", 0x000D, 1, 3},
        {"MacBinary DOS text, UTF-8 output", test::MacBinaryFile("m", kDosText), 0x000C, 3, 2},
        {"plain binary, UTF-8 output", kBinary, 0x000C, 0, 1},
    };
    int n = 0;
    for (const Row& r : rows) {
        Setting.ConvMode = r.convMode;
        Setting.OutCode = r.outCode;
        std::string out;
        EXPECT_EQ(ChangeValue(form_, out, Put("cv" + std::to_string(++n), r.bytes)), r.expect)
            << r.what;
    }
}

TEST_F(EntryListTest, ChangeValueProposesTheOutputName) {
    const std::string mac = Put("in.bin", test::MacBinaryFile("Budget 3/97", kCrText));
    const std::string plain = Put("plain.txt", kCrText);
    std::string out;
    ChangeValue(form_, out, mac);
    EXPECT_EQ(out, Win() + "\\Budget 3／97.txt");
    ChangeValue(form_, out, plain);
    EXPECT_EQ(out, plain);
    Setting.FileMode &= ~FileMacName;
    ChangeValue(form_, out, mac);
    EXPECT_EQ(out, mac);
    Setting.FileMode |= FileMacName;
    // A Macintosh name that gives no usable name leaves the output empty.
    ChangeValue(form_, out, Put("dots.bin", test::MacBinaryFile("..", kCrText)));
    EXPECT_EQ(out, "");
    // Names that are no file leave the output as passed.
    for (const std::string& name :
         {Win("missing.txt"), Win(), Win("*.txt"), std::string("rel.txt")}) {
        out = "as passed";
        EXPECT_EQ(ChangeValue(form_, out, name), 0) << name;
        EXPECT_EQ(out, "as passed") << name;
    }
}

// A tree of 12 files in the entry folder and two sub-folders; 5 need work.
class EntryTreeTest : public EntryListTest {
protected:
    void SetUp() override {
        EntryListTest::SetUp();
        Put("top/a.txt", kCrText);
        Put("top/b.txt", kDosText);
        Put("top/c.bin", test::MacBinaryFile("Memo", kCrText));
        Put("top/d.bin", kBinary);
        Put("top/sub1/e.txt", kCrText);
        Put("top/sub1/f.txt", kDosText);
        Put("top/sub1/g", test::MacBinaryFile("Picture", kBinary));
        Put("top/sub2/h.txt", "ab\ncd\n");
        for (const char* n : {"i", "j", "k", "l"}) Put(std::string("top/sub2/") + n, kDosText);
    }
    std::string Eval(const std::string& input) {
        form_.TargetList.clear();
        std::string out = "stale";
        EntryGet(form_, out, input);
        return out;
    }
    // The targets found, as "marks path -> output" (in any order).
    std::set<std::string> Targets() const {
        std::set<std::string> lines;
        for (const Target& t : form_.TargetList) {
            lines.insert(std::string(t.textCnv ? "○" : "－") + (t.mbCut ? "○ " : "－ ") + t.path +
                         " -> " + t.output);
        }
        return lines;
    }
    // The line of a target whose output is its input.
    std::string Same(const char* marks, const std::string& rel) const {
        return marks + (" " + Win(rel)) + " -> " + Win(rel);
    }
};

TEST_F(EntryTreeTest, FolderWithSubFolders) {
    std::vector<std::string> shown;
    view_.OnDoEvents = [&] {
        if (shown.empty() || shown.back() != form_.InfoLine()) shown.push_back(form_.InfoLine());
    };
    EXPECT_EQ(Eval(Win("top")), Win("top"));  // a folder proposes no output of its own
    EXPECT_EQ(form_.InfoLine(), "一括  ﾌｫﾙﾀﾞ：3  ﾌｧｲﾙ：5／12");
    // Each target with what it needs and the output the run gives it.
    EXPECT_EQ(Targets(), (std::set<std::string>{
                             Same("○－", "top/a.txt"),
                             "○○ " + Win("top/c.bin") + " -> " + Win("top/Memo.txt"),
                             Same("○－", "top/sub1/e.txt"),
                             "－○ " + Win("top/sub1/g") + " -> " + Win("top/sub1/Picture.txt"),
                             Same("○－", "top/sub2/h.txt"),
                         }));
    EXPECT_EQ(form_.TargetCount(), 5);
    // The counter line was kept up to date during the walk.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.front(), "一括  ﾌｫﾙﾀﾞ：0  ﾌｧｲﾙ：0／0");
}

TEST_F(EntryTreeTest, FolderOptions) {
    Setting.FileMode &= ~FileSubDir;
    EXPECT_EQ(Eval(Win("top")), Win("top"));
    EXPECT_EQ(form_.InfoLine(), "一括  ﾌｫﾙﾀﾞ：1  ﾌｧｲﾙ：2／4");
    Setting.FileMode &= ~(FileSelDir | FileSubDir);
    EXPECT_EQ(Eval(Win("top")), Win("top"));
    EXPECT_EQ(form_.InfoLine(), "一括  ﾌｧｲﾙ：0／0");
    EXPECT_TRUE(form_.TargetList.empty());
}

TEST_F(EntryTreeTest, WildcardPattern) {
    EXPECT_EQ(Eval(Win("top") + "\\*.txt"), Win("top") + "\\");
    EXPECT_EQ(form_.InfoLine(), "一括  ﾌｫﾙﾀﾞ：0  ﾌｧｲﾙ：1／2");
    EXPECT_EQ(Targets(), (std::set<std::string>{Same("○－", "top/a.txt")}));
    // A direct match keeps its own name in the run, even a MacBinary file.
    EXPECT_EQ(Eval(Win("top") + "\\c.*"), Win("top") + "\\");
    EXPECT_EQ(Targets(), (std::set<std::string>{Same("○○", "top/c.bin")}));
    // Matching folders are walked as folder entries, their files with the
    // names they get there.
    EXPECT_EQ(Eval(Win("top") + "\\sub?"), Win("top") + "\\");
    EXPECT_EQ(form_.InfoLine(), "一括  ﾌｫﾙﾀﾞ：2  ﾌｧｲﾙ：3／8");
    EXPECT_EQ(Targets().count("－○ " + Win("top/sub1/g") + " -> " + Win("top/sub1/Picture.txt")),
              1u);
    // A pattern without folder part, or in a missing folder, proposes nothing.
    EXPECT_EQ(Eval("*.txt"), "*.txt");
    EXPECT_EQ(Eval(Win("none") + "\\*.txt"), Win("none") + "\\");
    EXPECT_EQ(form_.InfoLine(), "一括  ﾌｫﾙﾀﾞ：0  ﾌｧｲﾙ：0／0");
}

TEST_F(EntryTreeTest, QuotedListWithAMissingEntry) {
    const std::string in = "\"" + Win("top/a.txt") + "\", \"" + Win("top/missing.txt") + "\",,\"" +
                           Win("top/c.bin") + "\"";
    EXPECT_EQ(Eval(in), "\"" + Win("top/a.txt") + "\",\"" + Win("top/missing.txt") + "\",\"" +
                            Win("top") + "\\Memo.txt\"");
    EXPECT_EQ(form_.InfoLine(), "一括  ﾌｫﾙﾀﾞ：0  ﾌｧｲﾙ：2／2");
    EXPECT_EQ(Targets(), (std::set<std::string>{
                             Same("○－", "top/a.txt"),
                             "○○ " + Win("top/c.bin") + " -> " + Win("top/Memo.txt"),
                         }));
    // A list of one entry proposes it without quotes; an empty text nothing.
    EXPECT_EQ(Eval("\"" + Win("top/c.bin") + "\""), Win("top") + "\\Memo.txt");
    EXPECT_EQ(Eval(""), "");
}

TEST_F(EntryTreeTest, DuringARunNothingIsWalked) {
    form_.Running = true;
    EntryCounters c;
    EXPECT_EQ(EntryGetSub1(form_, Win("top"), c), "");
    EXPECT_EQ(EntryGetSub1(form_, Win("top") + "\\*.txt", c), Win("top") + "\\");
    EXPECT_EQ(EntryGetSub1(form_, Win("top/c.bin"), c), Win("top") + "\\Memo.txt");
    EXPECT_EQ(c.Files + c.Folders + c.Entries + c.Targets, 0);
    EXPECT_TRUE(form_.TargetList.empty());
}

}  // namespace
}  // namespace tavlo

// tavlo-cli keeps every byte on this host: names that differ only in case,
// several files of one run with one output name, names built from type and
// creator, and names longer than the host allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "tests/cli/CliRunner.h"
#include "tests/jobs/MacBinaryFixture.h"
#include "tests/support/TestEnv.h"

namespace tavlo::test {
namespace {

namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

std::string MacBinaryNamed(const std::string& name, const std::string& data,
                           const std::string& type = "TEXT", const std::string& creator = "ttxt") {
    MacBinarySpec spec;
    spec.name = name;
    spec.type = type;
    spec.creator = creator;
    spec.data = data;
    return MacBinaryFile(spec);
}

class CliNamesTest : public ::testing::Test {
protected:
    CliRunner cli{"names"};
    std::string W(const std::string& rel) const { return cli.work + "/" + rel; }
    void Put(const std::string& rel, const std::string& bytes) const {
        fs::create_directories(fs::path(W(rel)).parent_path());
        WriteFile(W(rel), bytes);
    }
    // The sorted contents of the files of a folder whose names end so.
    std::vector<std::string> Contents(const std::string& folder, const std::string& ending) const {
        std::vector<std::string> out;
        for (const auto& [name, bytes] : FolderFiles(W(folder)))
            if (name.ends_with(ending)) out.push_back(bytes);
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(CliNamesTest, NamesThatDifferInCaseStayApart) {
    Put("d/A.TXT", "UPPER\rl\r\n");
    Put("d/a.txt", "lower\rl\r");
    ASSERT_EQ(cli.Run({"d/A.TXT"}).status, 0);
    const CliResult second = cli.Run({"d/a.txt"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(FolderFiles(W("d")), (Files{{"A.TXT", "UPPER\r\nl\r\n"},
                                          {"A.bak", "UPPER\rl\r\n"},
                                          {"a.bak", "lower\rl\r"},
                                          {"a.txt", "lower\r\nl\r\n"}}));

    // The Macintosh name Memo beside an unrelated MEMO.TXT, with backups off:
    // the list and the run both mean Memo.txt, and MEMO.TXT stays.
    Put("m/x.bin", MacBinaryNamed("Memo", "memo\rtext\r"));
    Put("m/MEMO.TXT", "unrelated");
    const CliResult list = cli.Run({"--list", "m/x.bin", "--set", "FileMode=0x0074"});
    EXPECT_NE(list.out.find(" -> " + W("m/Memo.txt") + "\n"), std::string::npos) << list.out;
    ASSERT_EQ(cli.Run({"m/x.bin", "--set", "FileMode=0x0074"}).status, 0);
    EXPECT_EQ(FolderFiles(W("m")), (Files{{"MEMO.TXT", "unrelated"},
                                          {"Memo.txt", "memo\r\ntext\r\n"},
                                          {"x.bin", MacBinaryNamed("Memo", "memo\rtext\r")}}));
}

// What a folder run writes or keeps as a backup is never replaced, moved away
// or deleted by a later file of the same run; the later file takes the next
// free name, the list shows it, and the run says so.
TEST_F(CliNamesTest, AFolderRunKeepsEverythingItMade) {
    // Two Macintosh names Memo, sources deleted, no backups.
    const std::string one = MacBinaryNamed("Memo", "one\rx\r");
    const std::string two = MacBinaryNamed("Memo", "two\rx\r");
    Put("twin/one.bin", one);
    Put("twin/two.bin", two);
    const std::vector<std::string> deleting = {"twin", "--set", "FileMode=0x0174"};
    std::vector<std::string> listArgs = deleting;
    listArgs.insert(listArgs.begin(), "--list");
    const CliResult list = cli.Run(listArgs);
    ASSERT_EQ(list.status, 0);
    EXPECT_NE(list.out.find(" -> " + W("twin/Memo.txt") + "\n"), std::string::npos) << list.out;
    EXPECT_NE(list.out.find(" -> " + W("twin/Memo(2).txt") + "\n"), std::string::npos) << list.out;
    const CliResult run = cli.Run(deleting);
    ASSERT_EQ(run.status, 0) << run.err;
    const Files twin = FolderFiles(W("twin"));
    ASSERT_EQ(twin.size(), 2u);
    EXPECT_EQ(twin[0].first, "Memo(2).txt");
    EXPECT_EQ(twin[1].first, "Memo.txt");
    // Which one came first is the folder's order; both are there.
    std::vector<std::string> converted = {twin[0].second, twin[1].second};
    std::sort(converted.begin(), converted.end());
    EXPECT_EQ(converted, (std::vector<std::string>{"one\r\nx\r\n", "two\r\nx\r\n"}));
    EXPECT_NE(run.err.find(W("twin/Memo.txt") + " -> " + W("twin/Memo(2).txt")), std::string::npos)
        << run.err;

    // In place, three originals with one backup name.
    Put("same/memo.txt", "txt\rA\r");
    Put("same/memo.doc", "doc\rB\r");
    Put("same/memo.csv", "csv\rC\r");
    ASSERT_EQ(cli.Run({"same"}).status, 0);
    EXPECT_EQ(Contents("same", ".bak"),
              (std::vector<std::string>{"csv\rC\r", "doc\rB\r", "txt\rA\r"}));

    // Four Macintosh names that are not Shift-JIS give one name four times.
    for (int i = 1; i <= 4; ++i)
        Put("odd/f" + std::to_string(i) + ".bin",
            MacBinaryNamed(std::string(1, char(0x80 + i)), "file " + std::to_string(i)));
    ASSERT_EQ(cli.Run({"odd"}).status, 0);
    EXPECT_EQ(Contents("odd", ".txt"),
              (std::vector<std::string>{"file 1", "file 2", "file 3", "file 4"}));
}

// Type and creator join the name made legal like it: "????" gives a name
// that the program can open again. Three dots make a name of their own.
TEST_F(CliNamesTest, NamesFromTypeAndCreatorCanBeOpenedAgain) {
    Put("m.bin", MacBinaryNamed("memo", "a\rb\r", "????", "????"));
    Put("dots.bin", MacBinaryNamed("...", "c\rd\r"));
    const CliResult r = cli.Run({"m.bin"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string out = "memo(？？？？).？？？？";
    ASSERT_TRUE(fs::exists(W(out)));
    const CliResult again = cli.Run({out, "-o", "again.txt"});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(ReadFile(W("again.txt")), "a\r\nb\r\n");
    ASSERT_EQ(cli.Run({"dots.bin"}).status, 0);
    EXPECT_EQ(ReadFile(W("....txt")), "c\r\nd\r\n");
}

TEST_F(CliNamesTest, ANameTooLongForThisHostIsAnOutputProblem) {
    std::string kana;
    for (int i = 0; i < 100; ++i) kana += "あ";  // 200 bytes of code page 932, 300 of UTF-8
    Put("a.txt", "a\r");
    const CliResult single = cli.Run({"a.txt", "-o", kana + ".txt"});
    EXPECT_EQ(single.status, 2);
    EXPECT_EQ(single.err, "tavlo-cli: 出力ﾌｧｲﾙ/ﾌｫﾙﾀﾞ名が長すぎます\n");
    const CliResult list = cli.Run({"a.txt", "a.txt", "-o", "b.txt", "-o", kana + ".txt"});
    EXPECT_EQ(list.status, 2);
    EXPECT_EQ(list.err, "tavlo-cli: 出力ﾌｧｲﾙ [" + W(kana + ".txt") + "] の名前が長すぎます\n");
    EXPECT_EQ(ReadFile(W("a.txt")), "a\r");
}

// An output whose name is an input still to convert (a.bin, Macintosh name
// b.txt, beside b.txt) takes the next free name in the list and in the run,
// backups off: the original b.txt is converted, not replaced.
TEST_F(CliNamesTest, AnOutputNeverTakesTheNameOfAnInputStillToConvert) {
    Put("in/a.bin", MacBinaryNamed("b.txt", "from a\rx\r"));
    Put("in/b.txt", "from b\rx\r");
    const CliResult list = cli.Run({"--list", "in", "--set", "FileMode=0x0074"});
    ASSERT_EQ(list.status, 0);
    EXPECT_NE(list.out.find(W("in/a.bin") + " -> " + W("in/b(2).txt") + "\n"), std::string::npos)
        << list.out;
    EXPECT_NE(list.out.find(W("in/b.txt") + " -> " + W("in/b.txt") + "\n"), std::string::npos)
        << list.out;
    const CliResult run = cli.Run({"in", "--set", "FileMode=0x0074"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FolderFiles(W("in")), (Files{{"a.bin", MacBinaryNamed("b.txt", "from a\rx\r")},
                                           {"b(2).txt", "from a\r\nx\r\n"},
                                           {"b.txt", "from b\r\nx\r\n"}}));
}

// An output whose name differs from the input's in case only is another
// file: it is written even when nothing needs converting, and the input is
// deleted when the source is to be.
TEST_F(CliNamesTest, AnOutputThatDiffersInCaseOnlyIsAnotherFile) {
    Put("c/A.txt", "dos\r\ntext\r\n");
    const CliResult copy = cli.Run({"c/A.txt", "-o", "c/a.txt"});
    ASSERT_EQ(copy.status, 0) << copy.err;
    EXPECT_EQ(FolderFiles(W("c")),
              (Files{{"A.txt", "dos\r\ntext\r\n"}, {"a.txt", "dos\r\ntext\r\n"}}));

    Put("d/B.txt", "mac\rtext\r");
    const CliResult moved = cli.Run({"d/B.txt", "-o", "d/b.txt", "--set", "FileMode=0x0175"});
    ASSERT_EQ(moved.status, 0) << moved.err;
    EXPECT_EQ(FolderFiles(W("d")), (Files{{"b.txt", "mac\r\ntext\r\n"}}));
}

}  // namespace
}  // namespace tavlo::test

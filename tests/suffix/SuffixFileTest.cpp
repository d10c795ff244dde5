/*
 * Checks how the extension table is written to its definition file and read back, which kinds of
 * line the file may hold, and what happens when it is missing, huge, read-only or cannot be
 * written. A table becomes text through SuffixTableText, then bytes through Cp932Encode, and
 * SuffixTableParse turns the bytes back into rows; loading and saving take the same way through a
 * real file. The folder comes from the environment variable TAVLO_PROGRAM_DIR, set before each
 * test. SuffixTableSave takes its rows from the global SuffixTableCurrent, so the tests fill that
 * first and clear it afterwards.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>

#include "platform/BinFile.h"
#include "platform/Cp932.h"
#include "suffix/SuffixFile.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

// Every test gets its own program folder.
class SuffixFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = test::FreshDir("program");
        // The last argument lets the new value replace the one left by the test before, since the
        // variable is not unset in between.
        setenv("TAVLO_PROGRAM_DIR", dir_.c_str(), 1);
    }
    std::string TxtPath() const { return dir_ + "/SfxTbl.txt"; }
    std::string OldPath() const { return dir_ + "/SfxTbl.old"; }
    SuffixTable Load() {
        // Starts with a row that no file contains, so a load that added to the table or left it
        // untouched would show up in the comparison.
        SuffixTable t = {{"stale", "X", "", ""}};
        SuffixTableLoad(t);
        return t;
    }
    std::string dir_;
};

SuffixTable Defaults() {
    SuffixTable t;
    SuffixTableDefault(t);
    return t;
}

// Splits at CR LF only, so a lone LF stays inside its line and spoils the comparison. For
// "a\r\nb\r\n" start moves from 0 to 3 to 6, the size of the text; anything after the last CR LF
// would leave start short of it.
std::vector<std::string> CrLfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    EXPECT_EQ(start, bytes.size()) << "every line ends with CR LF";
    return lines;
}

TEST_F(SuffixFileTest, PathsAreInTheProgramFolder) {
    // These functions give the path in Windows form, while TxtPath() and OldPath() give the host's
    // form for the test's own file access.
    EXPECT_EQ(SuffixFilePath(), test::WinPath(dir_) + "\\SfxTbl.txt");
    EXPECT_EQ(SuffixBackupPath(), test::WinPath(dir_) + "\\SfxTbl.old");
}

TEST_F(SuffixFileTest, MissingFileGivesTheBuiltInTable) {
    EXPECT_EQ(Load(), Defaults());
    // A folder of that name is no file either.
    fs::create_directory(TxtPath());
    EXPECT_EQ(Load(), Defaults());
}

// A file of gigabytes (sparse) is not read into memory: it is named, and the
// built-in table serves.
TEST_F(SuffixFileTest, AHugeFileGivesTheBuiltInTableAndIsNamed) {
    test::WriteFile(TxtPath(), "a\tA\r\n");
    // Extends the file to 2^30 bytes without writing them. The valid row at its start would turn
    // up in the table if the file were read after all.
    ASSERT_EQ(truncate(TxtPath().c_str(), int64_t{1} << 30), 0);
    SuffixTable t;
    EXPECT_EQ(SuffixTableLoad(t),
              "拡張子定義ﾌｧｲﾙ [" + TxtPath() + "] は大きすぎるため読み込みませんでした");
    EXPECT_EQ(t, Defaults());
}

TEST_F(SuffixFileTest, NameIsFoundWhateverItsLetterCase) {
    test::WriteFile(dir_ + "/sfxtbl.TXT", "a\tA\r\n");
    EXPECT_EQ(Load(), (SuffixTable{{"a", "A", "", ""}}));
}

TEST_F(SuffixFileTest, EmptyOrHeaderOnlyFileGivesAnEmptyTable) {
    test::WriteFile(TxtPath(), "");
    // A file that exists but has no rows counts as an empty table. Only a missing or oversized
    // file brings in the built-in one, so a user can keep the list empty.
    EXPECT_TRUE(Load().empty());
    test::WriteFile(TxtPath(), Cp932Encode(SuffixTableText({}, "2001/02/03")));
    EXPECT_TRUE(Load().empty());
}

TEST_F(SuffixFileTest, SaveWritesTheBuiltInTableAndReadsItBack) {
    SuffixTableCurrent = Defaults();
    ASSERT_EQ(SuffixTableSave(), "");
    const std::string bytes = test::ReadFile(TxtPath());
    const std::vector<std::string> lines = CrLfLines(bytes);
    // Five heading lines and 100 rows.
    ASSERT_EQ(lines.size(), 105u);
    const std::string rule = "/" + std::string(78, '-') + "/";
    EXPECT_EQ(lines[0], rule);
    EXPECT_EQ(lines[2], rule);
    const std::string l2 = Cp932Decode(lines[1]);
    const std::string head = "/ Tavlo 拡張子定義ファイル" + std::string(18, ' ') + "by Tavlo v2.9 ";
    // After the fixed part come ten characters of date and the closing " /", which makes 12.
    ASSERT_EQ(l2.size(), head.size() + 12) << l2;
    EXPECT_EQ(l2.substr(0, head.size()), head);
    const std::string date = l2.substr(head.size(), 10);  // yyyy/mm/dd
    // Only the shape of the date is checked, since its value depends on the day of the run:
    // slashes at positions 4 and 7, digits elsewhere.
    for (size_t i = 0; i < date.size(); ++i) {
        EXPECT_TRUE(i == 4 || i == 7 ? date[i] == '/' : std::isdigit(uint8_t(date[i]))) << l2;
    }
    EXPECT_EQ(l2.substr(head.size() + 10), " /");
    EXPECT_EQ(Cp932Decode(lines[3]),
              "/このファイルは Tavlo が自動で書き換えます。直接編集しないで下さい。");
    EXPECT_EQ(Cp932Decode(lines[4]), "/一応、ヘルプに説明が書いてあります。");
    EXPECT_EQ(lines[5], "sct\t..CT\t\tScitex Continuous Tone Image");
    EXPECT_EQ(lines[73], "\tTEXT\tCWIE\tCodeWarrior Document(.c .h .cpp .class)");
    EXPECT_EQ(Load(), Defaults());
    SuffixTableCurrent.clear();
}

TEST_F(SuffixFileTest, EntryLinesOmitEmptyTrailingFields) {
    const SuffixTable t = {
        {"txt", "TEXT", "", "Text Data"}, {"sit", "SIT!", "", ""}, {"doc", "WDBN", "MSWD", ""}};
    const std::vector<std::string> lines = CrLfLines(SuffixTableText(t, "2001/02/03"));
    ASSERT_EQ(lines.size(), 8u);
    // Only trailing empty fields are left out. The empty creator here stands between filled fields
    // and has to keep its place, or the description would be read as the creator.
    EXPECT_EQ(lines[5], "txt\tTEXT\t\tText Data");
    EXPECT_EQ(lines[6], "sit\tSIT!");
    EXPECT_EQ(lines[7], "doc\tWDBN\tMSWD");
}

struct ParseCase {
    const char* name;
    std::string file;  // UTF-8, converted to code page 932
    SuffixTable expect;
};

// A line starting with "Punct=" in any letter case makes the rest of that line the separator for
// the lines after it; with nothing after it, TAB stays. A line without the whole separator is
// dropped, like "a\tb" after "punct=;;" or "b>T" after "Punct=<>". "Punctuation" is an ordinary
// extension, because the keyword includes the equals sign.
TEST_F(SuffixFileTest, ParseLineKinds) {
    const ParseCase cases[] = {
        {"comma separator",
         "Punct=,\r\ntxt,TEXT,,Text Data\r\n",
         {{"txt", "TEXT", "", "Text Data"}}},
        {"keyword in lower case", "punct=;;\r\ntxt;;TEXT\r\na\tb\r\n", {{"txt", "TEXT", "", ""}}},
        {"empty rest keeps TAB", "Punct=\r\ntxt\tTEXT\r\n", {{"txt", "TEXT", "", ""}}},
        {"one leading dot goes",
         ".txt\tTEXT\r\n..txt\tTEXT\r\n",
         {{"txt", "TEXT", "", ""}, {".txt", "TEXT", "", ""}}},
        {"short line", "sit\tSIT!\r\n", {{"sit", "SIT!", "", ""}}},
        {"no separator, comment, empty line", "sit SIT!\r\n/x\ty\tz\r\n\r\n", {}},
        {"last line without CR LF", "a\tA\r\nb\tB", {{"a", "A", "", ""}}},
        {"LF alone ends a line too", "a\tA\nb\tB\r\n", {{"a", "A", "", ""}, {"b", "B", "", ""}}},
        {"lone CR is no line end", "a\tA\rb\tB\n", {{"a", "A\rb", "B", ""}}},
        {"fifth field ignored", "a\tA\tC\tD\tE\tF\r\n", {{"a", "A", "C", "D"}}},
        {"empty extension", "\tTEXT\tCWIE\r\n", {{"", "TEXT", "CWIE", ""}}},
        {"fields untrimmed", " a \t TEXT\r\n", {{" a ", " TEXT", "", ""}}},
        {"duplicates kept", "a\tA\r\na\tA\r\n", {{"a", "A", "", ""}, {"a", "A", "", ""}}},
        {"Shift-JIS text", "txt\tTEXT\t\t日本語のﾃｷｽﾄ\r\n", {{"txt", "TEXT", "", "日本語のﾃｷｽﾄ"}}},
        {"Shift-JIS separator", "Punct=、\r\ntxt、TEXT、、表示\r\n", {{"txt", "TEXT", "", "表示"}}},
        {"separator of several characters",
         "Punct=<>\r\na<>T<>C<>D<>E\r\nb>T\r\n",
         {{"a", "T", "C", "D"}}},
        {"keyword with trailing text only",
         "PUNCT=\t\r\nPunctuation\tmark\r\n",
         {{"Punctuation", "mark", "", ""}}},
    };
    for (const ParseCase& c : cases) {
        // The row already in the table has to vanish in each case, also where the file yields no
        // rows.
        SuffixTable t = {{"stale", "", "", ""}};
        SuffixTableParse(Cp932Encode(c.file), t);
        EXPECT_EQ(t, c.expect) << c.name;
    }
}

// Extensions that would read back as another kind of line, or lose their
// dot, get a "." in front, which reading takes away again.
TEST_F(SuffixFileTest, ExtensionsLikeOtherLineKindsSurviveSaveAndLoad) {
    // Without the extra dot, ".txt" would come back as "txt", "/x" would be skipped as a comment,
    // and "PUNCT=;" would change the separator for every line after it. The plain "doc" row comes
    // last to show that the separator is still TAB there.
    const SuffixTable t = {{".txt", "TEXT", "", ""},
                           {"/x", "TEXT", "", "Comment-like"},
                           {"PUNCT=;", "TEXT", "ttxt", ""},
                           {"punct=", "", "", ""},
                           {"doc", "WDBN", "MSWD", "After them"}};
    const std::vector<std::string> lines = CrLfLines(SuffixTableText(t, "2001/02/03"));
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[5], "..txt\tTEXT");
    EXPECT_EQ(lines[6], "./x\tTEXT\t\tComment-like");
    EXPECT_EQ(lines[7], ".PUNCT=;\tTEXT\tttxt");
    EXPECT_EQ(lines[9], "doc\tWDBN\tMSWD\tAfter them");
    SuffixTable back;
    SuffixTableParse(Cp932Encode(SuffixTableText(t, "2001/02/03")), back);
    EXPECT_EQ(back, t);
}

TEST_F(SuffixFileTest, JapaneseTextsSurviveSaveAndLoad) {
    // "表" and "ソ" end in the byte 0x5C in code page 932; half-width
    // katakana take one byte each.
    const SuffixTable t = {{"表", "ﾃｷｽﾄ", "ソ", "表示ソフトのﾃﾞｰﾀ"},
                           {"", "TEXT", "", "説明だけ"},
                           {"x", "", "", ""},
                           {"", "", "", ""}};
    SuffixTableCurrent = t;
    ASSERT_EQ(SuffixTableSave(), "");
    const std::string bytes = test::ReadFile(TxtPath());
    // Looks for the raw bytes of the first row. Each 0x5C is the second half of a double-byte
    // character and must reach the file as it is, not be taken for a backslash.
    EXPECT_NE(bytes.find("\r\n\x95\x5c\t\xc3\xb7\xbd\xc4\t\x83\x5c\t"), std::string::npos);
    const std::vector<std::string> lines = CrLfLines(bytes);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[6], Cp932Encode("\tTEXT\t\t説明だけ"));
    // One separator stays even when everything after the extension is empty. Without it the line
    // would have no separator and be skipped on reading, and the all-empty row would be an empty
    // line.
    EXPECT_EQ(lines[7], "x\t");
    EXPECT_EQ(lines[8], "\t");
    EXPECT_EQ(Load(), t);
    SuffixTableCurrent.clear();
}

TEST_F(SuffixFileTest, CommaFileIsSavedWithTabs) {
    test::WriteFile(TxtPath(), "Punct=,\r\ntxt,TEXT,,Text Data\r\n");
    SuffixTableCurrent = Load();
    ASSERT_EQ(SuffixTableSave(), "");
    const std::string bytes = test::ReadFile(TxtPath());
    // Saving uses TAB, which is the separator when none is named, so the file needs no "Punct="
    // line any more.
    EXPECT_EQ(bytes.find("Punct="), std::string::npos);
    EXPECT_NE(bytes.find("\r\ntxt\tTEXT\t\tText Data\r\n"), std::string::npos);
    SuffixTableCurrent.clear();
}

TEST_F(SuffixFileTest, FileBeyondTheFormatLimitIsReadWhole) {
    std::string file;
    for (int i = 0; i < 5000; ++i) file += "e" + std::to_string(i) + "\tTYPE\r\n";
    // Each line has eight characters besides its digits, so the 5000 lines come to 58890 bytes,
    // well past 32767.
    ASSERT_GT(file.size(), 32767u);
    test::WriteFile(TxtPath(), file);
    const SuffixTable t = Load();
    ASSERT_EQ(t.size(), 5000u);
    EXPECT_EQ(t.back().Suffix, "e4999");
}

TEST_F(SuffixFileTest, BackupCopiesAndReplacesTheOldFile) {
    SuffixTableBackup();  // nothing to copy
    EXPECT_FALSE(fs::exists(OldPath()));
    // The new text is shorter than the old backup, so bytes left over from the old contents would
    // show in the comparison.
    test::WriteFile(TxtPath(), "new\r\n");
    test::WriteFile(OldPath(), "older contents\r\n");
    fs::permissions(OldPath(), fs::perms::owner_write, fs::perm_options::remove);
    SuffixTableBackup();
    EXPECT_EQ(test::ReadFile(OldPath()), "new\r\n");
    EXPECT_EQ(test::ReadFile(TxtPath()), "new\r\n");
}

TEST_F(SuffixFileTest, BackupStopsWhenTheOldNameIsAFolder) {
    test::WriteFile(TxtPath(), "new\r\n");
    fs::create_directory(OldPath());
    // The message uses the host's path with a forward slash, not the form SuffixBackupPath()
    // gives.
    EXPECT_EQ(SuffixTableBackup(), dir_ + "/SfxTbl.old の書込みに失敗しました。");
    EXPECT_TRUE(fs::is_directory(OldPath()));
}

// Links planted at the backup's name and at the working names a save could
// choose are never written through: the files saved are plain files of
// their own, and the links' targets are never made.
TEST_F(SuffixFileTest, SavesNeverWriteThroughALinkAtTheirNames) {
    const std::string outside = test::FreshDir("outside");
    const std::string pid = std::to_string(getpid());
    // The working names contain the process number, so the test builds them from its own: one
    // plain name and three with a counter from 0 to 2.
    std::vector<std::string> names = {"SfxTbl.old", "TVL" + pid + ".tmp"};
    for (int n = 0; n < 3; ++n) names.push_back("TVL" + pid + "-" + std::to_string(n) + ".tmp");
    for (const std::string& name : names) {
        // The targets do not exist, so a write that followed one of these links would create a
        // file in the outside folder, where the check for emptiness finds it.
        fs::create_symlink(outside + "/" + name, dir_ + "/" + name);
    }
    test::WriteFile(TxtPath(), "old\tOLD\r\n");
    EXPECT_EQ(SuffixTableBackup(), "");
    SuffixTableCurrent = Defaults();
    EXPECT_EQ(SuffixTableSave(), "");
    SuffixTableCurrent.clear();
    EXPECT_TRUE(fs::is_empty(outside));
    // symlink_status looks at the name itself. A check that followed links could not tell a link
    // from the plain file expected here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(OldPath())));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(TxtPath())));
    EXPECT_EQ(test::ReadFile(OldPath()), "old\tOLD\r\n");
    // No working file is left beside them.
    for (const auto& e : fs::directory_iterator(dir_)) {
        const std::string name = e.path().filename();
        // Links at working names may still be there after the save, so they are allowed; a plain
        // file under such a name would be a leftover.
        EXPECT_TRUE(name == "SfxTbl.txt" || name == "SfxTbl.old" || e.is_symlink()) << name;
    }
}

TEST_F(SuffixFileTest, FailedSaveNamesTheFile) {
    fs::create_directory(TxtPath());  // cannot be replaced by a file
    SuffixTableCurrent = Defaults();
    EXPECT_EQ(SuffixTableSave(), dir_ + "/SfxTbl.txt の書込みに失敗しました。");
    SuffixTableCurrent.clear();
}

TEST_F(SuffixFileTest, FailedWriteKeepsThePreviousFileWhole) {
    test::WriteFile(TxtPath(), "old\tOLD\r\n");
    SuffixTableCurrent = Defaults();
    // Makes each write report a full disk, whatever the file or the offset.
    BinFileWriteFaultSet([](const std::string&, int64_t) { return ENOSPC; });
    const std::string message = SuffixTableSave();
    // The hook outlives the call, so it is removed before the checks; later tests would otherwise
    // fail to write.
    BinFileWriteFaultSet(nullptr);
    EXPECT_EQ(message, dir_ + "/SfxTbl.txt の書込みに失敗しました。");
    EXPECT_EQ(test::ReadFile(TxtPath()), "old\tOLD\r\n");
    // One entry means that the half-made working file was removed and only the previous file
    // remains.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    SuffixTableCurrent.clear();
}

TEST_F(SuffixFileTest, SaveReplacesAReadOnlyFile) {
    test::WriteFile(TxtPath(), "old\tOLD\r\n");
    fs::permissions(TxtPath(), fs::perms::owner_write, fs::perm_options::remove);
    SuffixTableCurrent = {{"new", "NEW", "", ""}};
    ASSERT_EQ(SuffixTableSave(), "");
    // Load() returns a table of its own, read from the file, so this compares the saved bytes with
    // the global that was written.
    EXPECT_EQ(Load(), SuffixTableCurrent);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    SuffixTableCurrent.clear();
}

}  // namespace
}  // namespace tavlo

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "platform/DriveMap.h"
#include "platform/PathText.h"
#include "platform/ProgramDir.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

class DriveMapTest : public ::testing::Test {
protected:
    void TearDown() override { DriveMapReset(); }
};

TEST_F(DriveMapTest, DefaultZIsTheHostRoot) {
    EXPECT_EQ(HostPathGet("Z:\\tmp\\x.txt"), "/tmp/x.txt");
    EXPECT_EQ(HostPathGet("z:\\"), "/");
    EXPECT_EQ(HostPathGet("C:\\x"), std::nullopt);
    EXPECT_EQ(HostPathGet("a\\b.txt"), std::nullopt);
    EXPECT_EQ(HostPathGet("\\\\srv\\share\\x"), std::nullopt);
    EXPECT_EQ(WinPathGet("/tmp/x.txt"), "Z:\\tmp\\x.txt");
    EXPECT_EQ(WinPathGet("/"), "Z:\\");
}

TEST_F(DriveMapTest, LongestMappedFolderNamesTheDrive) {
    std::string dir = test::FreshDir("drive");
    DriveMapSet('C', dir);
    ShareMapSet("\\\\srv\\Share", dir + "/net");
    EXPECT_EQ(WinPathGet(dir + "/a/b.txt"), "C:\\a\\b.txt");
    EXPECT_EQ(WinPathGet(dir), "C:\\");
    // A sibling whose name merely starts like the mapped folder is not inside it.
    EXPECT_EQ(WinPathGet(dir + "x/y").substr(0, 3), "Z:\\");
    EXPECT_EQ(HostPathGet("c:\\a\\b.txt"), dir + "/a/b.txt");
    EXPECT_EQ(HostPathGet("C:b.txt"), dir + "/b.txt");
    EXPECT_EQ(HostPathGet("\\\\SRV\\share\\f"), dir + "/net/f");
    EXPECT_EQ(WinPathGet(dir + "/net/f"), "\\\\srv\\share\\f");
}

// "." and ".." go by name, as on Windows, and never leave the drive.
TEST_F(DriveMapTest, DotComponentsStayInsideTheDrive) {
    std::string dir = test::FreshDir("dots");
    std::filesystem::create_directories(dir + "/drive/a");
    DriveMapSet('C', dir + "/drive");
    struct {
        const char* win;
        const char* host;  // under dir + "/drive"
    } rows[] = {
        {"C:\\..\\x", "/x"},    {"C:\\..\\..\\a\\f", "/a/f"},
        {"C:\\a\\..\\b", "/b"}, {"C:\\.\\a\\.\\f", "/a/f"},
        {"C:\\a\\..", ""},      {"C:\\a\\..\\", "/"},
        {"C:..\\x", "/x"},
    };
    for (const auto& r : rows) EXPECT_EQ(HostPathGet(r.win), dir + "/drive" + r.host) << r.win;
    EXPECT_EQ(HostPathGet("Z:\\..\\tmp"), "/tmp");
    EXPECT_EQ(HostPathGet(std::string("C:\\a\0b", 7)), std::nullopt);  // a NUL inside
}

TEST_F(DriveMapTest, NoWindowsFormWhenTheCurrentFolderIsGone) {
    std::string dir = test::FreshDir("gone") + "/cwd";
    std::filesystem::create_directories(dir);
    std::string old = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    std::filesystem::remove(dir);
    EXPECT_EQ(WinPathGet("f.txt"), "");
    EXPECT_EQ(WinPathGet("/tmp/x"), "Z:\\tmp\\x");
    ASSERT_EQ(chdir(old.c_str()), 0);
}

TEST_F(DriveMapTest, RelativeNativePathsAreMadeAbsolute) {
    std::string dir = test::FreshDir("rel");
    std::string old = std::filesystem::current_path().string();
    ASSERT_EQ(chdir(dir.c_str()), 0);
    EXPECT_EQ(WinPathGet("sub/../f.txt"), WinPathGet(dir + "/f.txt"));
    EXPECT_EQ(HostPathGet(WinPathGet("f.txt")), dir + "/f.txt");
    ASSERT_EQ(chdir(old.c_str()), 0);
}

// A host name may hold "\"; written into a Windows path it would name
// another file, so such a path has no Windows form.
TEST_F(DriveMapTest, NamesHoldingABackslashHaveNoWindowsForm) {
    std::string dir = test::FreshDir("backslash");
    EXPECT_EQ(WinPathGet(dir + "/a\\b.txt"), "");
    EXPECT_EQ(WinPathGet(dir + "/in/..\\..\\x"), "");
    EXPECT_EQ(WinPathGet("rel\\name"), "");
    EXPECT_EQ(HostPathGet(WinPathGet(dir + "/a b.txt")), dir + "/a b.txt");
}

TEST_F(DriveMapTest, ComponentsResolveCaseBlind) {
    std::string dir = test::FreshDir("case");
    std::filesystem::create_directories(dir + "/Folder");
    test::WriteFile(dir + "/Folder/MixedCase.TXT", "x");
    test::WriteFile(dir + "/Folder/exact.txt", "1");
    test::WriteFile(dir + "/Folder/EXACT.txt", "2");
    std::string win = test::WinPath(dir);
    EXPECT_EQ(HostPathGet(win + "\\FOLDER\\mixedcase.txt"), dir + "/Folder/MixedCase.TXT");
    EXPECT_EQ(HostPathGet(win + "\\folder\\EXACT.txt"), dir + "/Folder/EXACT.txt");
    // A name that is not there at all is kept as written (a file to create).
    EXPECT_EQ(HostPathGet(win + "\\folder\\New.txt"), dir + "/Folder/New.txt");
}

// Names that differ only in case are distinct files here. A case-blind
// match finds what a person named; the exact form names the one file a
// delete, replace or move may touch; two candidates are no match at all.
TEST_F(DriveMapTest, ExactNamesAndAmbiguousMatches) {
    std::string dir = test::FreshDir("exact");
    std::filesystem::create_directories(dir + "/Folder");
    test::WriteFile(dir + "/Folder/MEMO.TXT", "upper");
    test::WriteFile(dir + "/Folder/Dup.txt", "1");
    test::WriteFile(dir + "/Folder/DUP.txt", "2");
    const std::string win = test::WinPath(dir);
    struct {
        std::string win;
        NameMatch last;
        std::string host;  // under dir
    } rows[] = {
        {"\\folder\\memo.txt", NameMatch::CaseBlind, "/Folder/MEMO.TXT"},
        {"\\folder\\Memo.txt", NameMatch::Exact, "/Folder/Memo.txt"},
        {"\\folder\\MEMO.TXT", NameMatch::Exact, "/Folder/MEMO.TXT"},
        {"\\FOLDER\\", NameMatch::Exact, "/Folder/"},
        {"\\FOLDER\\memo.txt", NameMatch::Exact, "/Folder/memo.txt"},
        {"\\folder\\dup.TXT", NameMatch::CaseBlind, "/Folder/dup.TXT"},  // which one? neither
        {"\\folder\\DUP.txt", NameMatch::CaseBlind, "/Folder/DUP.txt"},  // spelled as stored
    };
    for (const auto& r : rows) EXPECT_EQ(HostPathGet(win + r.win, r.last), dir + r.host) << r.win;
    const auto resolved = HostPathResolve(win + "\\folder\\Memo.txt", NameMatch::Exact);
    ASSERT_TRUE(resolved);
    EXPECT_EQ(resolved->win, win + "\\folder\\Memo.txt");
    EXPECT_EQ(resolved->host, dir + "/Folder/Memo.txt");

    // A caller that has looked up the folder already gets the same exact
    // path without a second lookup, and the general way where the name is
    // a folder.
    for (const std::string rest :
         {"\\folder\\Memo.txt", "\\FOLDER\\memo.txt", "\\folder\\MEMO.TXT", "\\FOLDER\\",
          "\\folder\\.", "\\folder\\..", "\\folder\\new\\x.txt", "\\x.txt"}) {
        const std::string path = win + rest;
        const auto folder = HostPathGet(FolderNameGet(path));
        ASSERT_TRUE(folder) << rest;
        const auto given = HostPathResolveIn(path, *folder);
        const auto found = HostPathResolve(path, NameMatch::Exact);
        ASSERT_TRUE(given && found) << rest;
        EXPECT_EQ(given->host, found->host) << rest;
        EXPECT_EQ(given->win, path);
    }

    // One of the two goes: the other is found again, also where the program
    // itself made a second spelling since.
    std::filesystem::remove(dir + "/Folder/Dup.txt");
    EXPECT_EQ(HostPathGet(win + "\\folder\\dup.TXT"), dir + "/Folder/DUP.txt");
    test::WriteFile(dir + "/Folder/dup.txt", "3");
    HostEntryAdded(dir + "/Folder/dup.txt");
    EXPECT_EQ(HostPathGet(win + "\\folder\\Dup.TXT"), dir + "/Folder/Dup.TXT");
    std::filesystem::remove(dir + "/Folder/DUP.txt");
    EXPECT_EQ(HostPathGet(win + "\\folder\\Dup.TXT"), dir + "/Folder/dup.txt");
}

TEST_F(DriveMapTest, HostLimitsAreBytesOfEachComponent) {
    std::string kana;
    for (int i = 0; i < 85; ++i) kana += "あ";  // 255 bytes of UTF-8, 170 of code page 932
    EXPECT_TRUE(HostPathFits("/tmp/" + kana));
    EXPECT_FALSE(HostPathFits("/tmp/" + kana + "a"));
    EXPECT_FALSE(HostPathFits("/" + kana + "a/x"));
    EXPECT_TRUE(HostPathFits("/" + std::string(255, 'x') + "/y"));
    std::string deep;
    for (int i = 0; i < 41; ++i) deep += "/" + std::string(100, 'd');
    EXPECT_FALSE(HostPathFits(deep));  // every name fits, the whole does not
}

TEST_F(DriveMapTest, CaseBlindLookupFollowsChangesToTheFolder) {
    std::string dir = test::FreshDir("index");
    std::string win = test::WinPath(dir);
    EXPECT_EQ(HostPathGet(win + "\\A.TXT"), dir + "/A.TXT");  // nothing there yet
    // Made by another program after the folder was read.
    test::WriteFile(dir + "/a.txt", "x");
    std::filesystem::last_write_time(
        dir, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(HostPathGet(win + "\\A.TXT"), dir + "/a.txt");
    // Gone again: the name is kept as written.
    std::filesystem::remove(dir + "/a.txt");
    EXPECT_EQ(HostPathGet(win + "\\A.TXT"), dir + "/A.TXT");
    // Made by the program itself.
    test::WriteFile(dir + "/b.txt", "y");
    HostEntryAdded(dir + "/b.txt");
    EXPECT_EQ(HostPathGet(win + "\\B.txt"), dir + "/b.txt");
}

TEST_F(DriveMapTest, TempFolderFallsBackFromTmpToTmpdirToSlashTmp) {
    std::string tmp = getenv("TMP"), tmpdir = getenv("TMPDIR");
    EXPECT_EQ(TempFolderGet(), WinPathGet(tmp));
    unsetenv("TMP");
    setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(TempFolderGet(), "Z:\\var\\tmp");
    unsetenv("TMPDIR");
    EXPECT_EQ(TempFolderGet(), "Z:\\tmp");
    setenv("TMP", tmp.c_str(), 1);
    setenv("TMPDIR", tmpdir.c_str(), 1);
}

TEST_F(DriveMapTest, ProgramDirComesFromTheEnvironmentOrTheExecutable) {
    std::string saved = getenv("TAVLO_PROGRAM_DIR");
    setenv("TAVLO_PROGRAM_DIR", "/opt/tavlo/", 1);
    EXPECT_EQ(ProgramDirGet(), "Z:\\opt\\tavlo");
    unsetenv("TAVLO_PROGRAM_DIR");
    std::string exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(ProgramDirGet(), WinPathGet(exeDir));
    setenv("TAVLO_PROGRAM_DIR", saved.c_str(), 1);
}

}  // namespace
}  // namespace tavlo

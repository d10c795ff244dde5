/*
 * Checks the file-system calls that take Windows paths against real entries in a host folder. The
 * fixture's tests build files, folders and links through the native spelling, ask for them through
 * the Windows spelling, and often look at the host again to see what really changed. The searches
 * are compared as sorted name lists, and two pairs of calls are held against each other so that
 * the quicker one cannot drift from the fuller one. The wildcard rules also have a table of their
 * own that needs no files. The drive map is shared by the whole process, so the test that maps C:
 * has to reset it.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/BinFile.h"
#include "platform/DriveMap.h"
#include "platform/FileSys.h"
#include "tests/support/TestEnv.h"

namespace tavlo {
namespace {

namespace fs = std::filesystem;

class FileSysTest : public ::testing::Test {
protected:
    void SetUp() override {
        native = test::FreshDir("fs");
        win = test::WinPath(native);
    }
    // One folder in two spellings: native is for host calls, win is the prefix of the paths given
    // to the code under test.
    std::string native, win;
};

TEST_F(FileSysTest, ExistenceTestsAndAttributes) {
    test::WriteFile(native + "/file.txt", "abc");
    test::WriteFile(native + "/.hidden", "");
    fs::create_directories(native + "/sub");
    // Mode 0444 has no write bit, which AttrGet reports below as kAttrReadOnly.
    chmod((native + "/file.txt").c_str(), 0444);

    EXPECT_TRUE(FileExist(win + "\\file.txt"));
    EXPECT_FALSE(FolderExist(win + "\\file.txt"));
    EXPECT_TRUE(FolderExist(win + "\\sub"));
    // A closing backslash is accepted after a folder, while the same ending after file.txt below
    // makes the name fail.
    EXPECT_TRUE(FolderExist(win + "\\sub\\"));
    EXPECT_FALSE(FileExist(win + "\\sub"));
    EXPECT_TRUE(PathExist(win + "\\sub"));
    EXPECT_FALSE(PathExist(win + "\\missing"));
    EXPECT_FALSE(FileExist(win + "\\file.txt\\"));
    EXPECT_FALSE(FileExist(win + "\\*.txt"));  // a pattern is no file name
    EXPECT_FALSE(FileExist(""));
    EXPECT_FALSE(FileExist("relative.txt"));

    // Bits add up: a regular file gives the archive bit, and the missing write permission adds
    // read-only. A folder gives kAttrFolder without the archive bit.
    EXPECT_EQ(AttrGet(win + "\\file.txt"), kAttrArchive | kAttrReadOnly);
    EXPECT_EQ(AttrGet(win + "\\.hidden"), kAttrArchive | kAttrHidden);
    EXPECT_EQ(AttrGet(win + "\\sub"), kAttrFolder);
    // Setting 0 lifts read-only, but the archive bit is still reported afterwards because a
    // regular file has it anyway.
    EXPECT_TRUE(AttrSet(win + "\\file.txt", 0));
    EXPECT_EQ(AttrGet(win + "\\file.txt"), kAttrArchive);
}

// Opening at once gives what a look at the name gives, for every kind of
// entry, and leaves the file open exactly when it is a regular file; a fifo
// is not waited on.
TEST_F(FileSysTest, AttrGetOpenAgreesWithAttrGet) {
    test::WriteFile(native + "/file.txt", "abc");
    test::WriteFile(native + "/.hidden", "");
    // Stored as Mixed.TXT and asked for as mixed.txt, so both calls have to find the stored
    // spelling; the comparison of host names below shows whether they settle on the same one.
    test::WriteFile(native + "/Mixed.TXT", "m");
    fs::create_directories(native + "/sub");
    chmod((native + "/file.txt").c_str(), 0444);
    fs::create_symlink(native + "/file.txt", native + "/link.txt");
    fs::create_symlink(native + "/missing", native + "/dangling");
    fs::create_directory_symlink(native + "/sub", native + "/sublink");
    // Has to succeed: without the fifo its row would only test a missing name, and would still
    // pass.
    ASSERT_EQ(mkfifo((native + "/fifo").c_str(), 0600), 0);
    const struct {
        std::string rel;
        bool open;
    } rows[] = {
        {"\\file.txt", true},  {"\\.hidden", true},
        {"\\mixed.txt", true}, {"\\sub", false},
        {"\\sub\\", false},    {"\\link.txt", true},
        {"\\dangling", false}, {"\\sublink", false},
        {"\\fifo", false},     {"\\sub\\..\\file.txt", true},
        {"\\missing", false},  {"\\file.txt\\", false},
        {"\\*.txt", false},
    };
    for (const auto& r : rows) {
        // Fresh for each row, so that neither a stat nor an open file from an earlier row can make
        // a later one pass.
        struct stat seen {
        }, opened{};
        std::string seenHost, openedHost;
        BinFile file;
        const int attr = AttrGet(win + r.rel, seen, seenHost);
        EXPECT_EQ(AttrGetOpen(win + r.rel, opened, openedHost, file), attr) << r.rel;
        EXPECT_EQ(file.IsOpen(), r.open) << r.rel;
        // A negative result means no entry was found, so there is no host name or stat to compare;
        // the equal result and the closed file are all such a row checks.
        if (attr < 0) continue;
        EXPECT_EQ(openedHost, seenHost) << r.rel;
        EXPECT_EQ(opened.st_ino, seen.st_ino) << r.rel;
        EXPECT_EQ(opened.st_mode, seen.st_mode) << r.rel;
        // The stat taken from the open file must show the same inode as the look at the name, or
        // another file was opened than the one described.
        if (file.IsOpen()) {
            EXPECT_EQ(file.OpenStat().st_ino, seen.st_ino) << r.rel;
        }
    }
    struct stat st {};
    std::string host;
    BinFile file;
    EXPECT_EQ(AttrGetOpen("relative.txt", st, host, file), -1);
    EXPECT_FALSE(file.IsOpen());
}

// The result is 0 when the folder exists at the end, whether made now or earlier, and -1 when it
// cannot be made.
TEST_F(FileSysTest, FolderMakeCreatesEveryMissingComponent) {
    EXPECT_EQ(FolderMake(win + "\\a\\\\b"), 0);  // the empty component is skipped
    EXPECT_TRUE(fs::is_directory(native + "/a/b"));
    EXPECT_EQ(FolderMake(win + "\\a\\b"), 0);  // already there
    // A regular file in the middle of the path cannot hold a folder, so the call fails and leaves
    // nothing below it.
    test::WriteFile(native + "/a/file", "");
    EXPECT_EQ(FolderMake(win + "\\a\\file\\c"), -1);
    EXPECT_FALSE(fs::exists(native + "/a/file/c"));
    EXPECT_EQ(FolderMake("Q:\\nowhere"), -1);  // unmapped drive
}

TEST_F(FileSysTest, FileDeleteRemovesReadOnlyFilesButNotFolders) {
    test::WriteFile(native + "/ro.txt", "x");
    // On a POSIX host, removing a name depends on the permissions of its folder, not on those of
    // the file, but the read-only file must go either way.
    chmod((native + "/ro.txt").c_str(), 0444);
    fs::create_directories(native + "/dir");
    EXPECT_EQ(FileDelete(win + "\\ro.txt"), 0);
    EXPECT_FALSE(fs::exists(native + "/ro.txt"));
    // The second call finds nothing, and a missing file counts as a failure, not as work already
    // done.
    EXPECT_EQ(FileDelete(win + "\\ro.txt"), -1);
    EXPECT_EQ(FileDelete(win + "\\dir"), -1);
    EXPECT_TRUE(fs::exists(native + "/dir"));
}

// Hosts list a folder in no fixed order, so names are sorted before comparing. The order is by
// byte: "B.TXT" comes before "a.txt", and names starting with a dot come first. Duplicates are
// kept, so an entry listed twice makes a test fail.
std::vector<std::string> Names(const std::vector<DirEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& e : entries) names.push_back(e.name);
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(FileSysTest, DirSearchMatchesLikeWindowsAndHonoursTheMask) {
    for (const char* n : {"a.txt", "B.TXT", "noext", "c.txt.bak", ".dot"})
        test::WriteFile(native + "/" + n, "");
    fs::create_directories(native + "/Folder.d");
    using V = std::vector<std::string>;
    // Case is ignored, so B.TXT is found, but the pattern must cover the whole name, so c.txt.bak
    // is not.
    EXPECT_EQ(Names(DirSearch(win + "\\*.txt", 0)), (V{"B.TXT", "a.txt"}));
    // "*.*" also takes noext, which has no dot. With mask 0 the hidden .dot and the folder stay
    // out.
    EXPECT_EQ(Names(DirSearch(win + "\\*.*", 0)), (V{"B.TXT", "a.txt", "c.txt.bak", "noext"}));
    // The mask adds kinds to the plain files instead of choosing only the named ones, so the four
    // plain files are still listed. The entries "." and ".." come in with the folders.
    EXPECT_EQ(Names(DirSearch(win + "\\*.*", kAttrHidden | kAttrFolder)),
              (V{".", "..", ".dot", "B.TXT", "Folder.d", "a.txt", "c.txt.bak", "noext"}));
    EXPECT_EQ(Names(DirSearch(win + "\\?.txt", 0)), (V{"B.TXT", "a.txt"}));
    EXPECT_EQ(Names(DirSearch(win + "\\noext.*", 0)), (V{"noext"}));
    EXPECT_EQ(Names(DirSearch(win + "\\A.TXT", 0)), (V{"a.txt"}));
    EXPECT_EQ(Names(DirSearch(win + "\\folder.d", kAttrFolder)), (V{"Folder.d"}));
    EXPECT_TRUE(DirSearch(win + "\\missing\\*.*", kAttrFolder).empty());
    // A drive's root lists no "." and "..", wherever the drive is mapped.
    DriveMapSet('C', native + "/Folder.d");
    fs::create_directories(native + "/Folder.d/in");
    // Three spellings of the same mapped folder: with a backslash, with the drive alone, and down
    // into "in" and back up. The last shows that the root is recognised by where the path ends,
    // not by its text.
    for (const char* root : {"C:\\*.*", "C:*.*", "C:\\in\\..\\*.*"})
        EXPECT_EQ(Names(DirSearch(root, kAttrFolder)), (V{"in"})) << root;
    // One level below the root the two dot entries return, even though the folder is empty.
    EXPECT_EQ(Names(DirSearch("C:\\in\\*.*", kAttrFolder)), (V{".", ".."}));
    // The fixture has no TearDown, so C: would stay mapped for later tests. The checks above are
    // EXPECTs, which let the test go on to this line even when they fail.
    DriveMapReset();
}

// The walk's search tells files, folders and links apart as the full one
// does, under every mask, without the size and read-only bit of a file.
TEST_F(FileSysTest, DirSearchKindsAgreesOnWhatEachEntryIs) {
    for (const char* n : {"a.txt", "B.TXT", ".dot", "noext"})
        test::WriteFile(native + "/" + n, "xy");
    // Gives the full search a read-only bit to report; kKind below leaves that bit out, since the
    // walk's search need not supply it.
    chmod((native + "/a.txt").c_str(), 0444);
    fs::create_directories(native + "/Folder.d");
    fs::create_directories(native + "/.hiddenfolder");
    fs::create_symlink(native + "/B.TXT", native + "/filelink.txt");
    fs::create_directory_symlink(native + "/Folder.d", native + "/folderlink");
    fs::create_symlink(native + "/missing", native + "/dangling");
    for (int mask : {0, kAttrHidden, kAttrFolder, kAttrHidden | kAttrSystem | kAttrFolder}) {
        for (const char* pattern : {"\\*.*", "\\*", "\\*.txt", "\\a.TXT"}) {
            const auto full = DirSearch(win + pattern, mask);
            const auto kinds = DirSearchKinds(win + pattern, mask);
            // Equal name lists are needed before going on, because each entry is then looked up by
            // name in the full result. The two searches may list in different orders.
            ASSERT_EQ(Names(kinds), Names(full)) << pattern << " " << mask;
            for (const DirEntry& k : kinds) {
                const auto f = std::find_if(full.begin(), full.end(),
                                            [&](const DirEntry& e) { return e.name == k.name; });
                ASSERT_NE(f, full.end());
                EXPECT_EQ(k.link, f->link) << k.name;
                constexpr int kKind = kAttrFolder | kAttrHidden | kAttrSystem | kAttrArchive;
                EXPECT_EQ(k.attr & kKind, f->attr & kKind) << k.name;
            }
        }
    }
}

// No Windows path can name a host entry whose name holds "\": appended to
// its folder, "..\x" would even name a file outside it.
TEST_F(FileSysTest, NamesHoldingABackslashAreLeftOut) {
    // On the host a backslash is an ordinary character, so this makes one file in the folder
    // itself, not a file in its parent.
    test::WriteFile(native + "/..\\x.txt", "");
    test::WriteFile(native + "/plain.txt", "");
    fs::create_directories(native + "/sub\\dir");
    using V = std::vector<std::string>;
    EXPECT_EQ(Names(DirSearch(win + "\\*.*", kAttrFolder)), (V{".", "..", "plain.txt"}));
    // Read as a Windows path, this asks for x.txt in the parent folder, so the odd entry must not
    // turn up here.
    EXPECT_TRUE(DirSearch(win + "\\..\\x.txt", 0).empty());
}

TEST_F(FileSysTest, LinkedFoldersThatLeadBackUpAreLeftOut) {
    fs::create_directories(native + "/a/b");
    fs::create_directories(native + "/other");
    fs::create_directory_symlink(native + "/a", native + "/a/b/up");      // back to a parent
    fs::create_directory_symlink(native + "/a/b", native + "/a/b/self");  // to itself
    fs::create_directory_symlink(native + "/other", native + "/a/b/side");
    using V = std::vector<std::string>;
    // A walk that followed "up" or "self" would come back to b without end. "side" leads to a
    // folder that is not above b, so it is kept.
    EXPECT_EQ(Names(DirSearch(win + "\\a\\b\\*.*", kAttrFolder)), (V{".", "..", "side"}));
    // Reached through a link, the real parents count too.
    fs::create_directory_symlink(native + "/a/b", native + "/alias");
    // The path text holds only "alias", yet b really lies in a. Comparing the text alone would let
    // "up" through.
    EXPECT_EQ(Names(DirSearch(win + "\\alias\\*.*", kAttrFolder)), (V{".", "..", "side"}));
}

// A pattern has to cover the whole name: "*" takes any run, even an empty one, and "?" takes
// exactly one character, not one byte. So "日?" matches 日本, while two stray bytes count as two
// characters and fail against a single "?". A closing dot in the pattern may match nothing: "*."
// takes noext, but not a.txt.
TEST(DirPattern, WildcardRows) {
    // For "a*b*c" against "abxbc" the first star takes nothing and the second takes "xb". The row
    // with many stars must fail in reasonable time; trying every split between them would grow out
    // of hand.
    struct {
        const char* pattern;
        const char* name;
        bool match;
    } rows[] = {
        {"*", "anything.x", true},
        {"*.*", "noext", true},
        {"*.txt", "a.TXT", true},
        {"*.txt", "a.txt.bak", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"日?", "日本", true},
        {"*b*", "abc", true},
        {"x*", "abc", false},
        {"*.t?t", "f.txt", true},
        {"abc", "ABC", true},
        {"", "a", false},
        {"*a", "aa", true},
        {"a*b*c", "abxbc", true},
        {"a*b*c", "abxbcx", false},
        {"**.txt", "a.txt", true},
        {"*.", "noext", true},
        {"*.", "a.txt", false},
        {"a*.", "abc", true},
        {"*.", ".", true},
        {"noext.", "noext", true},
        {"*?", "", false},
        {"*x*y", "xyxy", true},
        {"\xFF?",
         "\xFF"
         "a",
         true},
        {"?", "\xE6\x97", false},  // two stray bytes
        // Many stars against a long name that fails at its end.
        {"*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*a*b",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaac",
         false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(DirPatternMatch(r.pattern, r.name), r.match) << r.pattern << " " << r.name;
}

// Components are looked up one by one without regard to case and returned as stored; an empty
// string means that nothing fitting was found.
TEST_F(FileSysTest, LongPathGetSpellsStoredNamesAndChecksTheMask) {
    fs::create_directories(native + "/Long Folder");
    test::WriteFile(native + "/Long Folder/File.Txt", "");
    test::WriteFile(native + "/Long Folder/.secret", "");
    std::string upper = win + "\\LONG FOLDER\\FILE.TXT";
    EXPECT_EQ(LongPathGet(upper, 7), win + "\\Long Folder\\File.Txt");
    EXPECT_EQ(LongPathGet(win + "\\long folder", 23), win + "\\Long Folder");
    // The "." component is kept as written, while the names on both sides of it get their stored
    // spelling.
    EXPECT_EQ(LongPathGet(win + "\\long folder\\.\\file.txt", 7),
              win + "\\Long Folder\\.\\File.Txt");
    EXPECT_EQ(LongPathGet(upper, 23), "");  // a file asked for as a folder
    // The reverse of the case above: mask 7 takes files and refuses a folder, even one that
    // exists.
    EXPECT_EQ(LongPathGet(win + "\\long folder", 7), "");
    EXPECT_EQ(LongPathGet(win + "\\Long Folder\\.secret", 7), win + "\\Long Folder\\.secret");
    EXPECT_EQ(LongPathGet(win + "\\Long Folder\\.secret", 5), "");  // hidden, mask without hidden
    EXPECT_EQ(LongPathGet(win + "\\missing.txt", 7), "");
    // "memo." is a name of its own here; "memo" matching it as a pattern
    // must not be taken for it.
    test::WriteFile(native + "/Long Folder/Memo", "");
    test::WriteFile(native + "/Long Folder/memo.", "");
    // As a pattern, a name with a closing dot also matches the name without it, as "noext." does
    // in the wildcard rows. Both files therefore answer to MEMO., and the one equal except for
    // case has to win.
    EXPECT_EQ(LongPathGet(win + "\\long folder\\MEMO.", 7), win + "\\Long Folder\\memo.");
    EXPECT_EQ(LongPathGet(win + "\\long folder\\MEMO", 7), win + "\\Long Folder\\Memo");
}

}  // namespace
}  // namespace tavlo
